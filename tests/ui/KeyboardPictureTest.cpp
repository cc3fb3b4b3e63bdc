// The keyboard picture: the template's lines, the printed letters on the
// panel colour, and the disc that covers one key and comes off again.

#include "ui/KeyboardPicture.h"

#include "desktop/SystemColors.h"
#include "trainer/Content.h"
#include "ui/PixelHelpers.h"
#include "ui/TrainerColors.h"
#include "widgets/PaintBox.h"

#include <QPaintEvent>

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace ui;
using ui::test::ChangedBounds;
using ui::test::CountColor;
using ui::test::CountWhere;

namespace {

// QImage::pixel() returns colours with the alpha byte set to FF for opaque images, so the
// constants carry it too; 0x000000 would not match a black pixel.
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Aqua = 0xFF00FFFF;

QRgb BtnFace()
{
    return desktop::clBtnFace().rgb();
}

// Each test gets a freshly built picture. The null paint box means drawing can be tested without a
// widget; repainting on screen has a test of its own with a real box.
class KeyboardPictureTest : public ::testing::Test {
protected:
    void SetUp() override { FPicture.BuildKeyboardPicture(); }

    TKeyboardPicture FPicture{nullptr};
};

}  // namespace

// One row of key blocks as the template's table gives it.
struct TTemplateRow {
    // Becomes the test's name suffix, so it must be unique and consist of letters, digits or
    // underscores.
    const char* Name;
    // Height of the row's upper line. The lower line is at Top + 50, which is also the Top of the
    // next row.
    int Top;
    // Must be in ascending order, with exactly six lines for the left block: the tests take index
    // 5 as the left block's end and index 6 as the right block's start.
    std::vector<int> Lines;  // every vertical line of the row, both blocks
};

class TemplateRowTest : public ::testing::TestWithParam<TTemplateRow> {};

TEST_P(TemplateRowTest, VerticalLinesStandExactlyAtTheTableColumns)
{
    const QImage letters = TKeyboardPicture::DrawLettersTemplate();
    const TTemplateRow& row = GetParam();
    const std::set<int> lines(row.Lines.begin(), row.Lines.end());
    const int blockGapLeft = row.Lines[5];   // last line of the left block
    const int blockGapRight = row.Lines[6];  // first line of the right block
    // Just under the upper line, halfway, and just above the lower line. For the lowest row these
    // are 101, 125 and 149, so no horizontal line is read by mistake.
    for (int y : {row.Top + 1, row.Top + 25, row.Top + 49}) {
        for (int x = 0; x < letters.width(); ++x) {
            // Lines are tested first, because the first and last line of a block also border the
            // background. What is neither a line, nor outside the row, nor in the gap must be key
            // face.
            const QRgb expected =
                lines.count(x) ? Black
                : (x < row.Lines.front() || x > row.Lines.back() || (x > blockGapLeft && x < blockGapRight))
                    ? TKeyboardPicture::TemplateBackground
                    : White;
            ASSERT_EQ(letters.pixel(x, y), expected) << "x " << x << " y " << y;
        }
    }
}

TEST_P(TemplateRowTest, HorizontalLinesCloseEveryKeyAboveAndBelow)
{
    const QImage letters = TKeyboardPicture::DrawLettersTemplate();
    const TTemplateRow& row = GetParam();
    for (int x = row.Lines.front(); x <= row.Lines.back(); ++x) {
        // Between the blocks there is no key and so no line to expect; in the upper row this skips
        // x 241 to 263.
        if (x > row.Lines[5] && x < row.Lines[6])
            continue;
        EXPECT_EQ(letters.pixel(x, row.Top), Black) << "x " << x;
        EXPECT_EQ(letters.pixel(x, row.Top + 50), Black) << "x " << x;
    }
}

