#include "desktop/Pictures.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QResource>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "desktop/RawPicture.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace desktop {

namespace {

// The pixels of every picture shown from the program's bytes: only these are
// ever given back, since giving back a page of the heap would lose it.
struct TProgramPixels {
    const uchar* Begin;
    const uchar* End;
};
std::mutex ProgramPixelsMutex;
std::vector<TProgramPixels> ProgramPixels;

// Rows drawn between two give-backs: about 40 KB of a picture as wide as the
// window's play area.
constexpr int BandRows = 16;

// Lets the system take back the whole pages inside [begin, end) of the
// program's read-only bytes; the next read of them reads the program file
// (its page cache) again. Where there is no such call nothing is given back.
void GiveBack(const uchar* begin, const uchar* end)
{
#if defined(__linux__)
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) / page * page;
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#else
    (void)begin;
    (void)end;
#endif
}

}  // namespace

QImage ReadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage ReadRawPicture(const QString& path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        QImage image = RawPictureImage(reinterpret_cast<const char*>(resource.data()), resource.size());
        if (!image.isNull()) {
            std::lock_guard lock(ProgramPixelsMutex);
            ProgramPixels.push_back({image.constBits(), image.constBits() + image.sizeInBytes()});
        }
        return image;
    }

    // Elsewhere the bytes are read into memory that goes when this returns.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 largest = RawPictureHeader + qint64(RawPictureMaxSide) * RawPictureMaxSide * 4;
    const QByteArray bytes = file.read(largest + 1);
    return RawPictureImage(bytes.constData(), bytes.size()).copy();
}

bool IsProgramPicture(const QImage& picture)
{
    if (picture.isNull())
        return false;
    const uchar* bits = picture.constBits();
    std::lock_guard lock(ProgramPixelsMutex);
    return std::any_of(ProgramPixels.begin(), ProgramPixels.end(), [&](const TProgramPixels& pixels) {
        return bits == pixels.Begin && bits + picture.sizeInBytes() == pixels.End;
    });
}

void DrawPicture(QPainter& painter, const QImage& picture, const QRect& area)
{
    const QRect drawn = area & picture.rect();
    if (drawn.isEmpty())
        return;
    if (!IsProgramPicture(picture)) {
        painter.drawImage(drawn.topLeft(), picture, drawn);
        return;
    }
    for (int top = drawn.top(); top <= drawn.bottom(); top += BandRows) {
        const QRect band(drawn.left(), top, drawn.width(), std::min(BandRows, drawn.bottom() + 1 - top));
        painter.drawImage(band.topLeft(), picture, band);
        // The raster engine has copied the band by now. A read of the
        // program's bytes maps their neighbours with them, rows drawn before
        // as well, so everything drawn so far is given back.
        GiveBack(picture.constScanLine(drawn.top()), picture.constScanLine(band.bottom()) + picture.bytesPerLine());
    }
    // And the rows beside the area that came in with its own.
    GiveBack(picture.constBits(), picture.constBits() + picture.sizeInBytes());
}

void GiveBackPicture(const QImage& picture)
{
    if (IsProgramPicture(picture))
        GiveBack(picture.constBits(), picture.constBits() + picture.sizeInBytes());
}

}  // namespace desktop
