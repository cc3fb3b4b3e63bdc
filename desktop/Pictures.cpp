/*
 * Loads pictures through Qt's PNG reader or from raw pixels, drawing the latter in place from an
 * uncompressed resource where possible.
 */
#include "desktop/Pictures.h"

#include <QFile>
#include <QImageReader>
#include <QResource>

#include "desktop/RawPicture.h"

namespace desktop {

QImage ReadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage ReadRawPicture(const QString& path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return RawPictureImage(reinterpret_cast<const char*>(resource.data()), resource.size());

    // Elsewhere the bytes are read into memory that goes when this returns.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // 16 + 4096 * 4096 * 4 = 67108880 bytes; reading one more makes a longer file fail the exact
    // size check.
    const qint64 largest = RawPictureHeader + qint64(RawPictureMaxSide) * RawPictureMaxSide * 4;
    const QByteArray bytes = file.read(largest + 1);
    // The image may point into bytes, which dies here, so it is copied.
    return RawPictureImage(bytes.constData(), bytes.size()).copy();
}

}  // namespace desktop
