#include "ui/MainWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>
#include <utility>

#include "desktop/FaultList.h"
#include "desktop/Fonts.h"
#include "desktop/KeyboardAfterModal.h"
#include "desktop/Pictures.h"
#include "desktop/StartupTrace.h"
#include "desktop/SystemColors.h"
#include "desktop/WindowPlacement.h"
#include "sound/TrainerSounds.h"
#include "ui/AboutBox.h"
#include "ui/ButtonFaces.h"
#include "ui/ExerciseField.h"
#include "ui/HelpDialog.h"
#include "ui/KeyTranslation.h"
#include "ui/KeyboardPicture.h"
#include "ui/MessageDialog.h"
#include "widgets/BackPanel.h"
#include "widgets/Controls.h"
#include "widgets/FaceButton.h"
#include "widgets/ImageList.h"
#include "widgets/PaintBox.h"
#include "widgets/SegmentedProgress.h"
#include "widgets/SimpleLabel.h"

namespace ui {

using trainer::TChoiceButton;
using trainer::TMenuCommand;
using trainer::TPlayPanel;
using trainer::TSideLabel;

namespace {

QString FromEngine(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

const QString ScreenCaption = QStringLiteral("Неприемлемый режим экрана");
const QString RestartLine =
    QStringLiteral("Нажмите ОК, чтобы завершить работу, измените параметры экрана и запустите программу заново.");

}  // namespace

TScreenInfo ReadScreen()
{
    TScreenInfo info;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // In the pixels the window is laid out in. With the toolkit's scaling
        // off these are device pixels on X11; a Wayland compositor that scales
        // its output scales the window too, and the screen's geometry is then
        // in its logical pixels (its device pixel ratio says by how much).
        const QSize size = screen->geometry().size();
        info.BitsPerPixel = screen->depth();
        info.Width = size.width();
        info.Height = size.height();
    }
    return info;
}

TForm1::TForm1(trainer::TRNDGen& rnd, TScreenReader screen, TErrorBox errorBox)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , FTrainer(*this, rnd)
    , FReadScreen(screen ? std::move(screen) : TScreenReader(ReadScreen))
    , FErrorBox(errorBox ? std::move(errorBox) : TErrorBox([](const QString& caption, const QString& text) {
        QMessageBox::critical(nullptr, caption, text, QMessageBox::Ok);
    }))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Пальцеход"));
    setFocusPolicy(Qt::StrongFocus);
    // The keys and the menu's shortcut F1 come back after every dialog.
    desktop::KeepKeyboardAfterModal(*this);

    // The total time counts from the window's creation, whatever happens later.
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(1000);
    connect(Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);
    Timer3->start();

    LMDImageList1 = std::make_unique<widgets::TImageList>(QSize(150, 40), QStringLiteral("drawnButtons"));
    ImageList2 = std::make_unique<widgets::TImageList>(QSize(40, 40));

    BuildControls();
    desktop::TraceStartupStep("controls");
    BuildMenu();
    desktop::TraceStartupStep("menu");
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    FSounds = new sound::TTrainerSounds(this);
    FKeyboard = std::make_unique<TKeyboardPicture>(PaintBox2);
    FExerciseField = std::make_unique<TExerciseField>(PaintBox1, *FKeyboard, FTrainer.Game);
    PaintBox1->SetOnPaint([this](QPainter& painter) { FExerciseField->PaintBox1Paint(painter); });
    PaintBox2->SetOnPaint([this](QPainter& painter) { FKeyboard->PaintBox2Paint(painter); });

    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    CheckScreen();
    Label5->SetCaption(FromEngine(trainer::LevelChoiceCaption));
    BuildGeneratedImages();
    desktop::TraceStartupStep("generated images");
    HideChoiceButtons();
    for (widgets::TFaceButton* b : {Button6, Button7, Button8})
        b->show();
}

