/*
 * Stands in for the window in engine tests by turning each view call into plain data that a test
 * can read. Drawing, sound and message calls are added to Calls in order, while calls that set
 * buttons, labels, menus, panels, pause or clock only change the matching field. The drawing
 * methods take the cursor and the exercise length from Game, so what they record depends on the
 * moment the engine calls them.
 */
#pragma once
// A recording stand-in for the main window: it keeps the widget states the
// engine reads back (buttons, pause, sound switch) and logs every call.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "trainer/Trainer.h"

namespace trainer::testing {

class TFakeTrainerView : public ITrainerView {
public:
    // Not owned, and null until a test sets it. It must point to the engine's game before
    // DrawExerciseLines, MarkNextLetter or DrawTypedLetter is called, as these read it unchecked.
    const TTrainerGame* Game = nullptr;

    // Widget states.
    std::set<TChoiceButton> VisibleButtons;
    std::map<TSideLabel, std::u16string> Labels{{TSideLabel::Time, u"00:00"},
                                                {TSideLabel::Letters, u"0"},
                                                {TSideLabel::Speed, u"0"},
                                                {TSideLabel::Errors, u"0"}};
    std::map<TMenuCommand, bool> MenuEnabled{{TMenuCommand::NewGame, false}, {TMenuCommand::Levels, true}};
    std::map<TPlayPanel, bool> PanelVisible{{TPlayPanel::ExerciseField, false}, {TPlayPanel::Keyboard, false}};
    bool StatisticsVisible = false;
    bool PausePressed = false;
    bool PauseEnabled = false;
    bool ClockOn = false;
    bool Sound = true;
    bool Closed = false;
    int ProgressMax = 100;
    // Starts at 100, so a later 0 proves that the bar was really reset.
    int ProgressValue = 100;

    // What happened, in order.
    std::vector<std::string> Calls;
    std::vector<std::u16string> Sounds;
    struct TMessage {
        std::u16string Text, Caption;
        int Kind;
        bool ClockOnWhileShown;
    };
    std::vector<TMessage> Messages;
    // The cursor positions that were marked and typed, as (line, char).
    std::vector<std::pair<int, int>> Marked, Typed;
    int MarkedNow = 0;  // markers on screen: never more than one

    void RecreateExerciseView() override { Calls.push_back("RecreateExerciseView"); }
    void DrawExerciseLines() override
    {
        Calls.push_back("DrawExerciseLines");
        // The length is read now, so the engine has to work it out before it draws the lines.
        ProgressMax = Game->ExerciseLength;
        ProgressValue = 0;
    }
    void MarkNextLetter() override
    {
        Calls.push_back("MarkNextLetter");
        // The cursor must already have moved when this is called, and in DrawTypedLetter it must
        // not have moved yet. After the last space of a 25-character first line, Typed ends with
        // (1, 25) and Marked with (2, 1).
        Marked.emplace_back(Game->LineNo, Game->CharNo);
        ++MarkedNow;
    }
    void DrawTypedLetter() override
    {
        Calls.push_back("DrawTypedLetter");
        Typed.emplace_back(Game->LineNo, Game->CharNo);
        --MarkedNow;
    }
    void RepaintExerciseField() override { Calls.push_back("RepaintExerciseField"); }
    void HideChoiceButtons() override { VisibleButtons.clear(); }
    void ShowChoiceButton(TChoiceButton button) override { VisibleButtons.insert(button); }
    bool ChoiceButtonVisible(TChoiceButton button) const override { return VisibleButtons.count(button) != 0; }
    void ShowStatistics() override { StatisticsVisible = true; }
    void HideStatistics() override
    {
        // Hiding the statistics also releases and disables the pause button. ShowStatistics does
        // not undo this, so the button has to be enabled separately.
        StatisticsVisible = false;
        PausePressed = false;
        PauseEnabled = false;
    }
    void SetLabelText(TSideLabel label, std::u16string_view text) override { Labels[label] = std::u16string(text); }
    void SetProgressValue(int value) override { ProgressValue = value; }
    void SetMenuEnabled(TMenuCommand item, bool enabled) override { MenuEnabled[item] = enabled; }
    void SetPanelVisible(TPlayPanel panel, bool visible) override { PanelVisible[panel] = visible; }
    bool PauseButtonPressed() const override { return PausePressed; }
    void SetPauseButtonPressed(bool pressed) override { PausePressed = pressed; }
    void SetPauseButtonEnabled(bool enabled) override { PauseEnabled = enabled; }
    void SetGameClockEnabled(bool on) override { ClockOn = on; }
    bool SoundOn() const override { return Sound; }
    void PlayTrainerSound(std::u16string_view name) override
    {
        // The Sound switch is not consulted here; the engine must ask SoundOn first, and a sound
        // recorded while it is off reveals that it did not.
        Calls.push_back("PlayTrainerSound");
        Sounds.emplace_back(name);
    }
    void InitializeAndShow(std::u16string_view text, std::u16string_view caption, int kind) override
    {
        Calls.push_back("InitializeAndShow");
        // Texts are copied because a view may not outlive the call. ClockOn is stored as it stands
        // at this moment, which lets a test see whether the clock was stopped before the message.
        Messages.push_back({std::u16string(text), std::u16string(caption), kind, ClockOn});
    }
    void CloseMainWindow() override { Closed = true; }

    // Clicks the latching pause button as the window does: toggle, then handler.
    template <class TEngine>
    void ClickPause(TEngine& engine)
    {
        // The toggle comes first so that PauseButtonPressed already reports the new state when the
        // handler runs. PauseEnabled is not checked, so the click goes through even while the
        // button is disabled.
        PausePressed = !PausePressed;
        engine.SpeedButton1Click();
    }
};

}  // namespace trainer::testing
