// The exercise run: building lines, judging keys, verdicts and the score.
#include "trainer/Content.h"
#include "trainer/RNDGen.h"
#include "trainer/TextFormat.h"
#include "trainer/Trainer.h"

namespace trainer {

void TTrainer::PlaySound(std::u16string_view name)
{
    // The switch is read for each sound, so a change takes effect from the next one.
    if (FView.SoundOn())
        FView.PlayTrainerSound(name);
}

// Later exercises take the level from Game.GameLevel, not from this parameter, so the two must
// agree for the level to hold through the game. The lines have to be built before their length is
// counted.
void TTrainer::StartExercises(int level)
{
    FView.RecreateExerciseView();
    Game.ExerciseNo = 1;
    Game.ExerciseErrors = 0;
    Game.EarlierErrors = 0;
    Game.ExerciseHits = 0;
    Game.EarlierHits = 0;
    BuildExerciseLines(1, level);
    Game.ExerciseLength = Game.CountExerciseLength();
    FView.DrawExerciseLines();
    Game.LineNo = 1;
    Game.CharNo = 1;
    FView.MarkNextLetter();
    FView.SetPanelVisible(TPlayPanel::ExerciseField, true);
    FView.SetPanelVisible(TPlayPanel::Keyboard, true);
    // A game begins paused: the pupil's first key starts the clock.
    FView.SetPauseButtonPressed(true);
    SpeedButton1Click();
}

void TTrainer::BuildExerciseLines(int exercise, int level)
{
    // Levels 1, 2 and 3 give 3, 4 and 5 lines; a level outside that range gives 3. Lines are
    // stored from index 1 so that LineNo can index them directly.
    const int lines = level >= 1 && level <= 3 ? level + 2 : 3;
    for (int n = 1; n <= lines; ++n)
        BuildLine(Game.GameLines[static_cast<std::size_t>(n)], n, exercise, level, FWords, FRnd);
}

void TTrainer::JudgeKey(std::uint16_t keyCode)
{
    const std::optional<char16_t> letter = FindLetterByKey(keyCode);
    const char16_t expected = Game.CursorChar();
    if (letter && expected != 0 && *letter == expected) {
        // Drawn while LineNo and CharNo still point at the letter just typed.
        FView.DrawTypedLetter();
        ++Game.CharNo;
        // CharNo counts from 1: in a line of 4 characters it reaches 5 after the last one, and the
        // cursor moves to the start of the next line. After the last line LineNo is one past
        // LineCount, which AcceptLetter takes as the end of the exercise.
        if (Game.CharNo > static_cast<std::int32_t>(Game.GameLines[static_cast<std::size_t>(Game.LineNo)].size())) {
            Game.CharNo = 1;
            ++Game.LineNo;
        }
        AcceptLetter();
        return;
    }
    // One error per position, however many wrong keys are pressed there.
    if (!Game.ErrorMarked) {
        // Three wrong keys and then the right one add 1 in total and sound once; AcceptLetter
        // clears the mark for the next position.
        ++Game.ExerciseErrors;
        PlaySound(Sound2);
    }
    Game.ErrorMarked = true;
}

void TTrainer::AcceptLetter()
{
    Game.ErrorMarked = false;
    PlaySound(Sound1);
    ++Game.ExerciseHits;
    FView.SetProgressValue(Game.ExerciseHits);
    // The progress value covers this exercise alone, the label the whole game: 30 earlier hits and
    // 12 now show as 42.
    FView.SetLabelText(TSideLabel::Letters, TDecimal(Game.ExerciseHits + Game.EarlierHits).View());

    if (Game.LineNo <= Game.LineCount()) {
        FView.MarkNextLetter();
        return;
    }

    PlaySound(Sound3);
    ShowExerciseVerdict();
    // Advanced before StartNextExercise, which builds its lines from the new number.
    ++Game.ExerciseNo;
    if (CheckWin()) {
        // The fifth exercise's hits and errors stay out of the score.
        StopGameClock();
        ShowVictory();
        mnuNewClick();
        return;
    }
    StartNextExercise();
}

void TTrainer::StartNextExercise()
{
    // The counts go into the running totals before they are cleared; the other way round they
    // would be lost.
    Game.EarlierErrors += Game.ExerciseErrors;
    Game.ExerciseErrors = 0;
    Game.EarlierHits += Game.ExerciseHits;
    Game.ExerciseHits = 0;
    BuildExerciseLines(Game.ExerciseNo, Game.GameLevel);
    Game.ExerciseLength = Game.CountExerciseLength();
    FView.DrawExerciseLines();
    Game.LineNo = 1;
    Game.CharNo = 1;
    FView.RepaintExerciseField();
    FView.MarkNextLetter();
}

void TTrainer::ShowExerciseVerdict()
{
    // The time the message stays open is not counted.
    FView.SetGameClockEnabled(false);
    // RandomBelow(5) gives 0 to 4, so adding 1 gives the 1 to 5 that FeedbackMessage expects.
    // ExerciseErrors still holds the count of the exercise just finished.
    const std::u16string_view text = FeedbackMessage(Game.ExerciseErrors, FRnd.RandomBelow(FeedbackCount) + 1);
    FView.InitializeAndShow(text, u"Конец упражнения", MessageKindInformation);
    FView.SetGameClockEnabled(true);
}

void TTrainer::ShowVictory()
{
    std::u16string text = u"Поздравляем с успехом!\r\nВаши очки: ";
    text += ComputeScore(Game);
    text += u".";
    FView.InitializeAndShow(text, u"Победа!", MessageKindInformation);
}

}  // namespace trainer