void TForm1::BuildGeneratedImages()
{
    const TFaceShape button(150, 40);
    LMDImageList1->AddMasked(button.Paint(true, desktop::clBtnFace()), desktop::clWhite);
    LMDImageList1->AddMasked(button.Paint(false, desktop::clBtnShadow()), desktop::clWhite);
    const TFaceShape lightShape(40, 40);
    for (const QColor& light :
         {desktop::clGreen, desktop::clLime, desktop::clOlive, desktop::clYellow, desktop::clMaroon, desktop::clRed})
        ImageList2->AddMasked(lightShape.Paint(true, light), desktop::clWhite);
    const QImage cream = MakeButtonFace(140, 40, false, desktop::clCream);
    for (widgets::TImage* background : {Image4, Image5, Image6, Image7})
        background->SetPicture(cream);

    for (widgets::TFaceButton* b : findChildren<widgets::TFaceButton*>())
        b->SetImageList(LMDImageList1.get());

    // All three lights off.
    Image1->SetPicture(ImageList2->Image(0));
    Image2->SetPicture(ImageList2->Image(2));
    Image3->SetPicture(ImageList2->Image(4));
}

void TForm1::Timer3Timer()
{
    ++FTotalSeconds;
    const QString hint = QStringLiteral("Общее время - %1:%2")
                             .arg(FTotalSeconds / 60, 2, 10, QLatin1Char('0'))
                             .arg(FTotalSeconds % 60, 2, 10, QLatin1Char('0'));
    for (widgets::TImage* light : {Image1, Image2, Image3})
        light->setToolTip(hint);
    // The lights are built after the screen checks, whose messages may stay
    // up for as long as the pupil likes while this clock ticks.
    if (ImageList2->Count() == 0)
        return;

    auto show = [this](widgets::TImage* light, int index) {
        light->SetPicture(ImageList2->Image(index));
        light->repaint();
    };
    switch (FTotalSeconds) {
    case 1: show(Image1, 1); break;
    case 901:
        show(Image1, 0);
        show(Image2, 3);
        break;
    case 1201:
        show(Image2, 2);
        show(Image3, 5);
        break;
    default: break;
    }
}

void TForm1::FormActivate()
{
    if (!FOnActivate || FForm4 == nullptr)
        return;
    // Removed before the splash runs: no later activation, not even one while
    // the splash is open, shows it again.
    FOnActivate = false;
    FForm4->ShowSplash();
    if (!FNoticeCaption.isEmpty()) {
        const QString text =
            FNoticeHeading + QLatin1Char('\n') + desktop::FaultsForMessageBox(FNoticeHeading, FNoticeFaults, screen());
        FErrorBox(std::exchange(FNoticeCaption, {}), text);
    }
    // Keys go to the main window again once the splash has gone, also where
    // no window manager hands the focus back.
    activateWindow();
    // The trace tells when the level choice has been painted where the splash
    // was: what a user, a test or a screenshot waits for.
    FLevelChoicePending = true;
    update();
}

void TForm1::ShowAfterSplash(const QString& caption, const QString& heading, const QStringList& faults)
{
    FNoticeCaption = caption;
    FNoticeHeading = heading;
    FNoticeFaults = faults;
}

void TForm1::N6Click()
{
    if (FForm4 != nullptr)
        FForm4->ShowAbout();
}

