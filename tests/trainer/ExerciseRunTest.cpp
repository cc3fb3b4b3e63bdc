/*
 * Follows an exercise from the building of its lines to the final score. The first tests call
 * BuildLine directly with a fixed generator, while JudgeTest and VerdictTest press keys on a whole
 * trainer and read the results from its game state and from the recording view. A game has to be
 * started before keys are judged, and the finished exercise moves its hits and errors into the
 * earlier totals. ComputeScore then works on those totals, which the score tests fill in by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameFixture.h"
#include "trainer/Content.h"
#include "trainer/TrainerGame.h"
#include "trainer/WordTable.h"

namespace trainer {
namespace {

using testing::FixedGenerator;
using testing::GameFixture;
using testing::KeyFor;

// Puts a space after each word, the last one included, because that final space is part of the
// line and has to be typed as well.
std::u16string Words(std::initializer_list<std::u16string_view> words)
{
    std::u16string line;
    for (auto w : words) {
        line += w;
        line += u' ';
    }
    return line;
}

// The caller picks the count so that the line stays within 25 characters: ГНОМ with its space
// takes 5, so five fit, while МЕДИК takes 6 and fits four times.
std::u16string Repeat(std::u16string_view word, int times)
{
    std::u16string line;
    for (int i = 0; i < times; ++i) {
        line += word;
        line += u' ';
    }
    return line;
}

struct TLevelOneCase {
    const char* Name;
    int Exercise;
    std::u16string Lines[3];
};

class LevelOneLinesTest : public ::testing::TestWithParam<TLevelOneCase> {};

TEST_P(LevelOneLinesTest, AreFixed)
{
    TRNDGen rnd = FixedGenerator();
    // A copy taken before any call, so that a single draw by BuildLine would show as a difference
    // in the pool.
    const TRNDGen untouched = rnd;
    for (int n = 1; n <= 3; ++n) {
        // The old content proves that BuildLine replaces the string and does not append to it.
        std::u16string line = u"old";
        BuildLine(line, n, GetParam().Exercise, 1, TWordTable(), rnd);
        EXPECT_EQ(line, GetParam().Lines[n - 1]) << "line " << n;
    }
    // Level 1 draws nothing.
    EXPECT_EQ(rnd.Pool, untouched.Pool);
}

INSTANTIATE_TEST_SUITE_P(
    Exercises, LevelOneLinesTest,
    ::testing::Values(
        TLevelOneCase{
            "Exercise1", 1, {Repeat(u"ГНОМ", 5), Repeat(u"МЕДИК", 4), Words({u"ГНОМ", u"МЕДИК", u"ГНОМ", u"МЕДИК"})}},
        TLevelOneCase{"Exercise2",
                      2,
                      {Repeat(u"ШУБА", 5), Repeat(u"СТУЛ", 5), Words({u"ШУБА", u"СТУЛ", u"ШУБА", u"СТУЛ", u"ШУБА"})}},
        TLevelOneCase{
            "Exercise3", 3, {Repeat(u"КЛЮЧ", 5), Repeat(u"ДЫМКА", 4), Words({u"КЛЮЧ", u"ДЫМКА", u"КЛЮЧ", u"ДЫМКА"})}},
        TLevelOneCase{
            "Exercise4", 4, {Repeat(u"АКЦИЯ", 4), Repeat(u"ФЛЮГЕР", 3), Words({u"АКЦИЯ", u"ФЛЮГЕР", u"АКЦИЯ"})}},
        TLevelOneCase{
            "Exercise5", 5, {Repeat(u"ПОЭЗИЯ", 3), Repeat(u"ХИЖИНА", 3), Words({u"ПОЭЗИЯ", u"ХИЖИНА", u"ПОЭЗИЯ"})}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(BuildLineTest, LinesTheLevelNeverAsksForStayEmpty)
{
    TRNDGen rnd = FixedGenerator();
    for (auto [lineNo, level] : {std::pair{4, 1}, {5, 1}, {1, 0}, {1, 4}, {2, -1}}) {
        std::u16string line = u"old";
        BuildLine(line, lineNo, 1, level, TWordTable(), rnd);
        EXPECT_TRUE(line.empty()) << lineNo << " " << level;
    }
}

// Splits a line into its words; every word must be followed by exactly one space.
std::vector<std::u16string> SplitWords(const std::u16string& line)
{
    std::vector<std::u16string> words;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t space = line.find(u' ', start);
        // A missing final space, a leading space or a double space gives an empty result, which
        // the caller treats as a failure. It checks beforehand that the line is not empty, so the
        // two cases are not confused.
        if (space == std::u16string::npos || space == start)
            return {};
        words.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

TEST(BuildLineTest, RandomLevelsDrawOnlyFromTheirColumnsAndFillTheLine)
{
    TRNDGen rnd = FixedGenerator();
    for (int level : {2, 3}) {
        // Level 2 draws from the first 3 word columns and level 3 from all 5.
        const int columns = 2 * level - 1;
        // Six slots let the column number 1 to 5 serve as the index; slot 0 stays unused.
        std::vector<int> columnUse(6, 0);
        for (int round = 0; round < 200; ++round) {
            const int exercise = round % 5 + 1;
            std::u16string line;
            // The line number runs up to 5 at level 2 as well, and the line must still be filled.
            // The limit of four lines at that level is therefore kept by BuildExerciseLines, not
            // by BuildLine.
            BuildLine(line, round % 5 + 1, exercise, level, TWordTable(), rnd);
            ASSERT_LE(line.size(), 25u);
            ASSERT_FALSE(line.empty());
            ASSERT_EQ(line.back(), u' ');
            const auto words = SplitWords(line);
            ASSERT_FALSE(words.empty()) << testing::Utf8(line);
            for (const auto& w : words) {
                // Stays 0 if the word is not in this exercise, which the first assertion after the
                // search catches.
                int column = 0;
                for (int c = 1; c <= 5; ++c)
                    if (ExerciseWord(exercise, c) == w)
                        column = c;
                ASSERT_GE(column, 1) << testing::Utf8(w);
                ASSERT_LE(column, columns) << testing::Utf8(w) << " at level " << level;
                ++columnUse[static_cast<std::size_t>(column)];
            }
            // A line ends only when the next word (at most 6 letters) does not fit.
            EXPECT_GE(line.size(), 19u) << testing::Utf8(line);
        }
        // A line of at least 19 characters holds at least 3 words, so 200 rounds give 600 draws or
        // more. An even draw at level 3 thus uses each column some 120 times, far above the limit
        // of 20.
        for (int c = 1; c <= columns; ++c)
            EXPECT_GT(columnUse[static_cast<std::size_t>(c)], 20) << "level " << level << " column " << c;
    }
}

TEST(BuildLineTest, ExerciseLinesPerLevelAndUntouchedRest)
{
    TRNDGen rnd = FixedGenerator();
    testing::TFakeTrainerView view;
    TTrainer trainer(view, rnd);
    for (int level : {1, 2, 3}) {
        for (auto& line : trainer.Game.GameLines)
            line = u"x";
        // Level 1 fills three lines, level 2 four and level 3 five. Lines beyond that keep the
        // marker "x", so code that reads them would see text from before.
        trainer.BuildExerciseLines(3, level);
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(trainer.Game.GameLines[static_cast<std::size_t>(n)] == u"x", n > level + 2)
                << "level " << level << " line " << n;
    }
}

class JudgeTest : public GameFixture {
protected:
    // Starts level 1, whose lines are fixed, so the lengths and positions in the tests below can
    // be written as plain numbers. The fixture has already shown the level choice.
    void SetUp() override { Trainer.Button6Click(); }
};

// The first wrong key sets ErrorMarked, which silences and ignores further wrong keys at the same
// position. The right key clears it, so the next position can count an error again.
TEST_F(JudgeTest, OneErrorPerPositionHoweverManyWrongKeys)
{
    PressKey(KeyFor(u'Й'));
    PressKey(0x31);
    PressKey(0x0D);
    EXPECT_EQ(Game().ExerciseErrors, 1);
    EXPECT_EQ(std::count(View.Sounds.begin(), View.Sounds.end(), u"Sound2"), 1);
    EXPECT_EQ(Game().CharNo, 1);

    TypeCursorChar();
    EXPECT_FALSE(Game().ErrorMarked);
    EXPECT_EQ(Game().CharNo, 2);
    EXPECT_EQ(View.Sounds.back(), u"Sound1");

    // A wrong key before each of two successive letters counts twice.
    PressKey(0x08);
    TypeCursorChar();
    PressKey(0x08);
    TypeCursorChar();
    EXPECT_EQ(Game().ExerciseErrors, 3);
    EXPECT_EQ(std::count(View.Sounds.begin(), View.Sounds.end(), u"Sound2"), 3);
}

TEST_F(JudgeTest, ShiftAloneIsAnErrorAndDrawsNothing)
{
    // Remembers the length of the log so that only calls caused by the key press are searched.
    const auto callsBefore = View.Calls.size();
    PressKey(0x10);
    EXPECT_EQ(Game().ExerciseErrors, 1);
    EXPECT_EQ(Game().CharNo, 1);
    EXPECT_TRUE(std::none_of(View.Calls.begin() + static_cast<long>(callsBefore), View.Calls.end(),
                             [](const std::string& c) { return c == "DrawTypedLetter" || c == "MarkNextLetter"; }));
}

TEST_F(JudgeTest, NoSoundWhileTheSwitchIsOff)
{
    View.Sound = false;
    PressKey(0x10);
    TypeCursorChar();
    EXPECT_TRUE(View.Sounds.empty());
    EXPECT_EQ(Game().ExerciseErrors, 1);
}

TEST_F(JudgeTest, FinalSpaceOfALineMovesToTheNextLine)
{
    const auto length = static_cast<int>(Game().GameLines[1].size());
    for (int i = 0; i < length - 1; ++i)
        TypeCursorChar();
    ASSERT_EQ(Game().CursorChar(), u' ');
    PressKey(0x20);
    EXPECT_EQ(Game().LineNo, 2);
    EXPECT_EQ(Game().CharNo, 1);
    EXPECT_EQ(View.Marked.back(), std::make_pair(2, 1));
    EXPECT_EQ(View.Typed.back(), std::make_pair(1, length));
    EXPECT_EQ(View.MarkedNow, 1);
}

TEST_F(JudgeTest, FinalSpaceOfTheLastLineEndsTheExerciseWithClickSignalAndVerdict)
{
    while (!(Game().LineNo == 3 && Game().CharNo == static_cast<int>(Game().GameLines[3].size())))
        TypeCursorChar();
    // Empties the logs so that they hold just what the last key causes: the letter, two sounds,
    // the verdict, and then the drawing of exercise 2.
    View.Calls.clear();
    View.Sounds.clear();
    PressKey(0x20);
    EXPECT_EQ(View.Sounds, (std::vector<std::u16string>{u"Sound1", u"Sound3"}));
    const std::vector<std::string> expected{"DrawTypedLetter",   "PlayTrainerSound",  "PlayTrainerSound",
                                            "InitializeAndShow", "DrawExerciseLines", "RepaintExerciseField",
                                            "MarkNextLetter"};
    EXPECT_EQ(View.Calls, expected);
    EXPECT_EQ(Game().ExerciseNo, 2);
    EXPECT_EQ(Game().LineNo, 1);
    EXPECT_EQ(Game().CharNo, 1);
    // The 71 hits of exercise 1 move to the earlier total and the running count restarts. Exercise
    // 2 has three lines of 25 characters, hence the maximum of 75 below.
    EXPECT_EQ(Game().EarlierHits, 22 + 25 + 24);
    EXPECT_EQ(Game().ExerciseHits, 0);
    EXPECT_EQ(View.ProgressMax, 75);
    EXPECT_EQ(View.ProgressValue, 0);
    // The next exercise runs with the clock on; the message was shown with it off.
    EXPECT_TRUE(View.ClockOn);
    EXPECT_FALSE(View.Messages.back().ClockOnWhileShown);
    EXPECT_EQ(View.Messages.back().Caption, u"Конец упражнения");
    EXPECT_EQ(View.Messages.back().Kind, 64);
}

TEST_F(JudgeTest, ProgressAndLettersFollowEveryCorrectKey)
{
    EXPECT_EQ(View.ProgressMax, 25 + 24 + 22);
    EXPECT_EQ(Game().ExerciseLength, 71);
    for (int i = 1; i <= 7; ++i)
        TypeCursorChar();
    EXPECT_EQ(View.ProgressValue, 7);
    EXPECT_EQ(View.Labels[TSideLabel::Letters], u"7");
}

struct TVerdictCase {
    const char* Name;
    int Errors;
    std::u16string_view (*Group)(int);
};

class VerdictTest : public GameFixture, public ::testing::WithParamInterface<TVerdictCase> {};

// Any of the five texts in the group is accepted, as the test does not fix which one is drawn. The
// error count must not exceed the 71 characters of the exercise, because TypeExercise makes at
// most one error per character.
TEST_P(VerdictTest, PicksATextOfTheGroupForTheErrorCount)
{
    Trainer.Button6Click();
    TypeExercise(GetParam().Errors);
    ASSERT_EQ(View.Messages.size(), 1u);
    std::vector<std::u16string_view> group;
    for (int no = 1; no <= 5; ++no)
        group.push_back(GetParam().Group(no));
    EXPECT_NE(std::find(group.begin(), group.end(), View.Messages[0].Text), group.end())
        << testing::Utf8(View.Messages[0].Text);
    EXPECT_EQ(Game().EarlierErrors, GetParam().Errors);
}

INSTANTIATE_TEST_SUITE_P(ErrorCounts, VerdictTest,
                         ::testing::Values(TVerdictCase{"NoErrorPraises", 0, PraiseMessage},
                                           TVerdictCase{"OneErrorIsMild", 1, MildMessage},
                                           TVerdictCase{"TwoErrorsAreMild", 2, MildMessage},
                                           TVerdictCase{"ThreeErrorsAdvise", 3, AdviceMessage},
                                           TVerdictCase{"ManyErrorsAdvise", 30, AdviceMessage}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TScoreCase {
    const char* Name;
    int Level, Errors, Hits, Seconds;
    std::u16string Score;
};

class ComputeScoreTest : public ::testing::TestWithParam<TScoreCase> {};

// Only the level, the earlier totals and the seconds are set; the counts of a running exercise
// keep their defaults.
TEST_P(ComputeScoreTest, AddsBaseAccuracyPaceAndOne)
{
    TTrainerGame game;
    game.GameLevel = GetParam().Level;
    game.EarlierErrors = GetParam().Errors;
    game.EarlierHits = GetParam().Hits;
    game.GameSeconds = GetParam().Seconds;
    EXPECT_EQ(ComputeScore(game), GetParam().Score);
}

// The base is 100, 150 or 200 by level. Up to five errors, accuracy is 200 less 20 per error;
// beyond that it is hits * 100 / (hits + 5 * errors). Pace is hits * 100 / (hits + seconds). The
// first row gives 150 + 140 + 40 + 1 = 331, the second 200 + 90 + 33 + 1 = 324, with fractions cut
// off.
INSTANTIATE_TEST_SUITE_P(
    Examples, ComputeScoreTest,
    ::testing::Values(TScoreCase{"FewErrorsLoseTwentyEach", 2, 3, 400, 600, u"331"},
                      TScoreCase{"ManyErrorsGiveAPercentage", 3, 10, 450, 900, u"324"},
                      TScoreCase{"FiveErrorsIsTheLastStep", 1, 5, 300, 300, u"251"},  // 100 + 100 + 50 + 1
                      TScoreCase{"SixErrorsSwitchRules", 1, 6, 300, 300, u"241"},     // 100 + 90 + 50 + 1
                      TScoreCase{"NoErrorNoTime", 1, 0, 284, 0, u"401"}),             // 100 + 200 + 100 + 1
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace trainer
