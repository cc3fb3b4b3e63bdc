// The program's pictures read as PNG only: the same pixels as a reader that
// guesses the format, and nothing from a file that is not a PNG. The cover in
// its raw form: the PNG's pixels, drawn from the program's own bytes, and
// nothing from bytes that are not exactly one raw picture.

#include "desktop/Pictures.h"
#include "desktop/RawPicture.h"

#include <gtest/gtest.h>

#include <QResource>
#include <QTemporaryFile>

using namespace desktop;

// Compares the PNG-only reader with Qt's own detection of the format; the null check comes first
// because two null images would also compare equal.
TEST(PicturesTest, EachPictureReadsAsItDoesWithItsFormatGuessed)
{
    for (const char* path : {":/pictures/icon.png", ":/pictures/emblem.png"}) {
        const QImage picture = ReadPng(QString::fromLatin1(path));
        ASSERT_FALSE(picture.isNull()) << path;
        EXPECT_EQ(picture, QImage(QString::fromLatin1(path))) << path;
    }
}

TEST(PicturesTest, AFileThatIsNotAPngGivesNoPicture)
{
    EXPECT_TRUE(ReadPng(QStringLiteral(":/sounds/Sound1.wav")).isNull());
    EXPECT_TRUE(ReadPng(QStringLiteral(":/pictures/missing.png")).isNull());
}

TEST(RawPictureTest, TheCoverHasThePngsPixelsAndIsDrawnFromTheProgramsBytes)
{
    const QString path = QStringLiteral(":/pictures/cover.rgb32");
    const QImage cover = ReadRawPicture(path);
    // Converted to the cover's format, so that the comparison is about pixels and not about how
    // the PNG stores them.
    const QImage png = QImage(QStringLiteral(PALTSEKHOD_COVER_PNG), "PNG").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(cover.size(), QSize(617, 497));
    EXPECT_EQ(cover.format(), QImage::Format_RGB32);
    EXPECT_TRUE(cover == png) << "pixel for pixel";

    const QResource resource(path);
    // data() gives the stored bytes, so the pointer check below makes sense only for an
    // uncompressed resource.
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
    EXPECT_EQ(cover.constBits(), resource.data() + RawPictureHeader) << "neither decoded nor copied";
}

TEST(RawPictureTest, ReadFromAFileOrUnalignedBytesItIsACopyWithTheSamePixels)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    // Each pixel gets its own colour, for example (20, 101, 15) at x 2, y 1, so swapped rows,
    // columns or channels would show.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, qRgb(10 * x, 100 + y, 7 * x + y));
    const QByteArray bytes = RawPictureBytes(picture);
    // The header is followed by four bytes for each pixel, 24 here, with no padding.
    ASSERT_EQ(bytes.size(), RawPictureHeader + 3 * 2 * 4);

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(bytes);
    file.close();
    EXPECT_EQ(ReadRawPicture(file.fileName()), picture);

    // One extra byte in front moves the picture off its alignment. The buffer is zeroed after the
    // image is made, so an image that merely pointed into it would turn black.
    QByteArray shifted = QByteArray(1, '\0') + bytes;
    const QImage unaligned = RawPictureImage(shifted.constData() + 1, bytes.size());
    shifted.fill('\0');
    EXPECT_EQ(unaligned, picture) << "a copy, not a view of the bytes";
}

TEST(RawPictureTest, BytesThatAreNotExactlyOnePictureGiveNone)
{
    // The pixel values are left unset, as only the header and the length matter here.
    const QByteArray good = RawPictureBytes(QImage(4, 3, QImage::Format_RGB32));
    // Rewrites the little-endian width at byte 8 and height at byte 12, after the eight bytes of
    // magic, and leaves the 48 pixel bytes as they are. A claimed 4 by 4 would need 64. Two sides
    // of 2^31 give 2^62 pixels, or 2^64 bytes, which is 0 in 64-bit arithmetic.
    auto withSize = [&good](quint32 width, quint32 height) {
        QByteArray b = good;
        qToLittleEndian(width, b.data() + 8);
        qToLittleEndian(height, b.data() + 12);
        return b;
    };
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"header cut short", good.left(RawPictureHeader - 1)},
        {"another magic", QByteArray("RGB24RAW") + good.mid(8)},
        {"a byte short", good.chopped(1)},
        {"a byte over", good + '\0'},
        {"no width", withSize(0, 3)},
        {"sizes that do not match the pixels", withSize(4, 4)},
        {"a side over the limit", withSize(RawPictureMaxSide + 1, 1)},
        {"sides whose product wraps", withSize(0x80000000u, 0x80000000u)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(RawPictureImage(c.Bytes.constData(), c.Bytes.size()).isNull()) << c.Name;
    // The unchanged bytes do read, so the refusals above come from the alterations.
    EXPECT_FALSE(RawPictureImage(good.constData(), good.size()).isNull());
    EXPECT_TRUE(ReadRawPicture(QStringLiteral(":/pictures/missing.rgb32")).isNull());
}