void TForm1::CheckScreen()
{
    // Both checks run; a screen that fails both shows both messages. Each also
    // goes to stderr: a screen of too few colours may not show the box's text.
    auto refuse = [this](const QString& reason) {
        std::fprintf(stderr, "paltsekhod: %s\n", qUtf8Printable(reason));
        FErrorBox(ScreenCaption, reason + QLatin1Char('\n') + RestartLine);
        FScreenRejected = true;
    };
    const TScreenInfo screen = FReadScreen();
    if (screen.BitsPerPixel < 16)
        refuse(QStringLiteral("Эта программа использует 16-разрядный цвет (High color)."));
    if (screen.Width < 800 || screen.Height < 600)
        refuse(QStringLiteral("Эта программа использует разрешение экрана 800х600."));
    // The program ends as soon as its message loop takes over.
    if (FScreenRejected)
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void TForm1::N8Click()
{
    const bool on = !N8->isChecked();
    N8->setChecked(on);
    N8->setText(on ? QStringLiteral("Звук включен") : QStringLiteral("Звук выключен"));
}

void TForm1::mnuExitClick()
{
    close();
}

void TForm1::SetMessageDialog(TForm8* dialog)
{
    FForm8 = dialog;
    if (FForm8 != nullptr)
        FForm8->SetImageList(LMDImageList1.get());
}

void TForm1::SetHelpDialog(TForm7* dialog)
{
    FForm7 = dialog;
    if (FForm7 != nullptr)
        FForm7->SetImageList(LMDImageList1.get());
}

void TForm1::DeferDialogs(std::function<void()> make)
{
    FMakeDialogs = std::move(make);
}

void TForm1::MakeDeferredDialogs()
{
    // Moved out first: a dialog's creation may run the loop (a message about
    // its stored form), and the maker must not run a second time inside it.
    if (std::function<void()> make = std::exchange(FMakeDialogs, {}))
        make();
}

void TForm1::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    if (!FPainted) {
        FPainted = true;
        desktop::TraceStartupStep("first paint begins");
        QMetaObject::invokeMethod(
            this, [] { desktop::TraceStartupStep("first paint done"); }, Qt::QueuedConnection);
        // The level choice shows no keyboard: its picture, with the font of
        // its letters, costs the first frame nothing.
        QMetaObject::invokeMethod(
            this,
            [this] {
                FKeyboard->BuildUnlessBuilt();
                desktop::TraceStartupStep("keyboard picture");
            },
            Qt::QueuedConnection);
    }
    if (std::exchange(FLevelChoicePending, false))
        QMetaObject::invokeMethod(
            this, [] { desktop::TraceStartupStep("level choice shown"); }, Qt::QueuedConnection);
    // The dialogs cost the first frame nothing: made once it is painted.
    if (FMakeDialogs)
        QMetaObject::invokeMethod(this, &TForm1::MakeDeferredDialogs, Qt::QueuedConnection);
}

void TForm1::N2Click()
{
    MakeDeferredDialogs();
    if (FForm7 != nullptr)
        FForm7->ShowDocument(QStringLiteral("Справочная информация"), 0);
}

void TForm1::N9Click()
{
    MakeDeferredDialogs();
    if (FForm7 != nullptr)
        FForm7->ShowDocument(QStringLiteral("Методические указания"), 1);
}

void TForm1::SetAboutBox(TForm4* box)
{
    FForm4 = box;
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The splash is modal: it runs after the activation has been handled, not
    // inside it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && FOnActivate && FForm4 != nullptr)
        QMetaObject::invokeMethod(this, &TForm1::FormActivate, Qt::QueuedConnection);
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // Everything a key changes (the field, the keyboard's disc, the counters)
    // reaches the screen together, in one paint when the key is handled.
    const widgets::TScreenFrame frame;
    FTrainer.FormKeyDown(VirtualKeyFromEvent(*event));
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!FCentred) {
        FCentred = true;
        // Taking the focus here makes the first activation come in any case.
        desktop::PlaceNewWindow(*this);
    }
}

widgets::TFaceButton* TForm1::ChoiceButton(TChoiceButton button) const
{
    switch (button) {
    case TChoiceButton::Yes: return Button2;
    case TChoiceButton::No: return Button3;
    case TChoiceButton::Level1: return Button6;
    case TChoiceButton::Level2: return Button7;
    case TChoiceButton::Level3: return Button8;
    }
    return nullptr;
}

widgets::TSimpleLabel* TForm1::SideLabel(TSideLabel label) const
{
    switch (label) {
    case TSideLabel::Mode: return Label5;
    case TSideLabel::Time: return LMDSimpleLabel1;
    case TSideLabel::Letters: return LMDSimpleLabel2;
    case TSideLabel::Speed: return LMDSimpleLabel3;
    case TSideLabel::Errors: return LMDSimpleLabel4;
    }
    return nullptr;
}

