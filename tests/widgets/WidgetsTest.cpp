// The stand-ins for the toolkit widgets: the segmented bar, the progress
// fill, the simple label's shortened lines and sunken shadow, the pictures
// drawn without their transparent colour.

#include <gtest/gtest.h>

#include "desktop/SystemColors.h"
#include "widgets/Controls.h"
#include "widgets/ImageList.h"
#include "widgets/ProgressFill.h"
#include "widgets/SegmentedProgress.h"
#include "widgets/SimpleLabel.h"

namespace widgets {
namespace {

// The bevel as lines drawn with a pen: the reference DrawBevel must match.
QImage BevelByLines(QSize size, QRect r, TPanel::TBevel bevel, const QPalette& palette)
{
    QImage image(size, QImage::Format_RGB32);
    // A grey that differs from both pens, so a pixel left undrawn shows up in the comparison.
    image.fill(0xFF808080);
    QPainter painter(&image);
    const bool raised = bevel == TPanel::TBevel::Raised;
    painter.setPen(palette.color(raised ? QPalette::Light : QPalette::Dark));
    painter.drawLine(r.left(), r.top(), r.right(), r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
    // The second pen draws later and so takes the corners both pairs share, top right and bottom
    // left. In a raised 2x2 bevel only the top left pixel stays light, and in a 1x1 bevel the
    // single pixel is dark.
    painter.setPen(palette.color(raised ? QPalette::Dark : QPalette::Light));
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    return image;
}

TEST(BevelTest, LightAndDarkSidesAreTheLinesAPenDrawsCornersIncluded)
{
    QPalette palette;
    palette.setColor(QPalette::Light, QColor(0xFF, 0xFF, 0xFF));
    // darker() halves the brightness, giving 0x40 per channel. Plain 0x80 would equal the grey
    // background, and missing dark lines would go unnoticed.
    palette.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80).darker());
    // Besides two large frames, one inside the other, these are the shapes whose sides overlap: a
    // single pixel, a 2x2 square, one row and one column.
    for (const QRect r : {QRect(0, 0, 617, 497), QRect(1, 1, 615, 495), QRect(3, 2, 1, 1), QRect(2, 3, 2, 2),
                          QRect(0, 4, 9, 1), QRect(5, 0, 1, 7)}) {
        for (const TPanel::TBevel bevel : {TPanel::TBevel::Raised, TPanel::TBevel::Lowered}) {
            QImage image(620, 500, QImage::Format_RGB32);
            image.fill(0xFF808080);
            QPainter painter(&image);
            DrawBevel(painter, r, bevel, palette);
            // Ends the painting before the image is read.
            painter.end();
            EXPECT_TRUE(image == BevelByLines(image.size(), r, bevel, palette))
                << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        }
    }
}

// A pixel format the picture is converted to before its key colour is cleared.
struct TClearCase {
    const char* Name;
    QImage::Format Format;
};

class ClearColorTest : public ::testing::TestWithParam<TClearCase> {};

// Every pixel of the key colour becomes fully clear, whatever its alpha in the
// picture; every other keeps its colour, opaque unless the picture says less.
TEST_P(ClearColorTest, ClearsTheKeyColourAndKeepsEveryOtherPixel)
{
    // Small enough to check each pixel, with key pixels in the first and last corners to catch
    // loops that stop short.
    QImage picture(5, 3, QImage::Format_ARGB32);
    picture.fill(0xFF102030);
    picture.setPixel(0, 0, 0xFFFFFFFF);
    picture.setPixel(4, 2, 0xFFFFFFFF);
    picture.setPixel(2, 1, 0xFFFFFFFE);  // one off the key
    picture.setPixel(3, 0, 0x80FFFFFF);  // the key's colour, half clear
    picture.setPixel(1, 2, 0x80405060);
    // Must survive the clearing, or the result would be drawn at twice its size.
    picture.setDevicePixelRatio(2);
    // Of the formats tested, only this one can carry the half-clear pixels.
    const bool alpha = GetParam().Format == QImage::Format_ARGB32;
    const QImage source = picture.convertToFormat(GetParam().Format);

    const QImage shown = ClearColor(source, 0xFFFFFFFF);
    ASSERT_EQ(shown.size(), source.size());
    EXPECT_EQ(shown.devicePixelRatio(), 2);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb given = source.pixel(x, y);
            // Alpha is left out of the match: 0x80FFFFFF becomes 0, while 0xFFFFFFFE stays.
            // 0x80405060 keeps its alpha in ARGB32 and is opaque in the formats without alpha.
            const QRgb expected = (given & 0xFFFFFF) == 0xFFFFFF ? 0 : (alpha ? given : given | 0xFF000000);
            EXPECT_EQ(shown.pixel(x, y), expected) << x << "," << y;
        }
    }
    // A part alone, as a paint clears it, and a part reaching past the picture.
    EXPECT_EQ(ClearColor(source, 0xFFFFFFFF, QRect(1, 0, 3, 2)), shown.copy(1, 0, 3, 2));
    // The part starts at column 3 of 5 and row 1 of 3, so its 9x9 is cut to the 2x2 that exists;
    // nothing is padded.
    EXPECT_EQ(ClearColor(source, 0xFFFFFFFF, QRect(3, 1, 9, 9)), shown.copy(3, 1, 2, 2));
}

