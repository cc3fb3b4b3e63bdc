/*
 * Drives a whole trainer through its three modes, level choice, game and prompt after a game, by
 * keys, buttons, menu commands and timer ticks. ExpectMode compares the recording view with what a
 * mode allows, and most tests are a chain of actions with such a check after the important steps.
 * The fixture starts each test in the level choice, and a new game starts paused. The later tests
 * check the clock texts, the victory score and what the fifth exercise adds to it.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace trainer {
namespace {

using testing::GameFixture;
using testing::KeyFor;

enum class TMode { LevelChoice, Game, GameOver };

class GameFlowTest : public GameFixture {
protected:
    // Everything the mode table of the main window fixes, checked at once.
    void ExpectMode(TMode mode, bool paused = false)
    {
        SCOPED_TRACE(static_cast<int>(mode));
        const bool game = mode == TMode::Game;
        // Stays empty in a running game, where none of the choice buttons may be visible.
        std::set<TChoiceButton> buttons;
        if (mode == TMode::LevelChoice)
            buttons = {TChoiceButton::Level1, TChoiceButton::Level2, TChoiceButton::Level3};
        if (mode == TMode::GameOver)
            buttons = {TChoiceButton::Yes, TChoiceButton::No};
        EXPECT_EQ(View.VisibleButtons, buttons);
        std::u16string caption = u"Тренировка. Выбери уровень сложности";
        if (mode == TMode::GameOver)
            caption = u"Игра окончена. Сыграем еще раз?";
        // Builds the digit by adding the level to '0', which works because levels are 1 to 3.
        if (game)
            caption = std::u16string(u"Уровень сложности: ") + static_cast<char16_t>(u'0' + Game().GameLevel);
        EXPECT_EQ(View.Labels[TSideLabel::Mode], caption);
        EXPECT_EQ(View.MenuEnabled[TMenuCommand::NewGame], game);
        EXPECT_EQ(View.MenuEnabled[TMenuCommand::Levels], !game);
        EXPECT_EQ(View.PauseEnabled, game);
        EXPECT_EQ(View.PausePressed, game && paused);
        EXPECT_EQ(View.StatisticsVisible, game);
        EXPECT_EQ(View.PanelVisible[TPlayPanel::ExerciseField], game);
        EXPECT_EQ(View.PanelVisible[TPlayPanel::Keyboard], game);
        EXPECT_EQ(View.ClockOn, game && !paused);
    }
};

// Enter and Escape have a meaning at the prompt after a game but must do nothing here. 0x34 is the
// digit 4, just past the last level.
TEST_F(GameFlowTest, AtStartOnlyDigitsOneToThreeDoAnything)
{
    ExpectMode(TMode::LevelChoice);
    for (std::uint16_t key : {VK_RETURN, VK_ESCAPE, KeyFor(u'Й'), std::uint16_t{0x34}, std::uint16_t{0x61}})
        PressKey(key);
    ExpectMode(TMode::LevelChoice);
    EXPECT_FALSE(View.Closed);
    EXPECT_TRUE(View.Calls.empty());
}

TEST_F(GameFlowTest, EachLevelStartsPausedByKeyButtonOrMenu)
{
    struct {
        // The lambdas capture nothing, so they convert to plain function pointers and can stand in
        // one table with the expected level.
        void (*Start)(GameFixture&, TTrainer&);
        int Level;
    } starts[] = {
        {[](GameFixture&, TTrainer& t) { t.FormKeyDown(0x31); }, 1},
        {[](GameFixture&, TTrainer& t) { t.FormKeyDown(0x32); }, 2},
        {[](GameFixture&, TTrainer& t) { t.FormKeyDown(0x33); }, 3},
        {[](GameFixture&, TTrainer& t) { t.Button7Click(); }, 2},
        {[](GameFixture&, TTrainer& t) { t.N31Click(); }, 3},
    };
    for (const auto& start : starts) {
        start.Start(*this, Trainer);
        EXPECT_EQ(Game().GameLevel, start.Level);
        EXPECT_EQ(Game().ExerciseNo, 1);
        EXPECT_EQ(View.Labels[TSideLabel::Time], u"00:00");
        EXPECT_EQ(View.Labels[TSideLabel::Letters], u"0");
        ExpectMode(TMode::Game, /*paused=*/true);
        EXPECT_EQ(View.ProgressMax, Game().CountExerciseLength());
        // Goes back by way of the prompt to the level choice; the next digit key would be ignored
        // at the prompt and start no game.
        Trainer.mnuNewClick();
        Trainer.Button2Click();
    }
}

