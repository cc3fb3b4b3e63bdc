#pragma once
// The about box. At start-up it is the splash: its timer, running from the
// box's creation, fills the bar in tenths and closes the box on the eleventh
// tick. Later the menu shows it with an "ОК" button in place of the bar.

#include <QDialog>

class QPushButton;
class QTimer;

namespace widgets {
class TImage;
class TProgressFill;
class TSimpleLabel;
}  // namespace widgets

namespace ui {

class TForm4 : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 472;
    static constexpr int ClientHeight = 298;
    static constexpr int SplashInterval = 500;

    explicit TForm4(QWidget* parent = nullptr);

    // The splash, modal, as the box was designed. A splash whose time has
    // run out before it could be shown is not shown at all, since nothing
    // would close it.
    void ShowSplash();
    // The about box, modal, until "ОК" is pressed.
    void ShowAbout();

    int SplashTicks() const { return FSplashTicks; }
    QTimer* SplashTimer() const { return Timer1; }
    widgets::TProgressFill* ProgressFill() const { return LMDProgressFill1; }
    QPushButton* OkButton() const { return LMDButton1; }
    widgets::TImage* Emblem() const { return Image1; }
    widgets::TSimpleLabel* TitleLabel() const { return LMDSimpleLabel1; }

public slots:
    void Timer1Timer();
    void LMDButton1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool SplashRunning() const;

    int FSplashTicks = 0;
    widgets::TImage* Image1 = nullptr;
    widgets::TSimpleLabel* LMDSimpleLabel1 = nullptr;
    widgets::TSimpleLabel* LMDSimpleLabel2 = nullptr;
    widgets::TSimpleLabel* LMDSimpleLabel3 = nullptr;
    widgets::TSimpleLabel* LMDSimpleLabel4 = nullptr;
    widgets::TProgressFill* LMDProgressFill1 = nullptr;
    QPushButton* LMDButton1 = nullptr;
    QTimer* Timer1 = nullptr;
};

}  // namespace ui
