// The game flow of the main window: modes, key routing, level commands,
// pause, game-over prompt and the game clock.
#include "trainer/TextFormat.h"
#include "trainer/Trainer.h"

namespace trainer {

namespace {

constexpr std::uint16_t DigitKey1 = 0x31;
constexpr std::uint16_t DigitKey2 = 0x32;
constexpr std::uint16_t DigitKey3 = 0x33;

}  // namespace

// The visible buttons decide what a key means. While the Yes/No prompt or the level choice is
// open, other keys are dropped by the early returns and never reach JudgeKey.
void TTrainer::FormKeyDown(std::uint16_t keyCode)
{
    if (FView.ChoiceButtonVisible(TChoiceButton::Yes)) {
        if (keyCode == VK_RETURN)
            Button2Click();
        else if (keyCode == VK_ESCAPE)
            Button3Click();
        return;
    }
    if (FView.ChoiceButtonVisible(TChoiceButton::Level1)) {
        if (keyCode == DigitKey1)
            Button6Click();
        else if (keyCode == DigitKey2)
            Button7Click();
        else if (keyCode == DigitKey3)
            Button8Click();
        return;
    }
    // The key that ends a pause is judged like any other.
    if (FView.PauseButtonPressed()) {
        // The button must be released first, because SpeedButton1Click takes the clock's new state
        // from it.
        FView.SetPauseButtonPressed(false);
        SpeedButton1Click();
    }
    JudgeKey(keyCode);
}

void TTrainer::LevelCommand(int level)
{
    // Stored for the later exercises, which StartNextExercise builds from this value.
    Game.GameLevel = level;
    FView.SetLabelText(TSideLabel::Mode, TShortText().Append(LevelCaptionPrefix).AppendDecimal(level).View());
    StartLevel(level);
}

void TTrainer::LevelButton(int level)
{
    FView.HideChoiceButtons();
    LevelCommand(level);
}

void TTrainer::StartLevel(int level)
{
    FView.SetMenuEnabled(TMenuCommand::NewGame, true);
    FView.SetMenuEnabled(TMenuCommand::Levels, false);
    FView.HideChoiceButtons();
    ResetGameClock();
    // Without this, a mark left by an abandoned game would let the first wrong key of the new one
    // go uncounted.
    Game.ErrorMarked = false;
    StartExercises(level);
    FView.ShowStatistics();
    FView.SetPauseButtonEnabled(true);
    // AcceptLetter updates this label only on a correct key, so the last game's count would
    // otherwise stay until then.
    FView.SetLabelText(TSideLabel::Letters, u"0");
}

// Derives the clock's state from the button instead of toggling it, so calling it twice does no
// harm. Code that changes the button itself must call this afterwards.
void TTrainer::SpeedButton1Click()
{
    FView.SetGameClockEnabled(!FView.PauseButtonPressed());
}

void TTrainer::ResetGameClock()
{
    // Clears the time only; whether the clock runs is left as it is.
    Game.GameSeconds = 0;
    FView.SetLabelText(TSideLabel::Time, u"00:00");
}

void TTrainer::StopGameClock()
{
    FView.SetGameClockEnabled(false);
}

void TTrainer::Timer1Timer()
{
    // Counted up before the division below, so after a reset the divisor is at least 1. Each tick
    // counts as one second.
    ++Game.GameSeconds;
    FView.SetLabelText(TSideLabel::Time, TShortText()
                                             .AppendDecimal(Game.GameSeconds / 60, 2)
                                             .Append(u":")
                                             .AppendDecimal(Game.GameSeconds % 60, 2)
                                             .View());
    // Widened to 64 bits before the sum and the multiplication by 60. 45 letters after 30 seconds
    // give 45 * 60 / 30 = 90 a minute, rounded down where it does not divide evenly.
    const std::int64_t letters = std::int64_t{Game.ExerciseHits} + Game.EarlierHits;
    FView.SetLabelText(TSideLabel::Speed,
                       TShortText().AppendDecimal(letters * 60 / Game.GameSeconds).Append(u" б/мин").View());
    FView.SetLabelText(TSideLabel::Errors, TDecimal(Game.ExerciseErrors + Game.EarlierErrors).View());
}

// Ends a game, whether chosen by the player or called by AcceptLetter after a win, and opens the
// Yes/No prompt that FormKeyDown then serves.
void TTrainer::mnuNewClick()
{
    FView.SetMenuEnabled(TMenuCommand::NewGame, false);
    FView.SetMenuEnabled(TMenuCommand::Levels, true);
    // An abandoned game still has a marked letter and a highlighted key.
    if (!CheckWin())
        FView.DrawTypedLetter();
    FView.SetPanelVisible(TPlayPanel::Keyboard, false);
    FView.SetPanelVisible(TPlayPanel::ExerciseField, false);
    StopGameClock();
    FView.SetLabelText(TSideLabel::Mode, GameOverCaption);
    FView.HideStatistics();
    FView.ShowChoiceButton(TChoiceButton::Yes);
    FView.ShowChoiceButton(TChoiceButton::No);
}

void TTrainer::Button2Click()
{
    FView.SetLabelText(TSideLabel::Mode, LevelChoiceCaption);
    // The Yes button has to go before the levels appear, since FormKeyDown tests it first and
    // would ignore the digit keys while it is visible.
    FView.HideChoiceButtons();
    FView.ShowChoiceButton(TChoiceButton::Level1);
    FView.ShowChoiceButton(TChoiceButton::Level2);
    FView.ShowChoiceButton(TChoiceButton::Level3);
}

void TTrainer::Button3Click()
{
    FView.CloseMainWindow();
}

void TTrainer::ShowLevelChoice()
{
    Button2Click();
}

}  // namespace trainer