// The key that ends a pause is not swallowed: the same press releases the clock and is compared
// with the cursor character.
TEST_F(GameFlowTest, FirstKeyReleasesThePauseAndIsJudged)
{
    Trainer.Button6Click();
    ExpectMode(TMode::Game, true);
    Tick(0);
    TypeCursorChar();
    ExpectMode(TMode::Game, false);
    EXPECT_EQ(Game().CharNo, 2);
    EXPECT_EQ(Game().ExerciseErrors, 0);

    // A wrong key that ends a pause is judged too.
    View.ClickPause(Trainer);
    ExpectMode(TMode::Game, true);
    PressKey(0x31);
    ExpectMode(TMode::Game, false);
    EXPECT_EQ(Game().ExerciseErrors, 1);
    // Enter is just another wrong key in a game, and since the position already has its error, the
    // count stays at 1.
    PressKey(VK_RETURN);
    EXPECT_EQ(Game().ExerciseErrors, 1);
}

TEST_F(GameFlowTest, PauseButtonTogglesTheClockAndIsNeverJudged)
{
    Trainer.Button6Click();
    TypeCursorChar();
    View.ClickPause(Trainer);
    EXPECT_FALSE(View.ClockOn);
    View.ClickPause(Trainer);
    EXPECT_TRUE(View.ClockOn);
    EXPECT_EQ(Game().ExerciseErrors, 0);
    EXPECT_EQ(Game().CharNo, 2);
}

TEST_F(GameFlowTest, NewGameDuringAPausedGameGoesToThePrompt)
{
    Trainer.Button8Click();
    TypeCursorChar();
    View.ClickPause(Trainer);
    // Copied before the game ends, to compare it with the last letter that is typed over.
    const auto marked = View.Marked.back();
    Trainer.mnuNewClick();
    ExpectMode(TMode::GameOver);
    // The marked letter was typed over, so no marker or highlight is left.
    EXPECT_EQ(View.Typed.back(), marked);
    EXPECT_EQ(View.MarkedNow, 0);
    // A game that is broken off gets neither a verdict nor a victory message.
    EXPECT_TRUE(View.Messages.empty());

    // The right key for the old cursor position must not bring the game back.
    PressKey(KeyFor(Game().CursorChar()));
    ExpectMode(TMode::GameOver);
}

// A digit is ignored at the prompt, so a level needs Enter first. The menu skips that step and
// starts a paused game straight away, and Escape closes the program.
TEST_F(GameFlowTest, PromptEnterShowsLevelsEscapeQuitsMenuStartsAGame)
{
    Trainer.Button6Click();
    Trainer.mnuNewClick();
    PressKey(0x31);
    ExpectMode(TMode::GameOver);
    PressKey(VK_RETURN);
    ExpectMode(TMode::LevelChoice);

    Trainer.Button6Click();
    Trainer.mnuNewClick();
    Trainer.N21Click();
    EXPECT_EQ(Game().GameLevel, 2);
    ExpectMode(TMode::Game, true);

    Trainer.mnuNewClick();
    EXPECT_FALSE(View.Closed);
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(View.Closed);
}

TEST_F(GameFlowTest, ClockTextsAndSpeed)
{
    Trainer.Button6Click();
    // Leaves ExerciseHits at 150, the figure behind the speeds below: 150 * 60 / 59 is 152.5,
    // shown as 152, because fractions are cut off. Minutes are not turned into hours, so 6000
    // seconds read 100:00.
    for (int i = 0; i < 150; ++i)
        Trainer.Game.ExerciseHits = i + 1;
    struct {
        int Seconds;
        std::u16string Time, Speed;
    } rows[] = {{59, u"00:59", u"152 б/мин"},
                {61, u"01:01", u"147 б/мин"},
                {120, u"02:00", u"75 б/мин"},
                {600, u"10:00", u"15 б/мин"},
                {6000, u"100:00", u"1 б/мин"}};
    int elapsed = 0;
    for (const auto& row : rows) {
        // The rows give total seconds, so only the difference is ticked. The game is still paused,
        // yet the time advances: the pause works by stopping the clock, not by a check in the
        // timer handler.
        Tick(row.Seconds - elapsed);
        elapsed = row.Seconds;
        EXPECT_EQ(View.Labels[TSideLabel::Time], row.Time);
        EXPECT_EQ(View.Labels[TSideLabel::Speed], row.Speed);
    }
    Trainer.Game.ExerciseErrors = 2;
    Trainer.Game.EarlierErrors = 5;
    // The errors label is refreshed by a tick and adds both counts, 2 + 5 = 7.
    Tick(1);
    EXPECT_EQ(View.Labels[TSideLabel::Errors], u"7");
}

