// The exercise field: where lines and markers lie at each level, how a typed
// character turns black, and what a repaint in mid-exercise shows.

#include "ui/ExerciseField.h"

#include "desktop/SystemColors.h"
#include "trainer/Content.h"
#include "ui/KeyboardPicture.h"
#include "ui/PixelHelpers.h"
#include "ui/TrainerColors.h"
#include "widgets/PaintBox.h"

#include <gtest/gtest.h>

using namespace ui;
using ui::test::BoundsWhere;
using ui::test::ChangedBounds;
using ui::test::CountColor;
using ui::test::CountWhere;

namespace {

// Opaque colours in the form QImage::pixel returns for an RGB32 image, alpha 0xFF included;
// without the alpha the comparisons would fail.
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Purple = 0xFF800080;

QRgb Pending()
{
    return desktop::clBtnFace().rgb();
}

// The smallest rectangle holding the pixels of `color` within `area`. It says nothing of gaps
// inside, so tests that need a solid shape count the pixels as well.
QRect Bounds(const QImage& image, const QRect& area, QRgb color)
{
    return BoundsWhere(image, area, [&](int x, int y) { return image.pixel(x, y) == color; });
}

class ExerciseFieldTest : public ::testing::Test {
protected:
    void SetUp() override { FKeyboard.BuildKeyboardPicture(); }

    // A game at `level` whose lines are all `line`, cursor on its first character.
    void StartGame(int level, const std::u16string& line)
    {
        // Level, lines and cursor are set before drawing because the field reads them from the
        // shared game. The view is created before the lines are drawn, as without one
        // DrawExerciseLines has nothing to draw on.
        FGame.GameLevel = level;
        // Lines are numbered from 1, like the cursor's LineNo and CharNo.
        for (int n = 1; n <= trainer::MaxLines; ++n)
            FGame.GameLines[n] = line;
        FGame.LineNo = 1;
        FGame.CharNo = 1;
        FField.RecreateExerciseView();
        FField.DrawExerciseLines();
    }

    // Refers to the live image, which later drawing changes; a test that needs a "before" state
    // copies it into a QImage. There must be a view, so StartGame comes first.
    const QImage& View() const { return *FField.ExerciseView(); }

    // The engine's order for one correct key: paint it, move on, mark the next.
    void TypeCurrent()
    {
        // Painting works on the cursor's character, so it has to come before CharNo moves on.
        FField.DrawTypedLetter();
        ++FGame.CharNo;
        FField.MarkNextLetter();
    }

    // The field keeps working with this game and keyboard, so both are declared ahead of it and
    // destroyed after it.
    trainer::TTrainerGame FGame;
    TKeyboardPicture FKeyboard{nullptr};
    TExerciseField FField{nullptr, FKeyboard, FGame};
};

}  // namespace

TEST_F(ExerciseFieldTest, NoViewBeforeTheFirstGameThenABlankWhiteOne)
{
    EXPECT_EQ(FField.ExerciseView(), nullptr);
    // With no view yet, drawing and marking must do nothing, and painting must leave the red
    // screen untouched, all 601 * 251 pixels of it.
    FField.DrawExerciseLines();
    FField.MarkNextLetter();
    QImage screen(601, 251, QImage::Format_RGB32);
    screen.fill(Qt::red);
    {
        QPainter painter(&screen);
        FField.PaintBox1Paint(painter);
    }
    EXPECT_EQ(CountColor(screen, screen.rect(), 0xFFFF0000), 601 * 251);

    StartGame(2, u"ГНОМ ");
    // StartGame has already drawn letters, so an all-white view here shows that recreating it
    // drops the old content.
    FField.RecreateExerciseView();
    ASSERT_NE(FField.ExerciseView(), nullptr);
    EXPECT_EQ(View().size(), QSize(601, 251));
    EXPECT_EQ(CountColor(View(), View().rect(), White), 601 * 251);
}

// Where the lines of a level lie: their tops, one 50-pixel band each.
struct TLevelLines {
    const char* Name;
    int Level;
    std::vector<int> Tops;
};

