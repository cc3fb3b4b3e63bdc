#pragma once
// The game rules and the game flow of the main window: level choice, five
// exercises with their verdicts and score, pause, game-over prompt and the
// one-second game clock. The window's handlers forward to these operations,
// and the engine answers through ITrainerView.

#include <cstdint>
#include <string_view>
#include <utility>

#include "trainer/TrainerGame.h"
#include "trainer/TrainerView.h"
#include "trainer/WordTable.h"

namespace trainer {

class TRNDGen;

// Names of the sound resources.
inline constexpr std::u16string_view Sound1 = u"Sound1";  // a correct key
inline constexpr std::u16string_view Sound2 = u"Sound2";  // an error
inline constexpr std::u16string_view Sound3 = u"Sound3";  // the end of an exercise

// Virtual-key codes the game flow reacts to.
inline constexpr std::uint16_t VK_RETURN = 0x0D;
inline constexpr std::uint16_t VK_ESCAPE = 0x1B;

class TTrainer {
public:
    TTrainer(ITrainerView& view, TRNDGen& rnd)
        : FView(view)
        , FRnd(rnd)
    {}

    TTrainerGame Game;

    // The table the exercises' lines come from: the built-in words until a
    // word set is given. A set given during a game counts from the next
    // exercise's lines.
    const TWordTable& Words() const { return FWords; }
    void SetWords(TWordTable words) { FWords = std::move(words); }

    // Exercise run.
    void StartExercises(int level);
    void BuildExerciseLines(int exercise, int level);
    void JudgeKey(std::uint16_t keyCode);
    void AcceptLetter();
    void ShowExerciseVerdict();
    void ShowVictory();
    bool CheckWin() const { return Game.ExerciseNo > ExerciseCountPerGame; }

    // Game flow: the main window's handlers.
    void FormKeyDown(std::uint16_t keyCode);
    void N11Click() { LevelCommand(1); }
    void N21Click() { LevelCommand(2); }
    void N31Click() { LevelCommand(3); }
    void Button6Click() { LevelButton(1); }
    void Button7Click() { LevelButton(2); }
    void Button8Click() { LevelButton(3); }
    void Button2Click();
    void Button3Click();
    void mnuNewClick();
    void SpeedButton1Click();
    void Timer1Timer();

    // Sets up the level choice, as the main window shows it when created.
    void ShowLevelChoice();

    void StartLevel(int level);
    void ResetGameClock();
    void StopGameClock();

    static constexpr int ExerciseCountPerGame = 5;

private:
    void LevelCommand(int level);
    void LevelButton(int level);
    void PlaySound(std::u16string_view name);
    void StartNextExercise();

    ITrainerView& FView;
    TRNDGen& FRnd;
    TWordTable FWords;
};

// Texts of the mode caption Label5.
inline constexpr std::u16string_view LevelChoiceCaption = u"Тренировка. Выбери уровень сложности";
inline constexpr std::u16string_view LevelCaptionPrefix = u"Уровень сложности: ";
inline constexpr std::u16string_view GameOverCaption = u"Игра окончена. Сыграем еще раз?";

}  // namespace trainer
