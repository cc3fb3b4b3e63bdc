#pragma once
// The main window: play area with the exercise field and the keyboard picture,
// the side panel with clock, statistics and choice buttons, and the menu. It
// implements the engine's presentation interface and forwards every key,
// command, click and tick to the engine; it holds no game rule itself.

#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

#include "trainer/RNDGen.h"
#include "trainer/Trainer.h"

class QAction;
class QMenu;

namespace sound {
class TTrainerSounds;
}

namespace widgets {
class TBackPanel;
class TFaceButton;
class TImage;
class TImageList;
class TPaintBox;
class TPanel;
class TSegmentedProgress;
class TShape;
class TSimpleLabel;
}  // namespace widgets

namespace ui {

class TExerciseField;
class TForm4;
class TForm7;
class TForm8;
class TKeyboardPicture;

// What the screen checks look at.
struct TScreenInfo {
    int BitsPerPixel = 0;
    int Width = 0;
    int Height = 0;
};

// The primary screen as the program sees it.
TScreenInfo ReadScreen();

class TForm1 : public QMainWindow, public trainer::ITrainerView {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 792;
    static constexpr int ClientHeight = 554;

    using TScreenReader = std::function<TScreenInfo()>;
    using TErrorBox = std::function<void(const QString& caption, const QString& text)>;

    // `screen` and `errorBox` default to the real screen and a message box.
    explicit TForm1(trainer::TRNDGen& rnd, TScreenReader screen = {}, TErrorBox errorBox = {});
    ~TForm1() override;

    trainer::TTrainer& Trainer() { return FTrainer; }
    const trainer::TTrainerGame& Game() const { return FTrainer.Game; }
    TForm8* MessageDialog() const { return FForm8; }
    void SetMessageDialog(TForm8* dialog);
    TForm4* AboutBox() const { return FForm4; }
    void SetAboutBox(TForm4* box);
    TForm7* HelpDialog() const { return FForm7; }
    void SetHelpDialog(TForm7* dialog);
    // `make` creates the help and message dialogs and hands them over with
    // the setters above. It runs once: on the loop's next turn after the
    // window's first paint, or at once if either dialog is asked for before.
    void DeferDialogs(std::function<void()> make);
    void MakeDeferredDialogs();
    // The two button faces ("drawnButtons"), shared with the dialogs.
    const widgets::TImageList& DrawnButtons() const { return *LMDImageList1; }
    // The six lights: green, yellow and red, each off then on.
    const widgets::TImageList& Lights() const { return *ImageList2; }
    int TotalSeconds() const { return FTotalSeconds; }
    QTimer* TotalTimeTimer() const { return Timer3; }
    TKeyboardPicture& KeyboardPicture() { return *FKeyboard; }
    TExerciseField& ExerciseField() { return *FExerciseField; }
    sound::TTrainerSounds& Sounds() { return *FSounds; }
    bool ScreenRejected() const { return FScreenRejected; }
    // A message that waits for the splash to close, shown in the error box:
    // `heading`, then as many of `faults` as the screen holds (a word set
    // refused at start).
    void ShowAfterSplash(const QString& caption, const QString& heading, const QStringList& faults);

