// The program's pictures read as PNG only: the same pixels as a reader that
// guesses the format, and nothing from a file that is not a PNG. The cover in
// its raw form: the PNG's pixels, drawn from the program's own bytes, and
// nothing from bytes that are not exactly one raw picture; drawn band by band,
// it gives its pages back and draws the same again.

#include "desktop/Pictures.h"
#include "desktop/RawPicture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QResource>
#include <QTemporaryFile>

using namespace desktop;

TEST(PicturesTest, EachPictureReadsAsItDoesWithItsFormatGuessed)
{
    for (const char* path : {":/pictures/icon.png"}) {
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

struct TRawCase {
    const char* Name;
    QString Path;
    QString Png;
    QSize Size;
};

class RawResourceTest : public ::testing::TestWithParam<TRawCase> {};

TEST_P(RawResourceTest, HasThePngsPixelsAndIsDrawnFromTheProgramsBytes)
{
    const TRawCase& raw = GetParam();
    const QImage picture = ReadRawPicture(raw.Path);
    const QImage png = QImage(raw.Png, "PNG").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), raw.Size);
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_TRUE(picture == png) << "pixel for pixel";

    const QResource resource(raw.Path);
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
    EXPECT_EQ(picture.constBits(), resource.data() + RawPictureHeader) << "neither decoded nor copied";
}

INSTANTIATE_TEST_SUITE_P(Pictures, RawResourceTest,
                         ::testing::Values(TRawCase{"cover", QStringLiteral(":/pictures/cover.rgb32"),
                                                    QStringLiteral(PALTSEKHOD_COVER_PNG), QSize(617, 497)},
                                           TRawCase{"emblem", QStringLiteral(":/pictures/emblem.rgb32"),
                                                    QStringLiteral(PALTSEKHOD_EMBLEM_PNG), QSize(96, 96)}),
                         [](const auto& info) { return std::string(info.param.Name); });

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
    const QByteArray good = RawPictureBytes(QImage(4, 3, QImage::Format_RGB32));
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
    EXPECT_FALSE(RawPictureImage(good.constData(), good.size()).isNull());
    EXPECT_TRUE(ReadRawPicture(QStringLiteral(":/pictures/missing.rgb32")).isNull());
}

#if defined(__linux__)
// The resident kB of the mapping that holds `at`, counted from the page
// tables, so that nothing else the process allocates meanwhile counts.
static long ResidentKbOfMapping(const void* at)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    const auto address = reinterpret_cast<quintptr>(at);
    bool inside = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        const QList<QByteArray> range = fields.value(0).split('-');
        if (range.size() == 2 && fields.size() >= 5) {
            bool ok = false;
            const quintptr begin = range[0].toULongLong(&ok, 16);
            const quintptr end = range[1].toULongLong(nullptr, 16);
            inside = ok && begin <= address && address < end;
        } else if (inside && fields.value(0) == "Rss:") {
            return fields.value(1).toLong();
        }
    }
    return -1;
}
#endif

TEST(RawPictureTest, TheCoverDrawnGivesItsPagesBackAndDrawsTheSameAgain)
{
    const QImage cover = ReadRawPicture(QStringLiteral(":/pictures/cover.rgb32"));
    const QImage png = QImage(QStringLiteral(PALTSEKHOD_COVER_PNG), "PNG").convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(IsProgramPicture(cover));
    QImage target(cover.size(), QImage::Format_RGB32);
    target.fill(Qt::black);
    // Every page of the cover is read, so all of it is resident.
    ASSERT_TRUE(cover == png);
#if defined(__linux__)
    const long before = ResidentKbOfMapping(cover.constBits());
#endif
    {
        QPainter painter(&target);
        DrawPicture(painter, cover, cover.rect());
    }
    EXPECT_TRUE(target == png) << "drawn whole";
#if defined(__linux__)
    // 617 x 497 pixels are 1.2 MB; a page at each end may stay.
    EXPECT_LE(ResidentKbOfMapping(cover.constBits()), before - 1150) << "the drawn cover is still resident";
#endif
    target.fill(Qt::black);
    {
        QPainter painter(&target);
        DrawPicture(painter, cover, cover.rect());
    }
    EXPECT_TRUE(target == png) << "drawn again from pages read afresh";

#if defined(__linux__)
    // A part drawn gives back the whole picture: a read maps the pages beside
    // the ones it needs, rows outside the part among them.
    ASSERT_TRUE(cover == png);
    ASSERT_GE(ResidentKbOfMapping(cover.constBits()), before - 8);
    {
        QPainter painter(&target);
        DrawPicture(painter, cover, QRect(100, 200, 300, 40));
    }
    EXPECT_LE(ResidentKbOfMapping(cover.constBits()), before - 1150) << "rows beside the part drawn are resident";
#endif
}

TEST(RawPictureTest, APictureWhosePixelsWereReadIsGivenBackWholeAndAHeapOneKeepsThem)
{
    const QImage emblem = ReadRawPicture(QStringLiteral(":/pictures/emblem.rgb32"));
    ASSERT_TRUE(IsProgramPicture(emblem));
    const QImage copy = emblem.copy();
    // Every page of it read, as a paint clearing its transparent colour reads them.
    ASSERT_TRUE(copy == emblem);
#if defined(__linux__)
    const long before = ResidentKbOfMapping(emblem.constBits());
#endif
    GiveBackPicture(emblem);
#if defined(__linux__)
    // 96 x 96 pixels are 36 KB; a page at each end may stay.
    EXPECT_LE(ResidentKbOfMapping(emblem.constBits()), before - 28) << "the emblem is still resident";
#endif
    GiveBackPicture(copy);
    EXPECT_TRUE(copy == emblem) << "read again from the program, and the heap copy kept";
}

TEST(RawPictureTest, OnlyThePartAskedForIsDrawnAndAHeapPictureKeepsItsPixels)
{
    const QImage cover = ReadRawPicture(QStringLiteral(":/pictures/cover.rgb32"));
    const QImage copy = cover.copy();
    ASSERT_FALSE(IsProgramPicture(copy));
    for (const QImage& picture : {cover, copy}) {
        const QRect part(100, 37, 300, 101);
        for (int round = 0; round < 2; ++round) {
            QImage target(cover.size(), QImage::Format_RGB32);
            target.fill(Qt::black);
            {
                QPainter painter(&target);
                DrawPicture(painter, picture, part);
            }
            QImage expected(cover.size(), QImage::Format_RGB32);
            expected.fill(Qt::black);
            {
                QPainter painter(&expected);
                painter.drawImage(part.topLeft(), cover.copy(part));
            }
            EXPECT_TRUE(target == expected) << (&picture == &cover ? "program bytes" : "heap") << ", round " << round;
        }
    }
    EXPECT_TRUE(copy == cover) << "the heap copy lost pixels";
}