TEST_F(GameFlowTest, SpeedAndErrorsKeepTheLastGamesTextsUntilTheFirstTick)
{
    Trainer.Button6Click();
    PressKey(0x10);
    TypeCursorChar();
    Tick(30);
    // One correct key in 30 seconds makes 1 * 60 / 30 = 2; the wrong key does not count towards
    // speed.
    EXPECT_EQ(View.Labels[TSideLabel::Speed], u"2 б/мин");
    EXPECT_EQ(View.Labels[TSideLabel::Errors], u"1");
    Trainer.mnuNewClick();
    Trainer.N11Click();
    EXPECT_EQ(View.Labels[TSideLabel::Time], u"00:00");
    EXPECT_EQ(View.Labels[TSideLabel::Letters], u"0");
    EXPECT_EQ(View.Labels[TSideLabel::Speed], u"2 б/мин");
    EXPECT_EQ(View.Labels[TSideLabel::Errors], u"1");
}

TEST_F(GameFlowTest, WholeGameEndsWithVerdictsVictoryAndPrompt)
{
    PressKey(0x31);
    int secondsPerExercise = 60;
    for (int exercise = 1; exercise <= 5; ++exercise) {
        // Two errors in exercises 1..4; ten in the fifth, which must not count.
        TypeExercise(exercise == 5 ? 10 : 2);
        // Ticked after the exercise has ended, so the minute falls into the next exercise, or
        // after the victory in the last round.
        Tick(secondsPerExercise);
    }
    ASSERT_EQ(View.Messages.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(View.Messages[static_cast<std::size_t>(i)].Caption, u"Конец упражнения");
        EXPECT_FALSE(View.Messages[static_cast<std::size_t>(i)].ClockOnWhileShown);
    }
    // Four exercises of level 1 hold 71 + 75 + 71 + 64 characters.
    EXPECT_EQ(Game().EarlierHits, 281);
    // Two errors in each of four exercises; the ten of the fifth are not added, and neither are
    // its hits.
    EXPECT_EQ(Game().EarlierErrors, 8);
    EXPECT_EQ(Game().ExerciseNo, 6);
    EXPECT_TRUE(Trainer.CheckWin());
    // The victory came before the last minute was ticked: 240 seconds then.
    // 100 + (281*100 div (40+281) = 87) + (281*100 div (281+240) = 53) + 1.
    const auto& victory = View.Messages[5];
    EXPECT_EQ(victory.Caption, u"Победа!");
    EXPECT_EQ(victory.Kind, 64);
    EXPECT_EQ(victory.Text, u"Поздравляем с успехом!\r\nВаши очки: 241.");
    ExpectMode(TMode::GameOver);
    EXPECT_EQ(View.MarkedNow, 0);
}

TEST_F(GameFlowTest, FifthExerciseSecondsCountButItsErrorsDoNot)
{
    // Plays one complete game at level 2 and returns the victory text, which is the last message
    // shown. The ticks come before the fifth exercise is typed, because the score is taken the
    // moment it ends.
    auto playTo = [this](int fifthErrors, int fifthSeconds) {
        Trainer.mnuNewClick();
        Trainer.N21Click();
        for (int exercise = 1; exercise <= 4; ++exercise)
            TypeExercise(1);
        // Same words for every run: the generator restarts from the same state.
        Tick(fifthSeconds);
        TypeExercise(fifthErrors);
        return View.Messages.back().Text;
    };
    // The trainer draws from this generator, so restoring it gives the same words and the same
    // number of hits. Otherwise the scores could differ for that reason alone.
    const TRNDGen start = Rnd;
    const auto base = playTo(0, 100);
    Rnd = start;
    EXPECT_EQ(playTo(9, 100), base);
    Rnd = start;
    // Four exercises of four lines hold 304 to 400 characters, so the pace part is at least 75
    // with 100 seconds and at most 30 with 900. The texts must therefore differ.
    EXPECT_NE(playTo(0, 900), base);
}

}  // namespace
}  // namespace trainer