void TForm1::RecreateExerciseView()
{
    FExerciseField->RecreateExerciseView();
}

void TForm1::DrawExerciseLines()
{
    FExerciseField->DrawExerciseLines();
    LMDProgress1->SetMaxValue(FTrainer.Game.ExerciseLength);
    LMDProgress1->SetUserValue(0);
}

void TForm1::MarkNextLetter()
{
    FExerciseField->MarkNextLetter();
}
void TForm1::DrawTypedLetter()
{
    FExerciseField->DrawTypedLetter();
}
void TForm1::RepaintExerciseField()
{
    // Qt leaves a child that paints opaquely out of its parent's repaint, so
    // the paint box that shows the field's picture is repainted itself.
    Panel3->repaint();
    PaintBox1->repaint();
}

void TForm1::HideChoiceButtons()
{
    for (widgets::TFaceButton* b : {Button2, Button3, Button6, Button7, Button8})
        b->hide();
}

void TForm1::ShowChoiceButton(TChoiceButton button)
{
    ChoiceButton(button)->show();
}

bool TForm1::ChoiceButtonVisible(TChoiceButton button) const
{
    // Hidden by the program, not merely because the window is not shown yet.
    return !ChoiceButton(button)->isHidden();
}

void TForm1::ShowStatistics()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Label6, Label7, LMDSimpleLabel2, LMDSimpleLabel3,
                                                      LMDSimpleLabel4, Image5, Image6, Image7})
        w->show();
    Image8->hide();
}

void TForm1::HideStatistics()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Label6, Label7, LMDSimpleLabel2, LMDSimpleLabel3,
                                                      LMDSimpleLabel4, Image5, Image6, Image7})
        w->hide();
    LMDMMButton1->SetDown(false);
    LMDMMButton1->setEnabled(false);
    Image8->show();
}

void TForm1::SetLabelText(TSideLabel label, std::u16string_view text)
{
    SideLabel(label)->SetCaption(QStringView(text.data(), static_cast<qsizetype>(text.size())));
}

void TForm1::SetProgressValue(int value)
{
    LMDProgress1->SetUserValue(value);
}

void TForm1::SetMenuEnabled(TMenuCommand item, bool enabled)
{
    if (item == TMenuCommand::NewGame)
        mnuNew->setEnabled(enabled);
    else
        N4->menuAction()->setEnabled(enabled);
}

void TForm1::SetPanelVisible(TPlayPanel panel, bool visible)
{
    if (panel == TPlayPanel::Keyboard && visible)
        FKeyboard->BuildUnlessBuilt();
    (panel == TPlayPanel::ExerciseField ? Panel3 : Panel2)->setVisible(visible);
}

bool TForm1::PauseButtonPressed() const
{
    return LMDMMButton1->Down();
}
void TForm1::SetPauseButtonPressed(bool pressed)
{
    LMDMMButton1->SetDown(pressed);
}
void TForm1::SetPauseButtonEnabled(bool enabled)
{
    LMDMMButton1->setEnabled(enabled);
}

void TForm1::SetGameClockEnabled(bool on)
{
    // Switching on a running clock keeps its phase, as a timer's Enabled does.
    if (on && !Timer1->isActive())
        Timer1->start();
    else if (!on)
        Timer1->stop();
}

bool TForm1::SoundOn() const
{
    return N8->isChecked();
}

void TForm1::PlayTrainerSound(std::u16string_view name)
{
    FSounds->Play(name);
}

void TForm1::InitializeAndShow(std::u16string_view text, std::u16string_view caption, int kind)
{
    MakeDeferredDialogs();
    // What the key drew is on the screen before the dialog waits for the pupil.
    widgets::TScreenFrame::Flush();
    if (FForm8 != nullptr)
        FForm8->InitializeAndShow(FromEngine(text), FromEngine(caption), kind);
}

void TForm1::CloseMainWindow()
{
    close();
}

}  // namespace ui
