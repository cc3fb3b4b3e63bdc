#pragma once
// A picture kept as the pixels the program draws, so that showing it needs no
// decoding: a 16-byte header ("RGB32RAW", then width and height as 32-bit
// little-endian numbers) and the rows of a QImage::Format_RGB32 image, four
// bytes a pixel in little-endian order, nothing between rows. Header-only, so
// that the picture tool writes the form without the desktop library.

#include <QByteArray>
#include <QImage>
#include <QSysInfo>
#include <QtEndian>

#include <cstdint>
#include <cstring>

namespace desktop {

inline constexpr char RawPictureMagic[8] = {'R', 'G', 'B', '3', '2', 'R', 'A', 'W'};
inline constexpr qsizetype RawPictureHeader = 16;
// Larger sides are refused: the program's own pictures are small.
inline constexpr std::uint32_t RawPictureMaxSide = 4096;

inline QByteArray RawPictureBytes(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const auto width = static_cast<std::uint32_t>(rgb.width());
    const auto height = static_cast<std::uint32_t>(rgb.height());
    QByteArray bytes(RawPictureHeader, '\0');
    std::memcpy(bytes.data(), RawPictureMagic, sizeof RawPictureMagic);
    qToLittleEndian(width, bytes.data() + 8);
    qToLittleEndian(height, bytes.data() + 12);
    bytes.reserve(RawPictureHeader + qsizetype(width) * qsizetype(height) * 4);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            char pixel[4];
            qToLittleEndian(static_cast<std::uint32_t>(row[x]), pixel);
            bytes.append(pixel, 4);
        }
    }
    return bytes;
}

// The picture in `bytes`, null unless they are exactly one such picture.
// Where the bytes are suitably aligned and in this machine's byte order the
// image draws from them in place: they must then outlive it (a resource does).
inline QImage RawPictureImage(const char* bytes, qsizetype size)
{
    if (size < RawPictureHeader || std::memcmp(bytes, RawPictureMagic, sizeof RawPictureMagic) != 0)
        return {};
    const std::uint32_t width = qFromLittleEndian<std::uint32_t>(bytes + 8);
    const std::uint32_t height = qFromLittleEndian<std::uint32_t>(bytes + 12);
    if (width == 0 || height == 0 || width > RawPictureMaxSide || height > RawPictureMaxSide
        || size != RawPictureHeader + qsizetype(width) * qsizetype(height) * 4)
        return {};
    const char* pixels = bytes + RawPictureHeader;
    const bool inPlace = QSysInfo::ByteOrder == QSysInfo::LittleEndian
                         && reinterpret_cast<std::uintptr_t>(pixels) % alignof(std::uint32_t) == 0;
    if (inPlace)
        return QImage(reinterpret_cast<const uchar*>(pixels), int(width), int(height), int(width) * 4,
                      QImage::Format_RGB32);
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qFromLittleEndian<std::uint32_t>(pixels + (qsizetype(y) * width + x) * 4);
    }
    return image;
}

}  // namespace desktop
