#pragma once
// The engine's presentation interface: everything the game rules ask of the
// screen, the speaker and the message dialog. The main window implements it;
// tests implement it with a recording fake. The view reads the game state it
// draws from the TTrainerGame it is given.

#include <string_view>

namespace trainer {

// The face buttons of the side panel that switch with the mode.
enum class TChoiceButton {
    Yes,     // Button2 "Да"
    No,      // Button3 "Нет"
    Level1,  // Button6 "1"
    Level2,  // Button7 "2"
    Level3,  // Button8 "3"
};

// The side-panel labels the engine writes.
enum class TSideLabel {
    Mode,     // Label5
    Time,     // LMDSimpleLabel1
    Letters,  // LMDSimpleLabel2
    Speed,    // LMDSimpleLabel3
    Errors,   // LMDSimpleLabel4
};

enum class TMenuCommand {
    NewGame,  // mnuNew "Начать заново"
    Levels,   // N4 "Тренажер клавиатуры" with the level sub-menu
};

enum class TPlayPanel {
    ExerciseField,  // Panel3
    Keyboard,       // Panel2
};

// Icon kinds of the message dialog.
constexpr int MessageKindInformation = 64;

class ITrainerView {
public:
    virtual ~ITrainerView() = default;

    // Exercise field and keyboard picture.
    virtual void RecreateExerciseView() = 0;
    // Paints the exercise's lines and resets the progress bar to 0 of ExerciseLength.
    virtual void DrawExerciseLines() = 0;
    virtual void MarkNextLetter() = 0;
    virtual void DrawTypedLetter() = 0;
    virtual void RepaintExerciseField() = 0;

    // Side panel.
    virtual void HideChoiceButtons() = 0;
    virtual void ShowChoiceButton(TChoiceButton button) = 0;
    virtual bool ChoiceButtonVisible(TChoiceButton button) const = 0;
    virtual void ShowStatistics() = 0;
    virtual void HideStatistics() = 0;
    virtual void SetLabelText(TSideLabel label, std::u16string_view text) = 0;
    virtual void SetProgressValue(int value) = 0;

    // Menu items and play-area panels.
    virtual void SetMenuEnabled(TMenuCommand item, bool enabled) = 0;
    virtual void SetPanelVisible(TPlayPanel panel, bool visible) = 0;

    // The latching pause button LMDMMButton1: pressed means paused.
    virtual bool PauseButtonPressed() const = 0;
    virtual void SetPauseButtonPressed(bool pressed) = 0;
    virtual void SetPauseButtonEnabled(bool enabled) = 0;

    // The game clock Timer1.
    virtual void SetGameClockEnabled(bool on) = 0;

    // Sound: the switch "Звук включен" and the three sounds "Sound1".."Sound3".
    virtual bool SoundOn() const = 0;
    virtual void PlayTrainerSound(std::u16string_view name) = 0;

    // The message dialog: shows the text modally and returns when it is closed.
    virtual void InitializeAndShow(std::u16string_view text, std::u16string_view caption, int kind) = 0;

    // Closes the main window, which ends the program.
    virtual void CloseMainWindow() = 0;
};

}  // namespace trainer
