/*
 * Checks the sounds and pictures built into the program as Qt resources. Each sound is read whole
 * and walked chunk by chunk from its RIFF header, with U16 and U32 decoding the numbers, and its
 * format, length and loudness are compared with the case. The pictures are loaded by path and
 * checked for size, and the emblem also for the colour of its corner. A resource that is missing
 * or was replaced by another size or format fails here.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "desktop/Pictures.h"

namespace {

// Reads four bytes, lowest first, as RIFF stores them. For example C4 08 00 00 gives 0xC4 + 0x800
// = 196 + 2048 = 2244. The caller makes sure that at + 3 is inside the data.
quint32 U32(const QByteArray& data, qsizetype at)
{
    // char may be signed, so each byte passes through quint8, or 0xC4 would spread its sign over
    // the upper bits. The top byte is widened to quint32 before its shift, which keeps it out of
    // the sign bit of int.
    return static_cast<quint8>(data[at]) | static_cast<quint8>(data[at + 1]) << 8
           | static_cast<quint8>(data[at + 2]) << 16 | static_cast<quint32>(static_cast<quint8>(data[at + 3])) << 24;
}

// The two-byte counterpart of U32, with the same byte order and the same need for bytes in range.
quint16 U16(const QByteArray& data, qsizetype at)
{
    return static_cast<quint16>(static_cast<quint8>(data[at]) | static_cast<quint8>(data[at + 1]) << 8);
}

struct TSoundCase {
    // Serves as the file name without its extension and as the test's name.
    const char* Name;
    // Length of the samples alone, without headers.
    quint32 DataBytes;
};

class SoundResourceTest : public ::testing::TestWithParam<TSoundCase> {};

// Walks the chunks the way a player does, so an odd size or a missing chunk shows.
TEST_P(SoundResourceTest, IsEightBitMonoPcmWithFactChunkAndItsLength)
{
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(GetParam().Name)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    ASSERT_GE(wav.size(), 12);
    EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
    // The RIFF size leaves out the first 8 bytes, the tag and the size field itself.
    EXPECT_EQ(U32(wav, 4), static_cast<quint32>(wav.size() - 8));
    EXPECT_EQ(wav.mid(8, 4), QByteArray("WAVE"));

    QStringList chunks;
    // The first chunk follows the 12 bytes of "RIFF", size and "WAVE".
    qsizetype at = 12;
    // A chunk header takes 8 bytes; fewer left over cannot hold another one.
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = U32(wav, at + 4);
        chunks << QString::fromLatin1(id);
        if (id == "fmt ") {
            EXPECT_EQ(U16(wav, at + 8), 1);   // PCM
            EXPECT_EQ(U16(wav, at + 10), 1);  // mono
            EXPECT_EQ(U32(wav, at + 12), 22050u);
            EXPECT_EQ(U16(wav, at + 22), 8);  // bits per sample
        } else if (id == "fact") {
            EXPECT_EQ(size, 4u);
            // The fact chunk counts samples, which equals the number of bytes at 8 bits and one
            // channel.
            EXPECT_EQ(U32(wav, at + 8), GetParam().DataBytes);
        } else if (id == "data") {
            EXPECT_EQ(size, GetParam().DataBytes);
            // mid() would silently return less if the chunk ran past the end of the file.
            ASSERT_LE(at + 8 + size, static_cast<quint32>(wav.size()));
            // Not silence: the samples move away from the 8-bit mid level.
            const QByteArray samples = wav.mid(at + 8, size);
            int loud = 0;
            for (char s : samples)
                loud += std::abs(static_cast<quint8>(s) - 128) > 20;
            // More than a twentieth of the samples must be loud: for 2244 bytes that is over 112.
            EXPECT_GT(loud, static_cast<int>(size) / 20);
        }
        // Chunks start at even offsets, so an odd size is followed by one padding byte: a size of
        // 7 moves on by 8 + 7 + 1 = 16.
        at += 8 + size + (size & 1);
    }
    // Compares the whole list, so an extra chunk or another order fails as well as a missing one.
    EXPECT_EQ(chunks, (QStringList{"fmt ", "fact", "data"}));
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundResourceTest,
                         ::testing::Values(TSoundCase{"Sound1", 2244}, TSoundCase{"Sound2", 7732},
                                           TSoundCase{"Sound3", 28770}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PictureResourceTest, IconCoverAndEmblemHaveTheirSizes)
{
    EXPECT_EQ(QImage(QStringLiteral(":/pictures/icon.png")).size(), QSize(32, 32));
    EXPECT_EQ(desktop::ReadRawPicture(QStringLiteral(":/pictures/cover.rgb32")).size(), QSize(617, 497));
    const QImage emblem = desktop::ReadRawPicture(QStringLiteral(":/pictures/emblem.rgb32"));
    EXPECT_EQ(emblem.size(), QSize(96, 96));
    // The mask drops the alpha byte, so just the colour is compared.
    EXPECT_EQ(emblem.pixel(0, 0) & 0xFFFFFF, 0x00FF00u);
}

}  // namespace