// Upper, home and lower row have 14, 13 and 12 lines, which gives 12, 11 and 10 keys once the gap
// is left out. Lines are 48 apart within a block, except 336 to 383 in the lower row, which is 47;
// evening it out would break the exact match.
INSTANTIATE_TEST_SUITE_P(
    Rows, TemplateRowTest,
    ::testing::Values(TTemplateRow{"UpperRow", 0, {0, 48, 96, 144, 192, 240, 264, 312, 360, 408, 456, 504, 552, 600}},
                      TTemplateRow{"HomeRow", 50, {12, 60, 108, 156, 204, 252, 276, 324, 372, 420, 468, 516, 564}},
                      TTemplateRow{"LowerRow", 100, {26, 74, 122, 170, 218, 266, 288, 336, 383, 431, 479, 527}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(KeyboardTemplate, IsTheSizeOfThePaintBoxWithLightGreyOutside)
{
    const QImage letters = TKeyboardPicture::DrawLettersTemplate();
    // One more than the last line's coordinate each way, since lines stand on both 0 and 600 and
    // on both 0 and 150.
    EXPECT_EQ(letters.size(), QSize(601, 151));
    EXPECT_EQ(letters.pixel(0, 150), 0xFFE0E0E0u);  // the transparent colour
    // Right of the home row, which ends at 564; the next point, 252, lies in the upper row's gap
    // between 240 and 264.
    EXPECT_EQ(letters.pixel(600, 75), 0xFFE0E0E0u);
    EXPECT_EQ(letters.pixel(252, 25), 0xFFE0E0E0u);
}

TEST_F(KeyboardPictureTest, KeysStandOnTheButtonFaceColourNotTheTemplateGrey)
{
    const QImage& view = FPicture.KeyboardView();
    ASSERT_EQ(view.size(), QSize(601, 151));
    // Eight bits a pixel: a quarter of the memory of the screen's pixels.
    ASSERT_EQ(view.format(), QImage::Format_Indexed8);
    // If the two colours were equal, the checks below could not tell a replaced grey from one left
    // behind.
    ASSERT_NE(BtnFace(), TKeyboardPicture::TemplateBackground);
    for (QPoint p :
         {QPoint(0, 150), QPoint(0, 75), QPoint(252, 25), QPoint(600, 75), QPoint(277, 125), QPoint(600, 140)})
        EXPECT_EQ(view.pixel(p), BtnFace()) << p.x() << "," << p.y();
    EXPECT_EQ(CountColor(view, view.rect(), TKeyboardPicture::TemplateBackground), 0);
    // The keys themselves are not made transparent.
    EXPECT_EQ(view.pixel(0, 0), Black);
    // Inside the first key, above its letter: the face stays white while the grey around the keys
    // is replaced.
    EXPECT_EQ(view.pixel(24, 3), White);
}

TEST_F(KeyboardPictureTest, EveryLetterIsPrintedInBlackInsideItsKey)
{
    const QImage& view = FPicture.KeyboardView();
    for (int entryNo = 2; entryNo <= trainer::KeyCount; ++entryNo) {
        const auto& key = trainer::KeyEntry(entryNo);
        // KeyX and KeyY are the corner of the key's disc. For Й, at 6,6, the cell covers x 13 to
        // 36 and y 2 to 46, inside the frame lines at 0, 48 and 50, so only the letter's black is
        // counted.
        const QRect cell(key.KeyX + 7, key.KeyY - 4, 24, 45);
        EXPECT_GT(CountColor(view, cell, Black), 20) << "entry " << entryNo;
        // Only black and white: the letters are not smoothed into grey.
        EXPECT_EQ(CountWhere(view, cell,
                             [&](int x, int y) { return view.pixel(x, y) != Black && view.pixel(x, y) != White; }),
                  0)
            << "entry " << entryNo;
    }
}

TEST_F(KeyboardPictureTest, HighlightedKeyShowsTheDiscWithTheLetterStillBlack)
{
    // A copy, not a reference: KeyboardView() gives access to the live picture, and a reference
    // would change along with the highlight.
    const QImage before = FPicture.KeyboardView();
    FPicture.HighlightKey(u'Й');
    const QImage& after = FPicture.KeyboardView();

    // Corners are inclusive: 6 to 42 is 37 pixels wide and 6 to 44 is 39 high.
    EXPECT_EQ(ChangedBounds(before, after), QRect(QPoint(6, 6), QPoint(42, 44)));
    const QRect disc(6, 6, 37, 39);
    const int blackBefore = CountColor(before, disc, Black);
    // Without any black beforehand, the equality below would hold even for a key with no letter.
    ASSERT_GT(blackBefore, 0);
    EXPECT_EQ(CountColor(after, disc, Black), blackBefore);
    // White under the disc takes the little finger's colour; nothing else changes colour.
    EXPECT_EQ(after.pixel(24, 8), Aqua);
    // On the disc's left edge at mid-height, as the point before is near its top: both are clear
    // of the letter.
    EXPECT_EQ(after.pixel(7, 25), Aqua);
    EXPECT_EQ(CountWhere(after, disc,
                         [&](int x, int y) {
                             return before.pixel(x, y) != after.pixel(x, y)
                                    && !(before.pixel(x, y) == White && after.pixel(x, y) == Aqua);
                         }),
              0);
    // The corners of the disc's square lie outside the ellipse.
    EXPECT_EQ(after.pixel(6, 6), White);
    EXPECT_EQ(after.pixel(42, 44), White);
}

TEST_F(KeyboardPictureTest, RestoreKeyPutsBackEveryPixel)
{
    const QImage before = FPicture.KeyboardView();
    FPicture.HighlightKey(u'Й');
    // The snapshot exists only while a key is covered, so it must be there now and gone after the
    // restore.
    ASSERT_FALSE(FPicture.KeySnapshot().isNull());
    FPicture.RestoreKey(u'Й');
    EXPECT_EQ(FPicture.KeyboardView(), before);
    EXPECT_TRUE(FPicture.KeySnapshot().isNull());
}

TEST_F(KeyboardPictureTest, SameLetterTwiceLeavesNoTrace)
{
    const QImage before = FPicture.KeyboardView();
    FPicture.HighlightKey(u'О');
    const QImage once = FPicture.KeyboardView();
    FPicture.RestoreKey(u'О');
    FPicture.HighlightKey(u'О');
    // A restore that left part of the disc, or a stale snapshot, would make the second highlight
    // differ from the first.
    EXPECT_EQ(FPicture.KeyboardView(), once);
    FPicture.RestoreKey(u'О');
    EXPECT_EQ(FPicture.KeyboardView(), before);
}

TEST_F(KeyboardPictureTest, EveryKeyDiscLiesOnItsWhiteFaceInTheFingerColour)
{
    const QImage before = FPicture.KeyboardView();
    for (int entryNo = 2; entryNo <= trainer::KeyCount; ++entryNo) {
        const auto& key = trainer::KeyEntry(entryNo);
        FPicture.HighlightKey(key.Letter);
        const QImage& after = FPicture.KeyboardView();
        // Frame lines and panel colour are never touched, so the disc sits inside the key.
        EXPECT_EQ(CountWhere(after, after.rect(),
                             [&](int x, int y) {
                                 return before.pixel(x, y) != after.pixel(x, y) && before.pixel(x, y) != White;
                             }),
                  0)
            << "entry " << entryNo;
        // The middle row of the 39-pixel disc, one pixel in from its left edge, where the letter
        // does not reach; for Й that is 7,25.
        EXPECT_EQ(after.pixel(key.KeyX + 1, key.KeyY + 19), ColorFromTColor(key.FingerColor).rgb())
            << "entry " << entryNo;
        FPicture.RestoreKey(key.Letter);
        // Stops at the first key that is not restored, since its remains would spoil the
        // comparison for each key after it.
        ASSERT_EQ(FPicture.KeyboardView(), before) << "entry " << entryNo;
    }
}

TEST_F(KeyboardPictureTest, CharactersWithoutAKeyOfTheirOwnChangeNothing)
{
    const QImage before = FPicture.KeyboardView();
    // The space shares its corner with Ф; lower case and Ё have no key.
    for (char16_t ch : {u' ', u'й', u'Ё', u'1'}) {
        FPicture.HighlightKey(ch);
        EXPECT_EQ(FPicture.KeyboardView(), before) << static_cast<int>(ch);
        EXPECT_TRUE(FPicture.KeySnapshot().isNull());
    }
}

TEST_F(KeyboardPictureTest, PaintDrawsTheWholeViewIncludingTheDisc)
{
    FPicture.HighlightKey(u'Ж');
    QImage screen(601, 151, QImage::Format_RGB32);
    // Red does not occur in the picture, so any pixel that painting misses stays recognisable.
    screen.fill(Qt::red);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&screen);
        FPicture.PaintBox2Paint(painter);
    }
    // The view is indexed and the screen is not; images of different formats do not compare equal.
    const QImage view = FPicture.KeyboardView().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(screen, view);

    // A part asked for by the clip, taller than a band and on odd rows, and
    // nothing around it.
    screen.fill(Qt::red);
    const QRect part(301, 7, 77, 43);
    {
        QPainter painter(&screen);
        painter.setClipRect(part);
        FPicture.PaintBox2Paint(painter);
    }
    EXPECT_EQ(screen.copy(part), view.copy(part));
    // Exactly the pixels outside the part stay red: 90751 - 77 * 43 = 87440.
    EXPECT_EQ(CountColor(screen, screen.rect(), 0xFFFF0000), 601 * 151 - part.width() * part.height());
}

namespace {

// A paint box that remembers which areas it was asked to paint.
class TRecordingPaintBox : public widgets::TPaintBox {
public:
    std::vector<QRect> Painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The area is noted first, then the base class paints as usual; without that call the
        // OnPaint handler would not run.
        Painted.push_back(event->rect());
        widgets::TPaintBox::paintEvent(event);
    }
};

}  // namespace