    // The presentation interface.
    void RecreateExerciseView() override;
    void DrawExerciseLines() override;
    void MarkNextLetter() override;
    void DrawTypedLetter() override;
    void RepaintExerciseField() override;
    void HideChoiceButtons() override;
    void ShowChoiceButton(trainer::TChoiceButton button) override;
    bool ChoiceButtonVisible(trainer::TChoiceButton button) const override;
    void ShowStatistics() override;
    void HideStatistics() override;
    void SetLabelText(trainer::TSideLabel label, std::u16string_view text) override;
    void SetProgressValue(int value) override;
    void SetMenuEnabled(trainer::TMenuCommand item, bool enabled) override;
    void SetPanelVisible(trainer::TPlayPanel panel, bool visible) override;
    bool PauseButtonPressed() const override;
    void SetPauseButtonPressed(bool pressed) override;
    void SetPauseButtonEnabled(bool enabled) override;
    void SetGameClockEnabled(bool on) override;
    bool SoundOn() const override;
    void PlayTrainerSound(std::u16string_view name) override;
    void InitializeAndShow(std::u16string_view text, std::u16string_view caption, int kind) override;
    void CloseMainWindow() override;

public slots:
    void FormCreate();
    void FormActivate();
    void BuildGeneratedImages();
    void Timer3Timer();
    void N6Click();
    void N8Click();
    void N2Click();
    void N9Click();
    void mnuExitClick();
    void N11Click() { FTrainer.N11Click(); }
    void N21Click() { FTrainer.N21Click(); }
    void N31Click() { FTrainer.N31Click(); }
    void Button6Click() { FTrainer.Button6Click(); }
    void Button7Click() { FTrainer.Button7Click(); }
    void Button8Click() { FTrainer.Button8Click(); }
    void Button2Click() { FTrainer.Button2Click(); }
    void Button3Click() { FTrainer.Button3Click(); }
    void mnuNewClick() { FTrainer.mnuNewClick(); }
    void SpeedButton1Click() { FTrainer.SpeedButton1Click(); }
    void Timer1Timer() { FTrainer.Timer1Timer(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void BuildMenu();
    void CheckScreen();
    widgets::TFaceButton* ChoiceButton(trainer::TChoiceButton button) const;
    widgets::TSimpleLabel* SideLabel(trainer::TSideLabel label) const;

    trainer::TTrainer FTrainer;
    TScreenReader FReadScreen;
    TErrorBox FErrorBox;
    bool FScreenRejected = false;
    bool FCentred = false;
    bool FPainted = false;
    // The next paint is the first with the level choice after the splash.
    bool FLevelChoicePending = false;
    // The OnActivate handler: set until the first activation shows the splash.
    bool FOnActivate = true;
    int FTotalSeconds = 0;
    QString FNoticeCaption;
    QString FNoticeHeading;
    QStringList FNoticeFaults;

    QWidget* FClient = nullptr;
    widgets::TPanel* Panel1 = nullptr;
    widgets::TImage* Image8 = nullptr;
    widgets::TPanel* Panel3 = nullptr;
    widgets::TPaintBox* PaintBox1 = nullptr;
    widgets::TPanel* Panel2 = nullptr;
    widgets::TPaintBox* PaintBox2 = nullptr;
    widgets::TSegmentedProgress* LMDProgress1 = nullptr;
    widgets::TBackPanel* LMDBackPanel1 = nullptr;
    widgets::TShape* Shape1 = nullptr;
    widgets::TImage* Image1 = nullptr;
    widgets::TImage* Image2 = nullptr;
    widgets::TImage* Image3 = nullptr;
    widgets::TImage* Image4 = nullptr;
    widgets::TSimpleLabel* LMDSimpleLabel1 = nullptr;
    widgets::TSimpleLabel* Label1 = nullptr;
    widgets::TFaceButton* LMDMMButton1 = nullptr;
    widgets::TSimpleLabel* Label5 = nullptr;
    widgets::TBackPanel* LMDBackPanel3 = nullptr;
    widgets::TFaceButton* Button6 = nullptr;
    widgets::TFaceButton* Button7 = nullptr;
    widgets::TFaceButton* Button8 = nullptr;
    widgets::TFaceButton* Button2 = nullptr;
    widgets::TFaceButton* Button3 = nullptr;
    widgets::TImage* Image5 = nullptr;
    widgets::TImage* Image6 = nullptr;
    widgets::TImage* Image7 = nullptr;
    widgets::TSimpleLabel* LMDSimpleLabel2 = nullptr;
    widgets::TSimpleLabel* LMDSimpleLabel3 = nullptr;
    widgets::TSimpleLabel* LMDSimpleLabel4 = nullptr;
    widgets::TSimpleLabel* Label2 = nullptr;
    widgets::TSimpleLabel* Label6 = nullptr;
    widgets::TSimpleLabel* Label7 = nullptr;

    QMenu* N1 = nullptr;
    QMenu* N4 = nullptr;
    QAction* N11 = nullptr;
    QAction* N21 = nullptr;
    QAction* N31 = nullptr;
    QAction* mnuNew = nullptr;
    QAction* N8 = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* N3 = nullptr;
    QAction* N9 = nullptr;
    QAction* N2 = nullptr;
    QAction* N6 = nullptr;

    QTimer* Timer1 = nullptr;
    QTimer* Timer3 = nullptr;
    std::unique_ptr<widgets::TImageList> LMDImageList1;
    std::unique_ptr<widgets::TImageList> ImageList2;

    std::unique_ptr<TKeyboardPicture> FKeyboard;
    std::unique_ptr<TExerciseField> FExerciseField;
    sound::TTrainerSounds* FSounds = nullptr;
    TForm8* FForm8 = nullptr;
    TForm4* FForm4 = nullptr;
    TForm7* FForm7 = nullptr;
    std::function<void()> FMakeDialogs;
};

}  // namespace ui
