// The fonts: the exercise grid needs a 24-pixel advance and a 45-pixel cell,
// and no font may leave its hinting to the desktop's settings.

#include "desktop/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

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
}

namespace {

QImage Drawn(const QFont& font)
{
    QImage image(480, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(2, 45, QStringLiteral("ЙЦУКЕН фыва Wq.,;"));
    return image;
}

struct TNamedFont {
    const char* Name;
    QFont Font;
    QString Family;  // the family the windows ask for
};

}  // namespace

// Each font names the face that stands in for its family on this system, so
// the toolkit finds it in its own list at once; the face, and every pixel it
// draws, is the one that asking for the family by its own name gives.
TEST(Fonts, EachFontNamesTheFaceThatStandsInForItsFamily)
{
    const std::vector<TNamedFont> fonts{
        {"exercise", ExerciseFont(), QStringLiteral("Courier New")},
        {"side", SideFont(), QStringLiteral("Courier New")},
        {"courier, 16, regular", CourierNew(16, false), QStringLiteral("Courier New")},
        {"arial, 14", Arial(14), QStringLiteral("Arial")},
        {"arial, 12, bold", Arial(12, true), QStringLiteral("Arial")},
    };
    for (const TNamedFont& named : fonts) {
        QFont byName = named.Font;
        byName.setFamily(named.Family);
        EXPECT_EQ(QFontInfo(named.Font).family().toStdString(), QFontInfo(byName).family().toStdString()) << named.Name;
        EXPECT_TRUE(Drawn(named.Font) == Drawn(byName)) << named.Name;
#ifdef Q_OS_LINUX
        EXPECT_TRUE(QFontDatabase::hasFamily(named.Font.family()))
            << named.Name << ": " << qPrintable(named.Font.family());
#endif
    }
}

// The application's default font, asked for by its stand-in, is the same face
// and draws the same pixels; the toolkit finds it in its own list.
TEST(Fonts, TheDefaultFontKeepsItsFaceUnderTheStandInsName)
{
    const QFont original = QGuiApplication::font();
    // The default font of a desktop without settings of its own names a
    // generic family, as the X11 platform does.
    QFont before = original;
    before.setFamily(QStringLiteral("Sans Serif"));
    QGuiApplication::setFont(before);
    UseStandInForTheDefaultFont();
    const QFont after = QGuiApplication::font();
    QGuiApplication::setFont(original);
    EXPECT_EQ(QFontInfo(after).family().toStdString(), QFontInfo(before).family().toStdString());
    EXPECT_EQ(after.pointSizeF(), before.pointSizeF());
    EXPECT_TRUE(Drawn(after) == Drawn(before));
#ifdef Q_OS_LINUX
    EXPECT_TRUE(QFontDatabase::hasFamily(after.family())) << qPrintable(after.family());
#endif
}