INSTANTIATE_TEST_SUITE_P(Formats, ClearColorTest,
                         ::testing::Values(TClearCase{"Rgb32", QImage::Format_RGB32},
                                           TClearCase{"Argb32", QImage::Format_ARGB32},
                                           TClearCase{"Rgb888", QImage::Format_RGB888}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A value out of its maximum and how many of the bar's 20 segments must light.
struct TSegmentsCase {
    const char* Name;
    int MaxValue;
    int UserValue;
    int Lit;
};

class SegmentedProgressTest : public ::testing::TestWithParam<TSegmentsCase> {};

// Counts the runs of the lit colour along the bar's middle row.
int PaintedSegments(TSegmentedProgress& bar)
{
    const QImage shot = bar.grab().toImage();
    // Compared exactly, so the segments must be painted in this colour without blending.
    const QRgb lit = desktop::clActiveCaption().rgb();
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < shot.width(); ++x) {
        const bool on = shot.pixel(x, shot.height() / 2) == lit;
        // Counts just the step from unlit to lit, so a segment many pixels wide counts once.
        // Neighbours are told apart by the gap between them.
        runs += on && !inRun ? 1 : 0;
        inRun = on;
    }
    return runs;
}

TEST_P(SegmentedProgressTest, LightsTheShareRoundedToTheNearestSegment)
{
    const TSegmentsCase& c = GetParam();
    TSegmentedProgress bar;
    bar.resize(607, 38);
    bar.SetMaxValue(c.MaxValue);
    bar.SetUserValue(c.UserValue);
    // Checks the computed number first and then the painted one, so a failure tells the arithmetic
    // from the drawing.
    EXPECT_EQ(bar.LitSegments(), c.Lit);
    EXPECT_EQ(PaintedSegments(bar), c.Lit);
}

// The share is value * 20 / maximum, rounded to the nearest: 2 of 71 is 0.56 and lights one, 1 of
// 71 is 0.28 and lights none, 51 of 100 is 10.2 and lights 10, 54 of 100 is 10.8 and lights 11. A
// maximum of 0 must give 0 and not divide.
INSTANTIATE_TEST_SUITE_P(Values, SegmentedProgressTest,
                         ::testing::Values(TSegmentsCase{"FullAsDesigned", 100, 100, 20},
                                           TSegmentsCase{"EmptyAtTheStartOfAnExercise", 71, 0, 0},
                                           TSegmentsCase{"TwoOf71RoundsUpToOne", 71, 2, 1},
                                           TSegmentsCase{"OneOf71RoundsDownToNone", 71, 1, 0},
                                           TSegmentsCase{"HalfAndAQuarterSegmentRoundsDown", 100, 51, 10},
                                           TSegmentsCase{"ThreeQuartersOfASegmentRoundsUp", 100, 54, 11},
                                           TSegmentsCase{"LastLetter", 71, 71, 20},
                                           TSegmentsCase{"NoMaximumLightsNothing", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ProgressFillTest, FillsItsShareInsideTheBevel)
{
    TProgressFill fill;
    fill.resize(433, 20);
    fill.SetPosition(50);
    // The bevel takes one pixel on each side, leaving 431 by 18. Half of 431 is 215.5, and the
    // fraction is dropped.
    EXPECT_EQ(fill.FilledRect(), QRect(1, 1, 215, 18));
    const QImage shot = fill.grab().toImage();
    const QRgb colour = desktop::clHighlight().rgb();
    EXPECT_EQ(shot.pixel(1, 10), colour);
    // The fill starts at column 1, so its 215 columns end at 215, and 216 is the first one left
    // empty.
    EXPECT_EQ(shot.pixel(215, 10), colour);
    EXPECT_NE(shot.pixel(216, 10), colour);
    EXPECT_NE(shot.pixel(0, 10), colour);
    fill.SetPosition(100);
    EXPECT_EQ(fill.FilledRect(), QRect(1, 1, 431, 18));
    fill.SetPosition(0);
    // Position 0 gives an empty rectangle, not a sliver one pixel wide.
    EXPECT_TRUE(fill.FilledRect().isEmpty());
}

TEST(SimpleLabelTest, PathEllipsisKeepsBothEndsOfATooWideLine)
{
    TSimpleLabel label;
    // Wide enough for the first line but not for the second, so just one of them is shortened.
    label.resize(200, 91);
    label.SetMultiLine(true);
    label.SetPathEllipsis(true);
    label.SetCaption(QStringLiteral("Короткая\nНачало очень очень очень очень очень длинной строки конец"));
    const QStringList lines = label.DisplayLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Короткая"));
    // Asks for three letters only, since how much of the beginning survives depends on the font.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Нач")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("конец")));
    EXPECT_TRUE(lines[1].contains(QChar(0x2026)));
}

TEST(SimpleLabelTest, SunkenShadowLiesUpAndLeftOfTheText)
{
    TSimpleLabel label;
    label.resize(120, 40);
    QFont font = label.font();
    // Large bold strokes have solid insides; smoothed edges blend with the background and would
    // not match an exact colour.
    font.setPixelSize(30);
    font.setBold(true);
    label.setFont(font);
    label.SetCaption(QStringLiteral("Ш"));
    const QRgb shadow = desktop::clBtnShadow().rgb();
    // Paints the label anew on each call, so it sees the shadow setting of that moment. The
    // rectangle starts empty and grows by each matching pixel, and stays empty if there is none.
    auto bounds = [&](QRgb colour) {
        const QImage shot = label.grab().toImage();
        QRect r;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) == colour)
                    r = r.united(QRect(x, y, 1, 1));
        return r;
    };
    // Shows that the shadow's colour appears nowhere by itself, so what is found later is the
    // shadow.
    EXPECT_TRUE(bounds(shadow).isEmpty());
    const QRect text = bounds(desktop::clWindowText().rgb());
    label.SetSunkenShadow(2);
    const QRect dark = bounds(shadow);
    ASSERT_FALSE(dark.isEmpty());
    // Only the top left corners are compared, because the text covers part of the shadow towards
    // the lower right.
    EXPECT_EQ(dark.topLeft(), text.topLeft() - QPoint(2, 2));
}

}  // namespace
}  // namespace widgets