class LineGeometryTest : public ExerciseFieldTest, public ::testing::WithParamInterface<TLevelLines> {};

TEST_P(LineGeometryTest, LinesFillTheirBandsAndNothingElse)
{
    const TLevelLines& row = GetParam();
    StartGame(row.Level, u"ШШШ Ш");
    const QImage& view = View();
    // Sums the grey pixels found in the bands. Equality with the count for the whole view later
    // proves that none lie outside them.
    int bandsCovered = 0;
    for (int top : row.Tops) {
        const QRect band(0, top, 601, 50);
        // The grey letters sit in the band's 45-pixel text cell.
        const QRect letters = Bounds(view, band, Pending());
        ASSERT_FALSE(letters.isEmpty()) << "top " << top;
        EXPECT_GE(letters.top(), top);
        // QRect::bottom() is the last row inside, so the lowest row allowed is top + 44.
        EXPECT_LT(letters.bottom(), top + 45);
        bandsCovered += CountColor(view, band, Pending());
        // Cells 1, 2, 3 and 5 hold the same letter at the same place; cell 4 is a space.
        for (int charNo : {2, 3, 5})
            for (int y = top; y < top + 50; ++y)
                for (int x = 0; x < 24; ++x)
                    ASSERT_EQ(view.pixel(2 + x, y), view.pixel(2 + 24 * (charNo - 1) + x, y)) << "cell " << charNo;
        // Cell n starts at x = 2 + 24 * (n - 1): the space in cell 4 covers columns 74 to 97, and
        // the text ends before column 122.
        EXPECT_EQ(CountColor(view, QRect(2 + 24 * 3, top, 24, 50), Pending()), 0);
        EXPECT_EQ(CountColor(view, QRect(2 + 24 * 5, top, 601, 50), Pending()), 0);
    }
    // Nothing is drawn outside the level's bands.
    EXPECT_EQ(CountColor(view, view.rect(), Pending()), bandsCovered);
    // Only white and the pending grey may occur, so letters with smoothed edges would fail here.
    EXPECT_EQ(CountWhere(view, view.rect(),
                         [&](int x, int y) { return view.pixel(x, y) != White && view.pixel(x, y) != Pending(); }),
              0);
}

