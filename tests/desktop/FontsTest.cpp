// The fonts: the exercise grid needs a 24-pixel advance and a 45-pixel cell,
// and no font may leave its hinting to the desktop's settings.

#include "desktop/Fonts.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace desktop;

TEST(Fonts, ExerciseFontFillsTheTwentyFourPixelGrid)
{
    const QFont font = ExerciseFont();
    EXPECT_EQ(font.pixelSize(), 40);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(QFontInfo(font).fixedPitch());
    const QFontMetrics metrics(font);
    for (QChar ch : QStringLiteral("ЙЩЖ. Ф"))
        EXPECT_EQ(metrics.horizontalAdvance(ch), ExerciseCellWidth) << static_cast<int>(ch.unicode());
    EXPECT_EQ(metrics.height(), ExerciseCellHeight);
}

TEST(Fonts, EveryFontSetsItsHintingAndTheGridFontIsNotSmoothed)
{
    for (const QFont& font : {ExerciseFont(), SideFont(), Arial(14)})
        EXPECT_NE(font.hintingPreference(), QFont::PreferDefaultHinting);
    EXPECT_TRUE(ExerciseFont().styleStrategy() & QFont::NoAntialias);
}

TEST(Fonts, SideFontIsBoldNineteenPixels)
{
    const QFont font = SideFont();
    EXPECT_EQ(font.pixelSize(), 19);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
}