TEST(KeyboardPictureOnScreen, HighlightAndRestoreRepaintOnlyTheKeyAndTheScreenFollows)
{
    // Declared before the picture, which holds a pointer to it, so the box is destroyed last.
    TRecordingPaintBox box;
    box.resize(601, 151);
    TKeyboardPicture picture(&box);
    box.SetOnPaint([&](QPainter& painter) { picture.PaintBox2Paint(painter); });
    picture.BuildKeyboardPicture();
    ASSERT_TRUE(ui::test::ShowAndWaitExposed(box));
    const QImage before = picture.KeyboardView();

    // Forgets the paints caused by showing the window, so that the count below belongs to the
    // highlight alone.
    box.Painted.clear();
    picture.HighlightKey(u'Э');
    const auto& key = trainer::KeyEntry(trainer::FindKeyByLetter(u'Э'));
    const QRect disc(key.KeyX, key.KeyY, 37, 39);
    // No events are processed in between, so the key has to be painted within the HighlightKey
    // call itself.
    ASSERT_EQ(box.Painted.size(), 1u);
    EXPECT_EQ(box.Painted[0], disc);
    EXPECT_EQ(box.grab().toImage().convertToFormat(QImage::Format_RGB32),
              picture.KeyboardView().convertToFormat(QImage::Format_RGB32));

    // grab() also goes through paintEvent and has added an entry of its own.
    box.Painted.clear();
    picture.RestoreKey(u'Э');
    ASSERT_EQ(box.Painted.size(), 1u);
    EXPECT_EQ(box.Painted[0], disc);
    EXPECT_EQ(box.grab().toImage().convertToFormat(QImage::Format_RGB32), before.convertToFormat(QImage::Format_RGB32));
}