// The bands are centred in 250 rows: three lines take 150 and leave 50 above, four take 200 and
// leave 25, five fill it from 0.
INSTANTIATE_TEST_SUITE_P(Levels, LineGeometryTest,
                         ::testing::Values(TLevelLines{"Level1", 1, {50, 100, 150}},
                                           TLevelLines{"Level2", 2, {25, 75, 125, 175}},
                                           TLevelLines{"Level3", 3, {0, 50, 100, 150, 200}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ExerciseFieldTest, ALineOfTwentyFiveCharactersEndsAtTheFieldsEdge)
{
    // The last cell starts at 2 + 24 * 24 = 578, and 23 columns from there reach x 600, the last
    // one of the view.
    StartGame(3, std::u16string(25, u'Ш'));
    const QImage& view = View();
    // Cell 25 starts at x 578 and is cut one column short at the right edge.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 23; ++x)
            ASSERT_EQ(view.pixel(2 + x, y), view.pixel(578 + x, y));
}

// Where the marker of a cursor position lies.
struct TMarkerCase {
    const char* Name;
    int Level;
    int LineNo;
    int CharNo;
    QRect Expected;  // inclusive corners
};

class MarkerTest : public ExerciseFieldTest, public ::testing::WithParamInterface<TMarkerCase> {};

TEST_P(MarkerTest, MarkerIsAPurpleBarUnderTheCharacterCell)
{
    const TMarkerCase& row = GetParam();
    // Exactly 25 characters, so the case at CharNo 25 has a cell to mark: the closing space.
    StartGame(row.Level, u"ФЫВА ОЛДЖ ЭЖДЛ ОАВЫ ФЯЧС ");
    FGame.LineNo = row.LineNo;
    FGame.CharNo = row.CharNo;
    FField.MarkNextLetter();
    // The bounds give the marker's place, and the count proves it solid: 24 * 6 = 144 pixels for a
    // full cell, 23 * 6 = 138 for the one cut at the edge. A letter showing through would lower
    // the count.
    EXPECT_EQ(Bounds(View(), View().rect(), Purple), row.Expected);
    EXPECT_EQ(CountColor(View(), View().rect(), Purple), row.Expected.width() * row.Expected.height());
}

INSTANTIATE_TEST_SUITE_P(
    Cursor, MarkerTest,
    ::testing::Values(TMarkerCase{"Level1FirstCharacter", 1, 1, 1, QRect(QPoint(2, 88), QPoint(25, 93))},
                      TMarkerCase{"Level1ThirdLine", 1, 3, 7, QRect(QPoint(146, 188), QPoint(169, 193))},
                      TMarkerCase{"Level2SecondLine", 2, 2, 3, QRect(QPoint(50, 113), QPoint(73, 118))},
                      TMarkerCase{"Level3FifthLine", 3, 5, 1, QRect(QPoint(2, 238), QPoint(25, 243))},
                      TMarkerCase{"Level3LastCellCutAtTheEdge", 3, 5, 25, QRect(QPoint(578, 238), QPoint(600, 243))}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ExerciseFieldTest, MarkingALetterHighlightsItsKeyAndTypingItRestoresTheKey)
{
    StartGame(1, u"ДОМ ");
    const QImage keyboardBefore = FKeyboard.KeyboardView();
    FField.MarkNextLetter();
    const auto& key = trainer::KeyEntry(trainer::FindKeyByLetter(u'Д'));
    // This QRect is given by position and size, unlike the corner pairs of the marker cases: the
    // change must cover the key's 37 by 39 pixels and no other key.
    EXPECT_EQ(ChangedBounds(keyboardBefore, FKeyboard.KeyboardView()), QRect(key.KeyX, key.KeyY, 37, 39));
    FField.DrawTypedLetter();
    EXPECT_EQ(FKeyboard.KeyboardView(), keyboardBefore);
}

TEST_F(ExerciseFieldTest, TypedLetterIsBlackExactlyOverTheGreyOneAndTheMarkerIsGone)
{
    // Д reaches below the baseline into the marker's rows.
    StartGame(1, u"ДОМ ");
    const QRect cell = TExerciseField::CharCell(1, 1, 1);
    // A copy on purpose: it has to keep the untouched grey letters while the view is drawn on.
    const QImage grey = View();
    const int greyCount = CountColor(grey, cell, Pending());
    ASSERT_GT(greyCount, 0);
    // Makes sure that the letter really crosses the marker's rows; otherwise the test would not
    // show that typing repaints the part the marker covered.
    ASSERT_GT(CountColor(grey, TExerciseField::MarkerRect(1, 1, 1), Pending()), 0);

    FField.MarkNextLetter();
    FField.DrawTypedLetter();
    const QImage& typed = View();
    EXPECT_EQ(CountColor(typed, typed.rect(), Purple), 0);
    EXPECT_EQ(CountColor(typed, cell, Pending()), 0);
    // Counts disagreements in both directions over the whole field: a grey pixel of the cell that
    // did not turn black, and a black pixel where no grey one of that cell was.
    EXPECT_EQ(CountWhere(typed, typed.rect(),
                         [&](int x, int y) {
                             const bool wasGrey = grey.pixel(x, y) == Pending() && cell.contains(x, y);
                             return wasGrey != (typed.pixel(x, y) == Black);
                         }),
              0);
    // The rest of the field is as it was.
    EXPECT_TRUE(ChangedBounds(grey, typed).intersected(cell) == ChangedBounds(grey, typed));
}

TEST_F(ExerciseFieldTest, ASpaceIsMarkedInTheFieldOnlyAndTypingItLeavesTheKeyboardAlone)
{
    StartGame(2, u"ЯЩИК ЭСКИЗ ");
    // Character 5 is the space after ЯЩИК. Its marker starts at 2 + 24 * 4 = 98, and its top row
    // is 25 + 38 = 63.
    FGame.CharNo = 5;
    const QImage fieldBefore = View();
    const QImage keyboardBefore = FKeyboard.KeyboardView();
    FField.MarkNextLetter();
    EXPECT_EQ(Bounds(View(), View().rect(), Purple), QRect(QPoint(98, 63), QPoint(121, 68)));
    EXPECT_EQ(FKeyboard.KeyboardView(), keyboardBefore);
    FField.DrawTypedLetter();
    // A typed space leaves no black behind, so once the marker is gone the field must equal its
    // earlier state.
    EXPECT_EQ(View(), fieldBefore);
    EXPECT_EQ(FKeyboard.KeyboardView(), keyboardBefore);
}

TEST_F(ExerciseFieldTest, NewExerciseLinesReplaceTheOldField)
{
    StartGame(1, u"ГНОМ ");
    const QImage fresh = View();
    FField.MarkNextLetter();
    // Leaves a black first letter and a marker under the second, both of which DrawExerciseLines
    // has to wipe out.
    TypeCurrent();
    FGame.CharNo = 1;
    FField.DrawExerciseLines();
    EXPECT_EQ(View(), fresh);
}

TEST_F(ExerciseFieldTest, RepaintInMidExerciseShowsTypedPendingAndMarkedCharacters)
{
    widgets::TPaintBox box;
    box.resize(601, 251);
    // A second field with a real paint box, sharing the fixture's game and keyboard; the fixture's
    // own field is not drawn on here.
    TExerciseField field(&box, FKeyboard, FGame);
    box.SetOnPaint([&](QPainter& painter) { field.PaintBox1Paint(painter); });
    ASSERT_TRUE(ui::test::ShowAndWaitExposed(box));

    FGame.GameLevel = 2;
    for (int n = 1; n <= trainer::MaxLines; ++n)
        FGame.GameLines[n] = u"КЛЮЧ БРЮКИ ";
    FGame.LineNo = 2;
    FGame.CharNo = 1;
    field.RecreateExerciseView();
    field.DrawExerciseLines();
    field.MarkNextLetter();
    // Types К, Л and Ю, which leaves the cursor on character 4, Ч.
    for (int i = 0; i < 3; ++i) {
        field.DrawTypedLetter();
        ++FGame.CharNo;
        field.MarkNextLetter();
    }

    // Grabbing the box runs its paint handler. The conversion gives the picture the same pixel
    // format as the colours and the view it is compared with.
    const QImage screen = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen, *field.ExerciseView());
    const int top = TExerciseField::LineTop(2, 2);
    for (int charNo = 1; charNo <= 3; ++charNo) {
        const QRect cell = TExerciseField::CharCell(2, 2, charNo);
        EXPECT_GT(CountColor(screen, cell, Black), 0) << "typed " << charNo;
        EXPECT_EQ(CountColor(screen, cell, Pending()), 0) << "typed " << charNo;
    }
    const QRect marked = TExerciseField::CharCell(2, 2, 4);
    EXPECT_GT(CountColor(screen, marked, Pending()), 0);
    // Cell 4 covers columns 2 + 24 * 3 = 74 to 97.
    EXPECT_EQ(Bounds(screen, screen.rect(), Purple), QRect(QPoint(74, top + 38), QPoint(97, top + 43)));
    // Starts at 6 because character 5 is a space and has no grey pixels to count.
    for (int charNo = 6; charNo <= 10; ++charNo)
        EXPECT_GT(CountColor(screen, TExerciseField::CharCell(2, 2, charNo), Pending()), 0) << "pending " << charNo;
    // Lines other than the cursor's are untouched grey.
    EXPECT_EQ(CountColor(screen, QRect(0, 0, 601, top), Black), 0);
    EXPECT_EQ(CountColor(screen, QRect(0, top + 50, 601, 251), Black), 0);
    // The key of Ч, the next letter, carries its disc.
    const auto& key = trainer::KeyEntry(trainer::FindKeyByLetter(u'Ч'));
    // Row 19 is the middle one of the key's 39 rows, and column 1 is just inside its left edge.
    EXPECT_EQ(FKeyboard.KeyboardView().pixel(key.KeyX + 1, key.KeyY + 19), ColorFromTColor(key.FingerColor).rgb());
}
