// The program's pictures read as PNG only: the same pixels as a reader that
// guesses the format, and nothing from a file that is not a PNG.

#include "desktop/Pictures.h"

#include <gtest/gtest.h>

using namespace desktop;

TEST(PicturesTest, EachPictureReadsAsItDoesWithItsFormatGuessed)
{
    for (const char* path : {":/pictures/icon.png", ":/pictures/cover.png", ":/pictures/emblem.png"}) {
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
