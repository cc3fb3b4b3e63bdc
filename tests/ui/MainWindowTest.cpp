/*
 * Drives a real TForm1 through its widgets, menu actions and key events, and checks what the user
 * would see while choosing a level, during a game and at the question after it. The fixture seeds
 * the random source, builds the form on an acceptable screen and links the message dialog to it;
 * its helpers look objects up by name and send events that are handled before the call returns.
 * Modal dialogs hold up the call that opened them, so timers answer them from inside their event
 * loops. The screen-check tests build forms of their own, because the checks report during
 * construction.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "sound/TrainerSounds.h"
#include "trainer/Content.h"
#include "ui/MainWindow.h"
#include "ui/MessageDialog.h"
#include "ui/PixelHelpers.h"
#include "widgets/FaceButton.h"
#include "widgets/SegmentedProgress.h"
#include "widgets/SimpleLabel.h"

namespace ui {
namespace {

// Colour bits, width and height, all above the required 16, 800 and 600, so the form starts
// without a complaint.
TScreenInfo GoodScreen()
{
    return {24, 1024, 768};
}

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest()
    {
        // Seeded before the form gets the generator, so that each run meets the same exercises;
        // KeysDriveTheThreeModes depends on the first character.
        Rnd.SeedFixed();
        // Takes the place of the message box for a refused screen, which would otherwise wait for
        // a click.
        Form = std::make_unique<TForm1>(Rnd, GoodScreen, [this](const QString& c, const QString& t) {
            Errors.push_back(c + QLatin1Char('|') + t);
        });
        Dialog = std::make_unique<TForm8>(Form.get());
        Form->SetMessageDialog(Dialog.get());
        Form->show();
    }

    // Name and type must both fit: the search covers all descendants by object name, and a miss is
    // reported with the name.
    template <class T>
    T* Find(const char* name) const
    {
        T* w = Form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // isHidden() tells the widget's own state. isVisible() would also depend on whether its
    // parents are on screen.
    bool Shown(const char* name) const { return !Find<QWidget>(name)->isHidden(); }
    QString Caption(const char* name) const { return Find<widgets::TSimpleLabel>(name)->Caption(); }
    QAction* Action(const char* name) const { return Find<QAction>(name); }

    // A real key event as the window gets it without a native scan code.
    void Key(int qtKey, const QString& text = {})
    {
        // sendEvent() delivers at once, so a test may check the result right after Key() returns.
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(Form.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(Form.get(), &release);
    }
    // The key of the character at the cursor, as the Russian layout gives it.
    void TypeCursorChar()
    {
        const char16_t c = Form->Game().CursorChar();
        // For an upper-case Cyrillic letter the character's code point serves as Qt's key code, as
        // with 0x0419 for Й.
        Key(c == u' ' ? Qt::Key_Space : static_cast<int>(c), QString(QChar(c)));
    }
    void Click(const char* name) { Find<widgets::TFaceButton>(name)->Click(); }

    // Closes every message dialog with Enter as soon as it is shown.
    void AnswerMessagesWithEnter()
    {
        // Typing the last character of an exercise opens a modal dialog and does not return until
        // it is closed. Only something run by the dialog's own event loop can answer it, hence a
        // timer, which the form owns and takes with it.
        auto* timer = new QTimer(Form.get());
        QObject::connect(timer, &QTimer::timeout, [this] {
            if (QApplication::activeModalWidget() == Dialog.get()) {
                // Noted before Enter is sent, so each closed dialog leaves one title, in the order
                // shown.
                Messages.push_back(Dialog->windowTitle());
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(Dialog.get(), &enter);
            }
        });
        timer->start(5);
    }

    trainer::TRNDGen Rnd;
    std::unique_ptr<TForm1> Form;
    // Declared after Form and therefore destroyed before it, while the form it was built with
    // still exists.
    std::unique_ptr<TForm8> Dialog;
    QStringList Errors;
    QStringList Messages;
};

TEST_F(MainWindowTest, StartsInTheLevelChoiceWithAFullBar)
{
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Пальцеход"));
    EXPECT_EQ(Form->centralWidget()->size(), QSize(792, 554));
    EXPECT_EQ(Caption("Label5"), QStringLiteral("Тренировка. Выбери уровень сложности"));
    for (const char* b : {"Button6", "Button7", "Button8"})
        EXPECT_TRUE(Shown(b)) << b;
    for (const char* w : {"Button2", "Button3", "Panel3", "Panel2", "LMDSimpleLabel2", "Label2", "Image5"})
        EXPECT_FALSE(Shown(w)) << w;
    EXPECT_TRUE(Shown("Image8"));
    EXPECT_FALSE(Find<QWidget>("LMDMMButton1")->isEnabled());
    EXPECT_EQ(Find<widgets::TSegmentedProgress>("LMDProgress1")->LitSegments(), 20);
    EXPECT_FALSE(Action("mnuNew")->isEnabled());
    EXPECT_TRUE(Action("N8")->isChecked());
    EXPECT_EQ(Action("N2")->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(Action("N11")->text(), QStringLiteral("Сложность &1"));
    EXPECT_TRUE(Errors.isEmpty());
    // No control takes the keyboard focus away from the window.
    for (QWidget* w : Form->findChildren<QWidget*>()) {
        // Menus are left out because they need the focus for their own keyboard handling.
        if (!qobject_cast<QMenu*>(w) && w->objectName() != QLatin1String("MainMenu1")) {
            EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->objectName().toStdString();
        }
    }
}

TEST_F(MainWindowTest, KeysDriveTheThreeModes)
{
    // Enter, Escape and a letter mean nothing during the level choice: the level buttons must
    // still be there afterwards.
    Key(Qt::Key_Return);
    Key(Qt::Key_Escape);
    Key(0x0419, QStringLiteral("Й"));
    EXPECT_TRUE(Shown("Button6"));

    Key(Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(Caption("Label5"), QStringLiteral("Уровень сложности: 1"));
    EXPECT_FALSE(Shown("Button6"));
    EXPECT_TRUE(Shown("Panel3"));
    EXPECT_TRUE(Shown("Panel2"));
    EXPECT_TRUE(Shown("LMDSimpleLabel3"));
    EXPECT_FALSE(Shown("Image8"));
    EXPECT_TRUE(Action("mnuNew")->isEnabled());
    EXPECT_FALSE(Find<QMenu>("N4")->menuAction()->isEnabled());
    auto* pause = Find<widgets::TFaceButton>("LMDMMButton1");
    EXPECT_TRUE(pause->isEnabled());
    // A new game begins paused, with the button down; the first right character releases it.
    EXPECT_TRUE(pause->Down());
    EXPECT_EQ(pause->FaceIndex(), 1);
    EXPECT_EQ(Find<widgets::TSegmentedProgress>("LMDProgress1")->MaxValue(), 71);

    // The US-layout key of Г types it as well as the Russian one.
    Key(Qt::Key_U, QStringLiteral("u"));
    EXPECT_FALSE(pause->Down());
    // After one right character CharNo is already 2, while the label and the bar show 2 only after
    // the second: they count typed characters, not the cursor's position.
    EXPECT_EQ(Form->Game().CharNo, 2);
    TypeCursorChar();
    EXPECT_EQ(Caption("LMDSimpleLabel2"), QStringLiteral("2"));
    EXPECT_EQ(Find<widgets::TSegmentedProgress>("LMDProgress1")->UserValue(), 2);
    // The key that chose the level before is now just a wrong character and counts as an error.
    Key(Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(Form->Game().ExerciseErrors, 1);

    pause->Click();
    EXPECT_TRUE(pause->Down());
    pause->Click();
    EXPECT_FALSE(pause->Down());

    Action("mnuNew")->trigger();
    EXPECT_EQ(Caption("Label5"), QStringLiteral("Игра окончена. Сыграем еще раз?"));
    EXPECT_TRUE(Shown("Button2"));
    EXPECT_TRUE(Shown("Button3"));
    EXPECT_FALSE(Shown("Panel3"));
    EXPECT_TRUE(Shown("Image8"));
    EXPECT_FALSE(pause->isEnabled());
    EXPECT_FALSE(pause->Down());

    // At the closing question Enter leads back to the level choice; Escape, at the end of this
    // test, closes the window.
    Key(Qt::Key_Return);
    EXPECT_TRUE(Shown("Button7"));
    Click("Button8");
    EXPECT_EQ(Caption("Label5"), QStringLiteral("Уровень сложности: 3"));
    Action("mnuNew")->trigger();
    // Starts level 2 straight from the closing question, without passing through the level choice.
    Action("N21")->trigger();
    EXPECT_EQ(Form->Game().GameLevel, 2);
    Action("mnuNew")->trigger();
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Form->isVisible());
}

// Counts the paint events a widget gets.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Count;
        // False lets the event go on to the widget, so counting does not suppress the painting.
        return false;
    }
};

TEST_F(MainWindowTest, RepaintingTheFieldPaintsThePictureOfTheNewExercise)
{
    // The paint box paints opaquely; a repaint of its panel alone does not
    // reach it, and the screen keeps the finished exercise.
    ASSERT_TRUE(test::ShowAndWaitExposed(*Form));
    Click("Button6");
    // Carries out the paints still pending from the start of the game, so they are not counted
    // below.
    QCoreApplication::processEvents();
    TPaintCounter paints(Find<QWidget>("PaintBox1"));
    Form->RepaintExerciseField();
    // Nothing processes events after the call, so the paint box must have been painted during it.
    EXPECT_GE(paints.Count, 1);
}

// A checkable action flips its own check mark before its handler runs, whereas a call by name
// reaches the handler with the mark unchanged. Both ways must end in exactly one switch: on, off,
// on, off.
TEST_F(MainWindowTest, SoundSwitchTogglesOnceFromTheMenuAndWhenCalledByName)
{
    QAction* n8 = Action("N8");
    // A macro calls a published method by name.
    auto callByName = [this] { ASSERT_TRUE(QMetaObject::invokeMethod(Form.get(), "N8Click")); };
    callByName();
    EXPECT_FALSE(n8->isChecked());
    EXPECT_EQ(n8->text(), QStringLiteral("Звук выключен"));
    n8->trigger();
    EXPECT_TRUE(n8->isChecked());
    EXPECT_EQ(n8->text(), QStringLiteral("Звук включен"));
    callByName();
    EXPECT_FALSE(Form->SoundOn());
}

TEST_F(MainWindowTest, SoundSwitchTogglesCaptionAndCheck)
{
    QAction* n8 = Action("N8");
    // Switched off before the game starts, so that no earlier sound is left in LastPlayed() when
    // it is expected to be empty.
    n8->trigger();
    EXPECT_FALSE(n8->isChecked());
    EXPECT_EQ(n8->text(), QStringLiteral("Звук выключен"));
    EXPECT_FALSE(Form->SoundOn());
    Click("Button6");
    Key(Qt::Key_Shift);
    EXPECT_TRUE(Form->Sounds().LastPlayed().isEmpty());
    n8->trigger();
    EXPECT_TRUE(n8->isChecked());
    EXPECT_EQ(n8->text(), QStringLiteral("Звук включен"));
    TypeCursorChar();
    EXPECT_EQ(Form->Sounds().LastPlayed(), QStringLiteral("Sound1"));
}

TEST_F(MainWindowTest, WholeLevelOneGameShowsFiveVerdictsAndTheVictory)
{
    // Has to come before the typing, or the first verdict would block the test for good.
    AnswerMessagesWithEnter();
    Click("Button6");
    // The exercise number passes 5 when the level is finished; the limit of ten messages ends the
    // loop if it never does.
    while (Form->Game().ExerciseNo <= 5 && Messages.size() < 10)
        TypeCursorChar();
    // Five verdicts and the victory. The assertion also protects the indexed reads that follow.
    ASSERT_EQ(Messages.size(), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Messages[i], QStringLiteral("Конец упражнения"));
    EXPECT_EQ(Messages[5], QStringLiteral("Победа!"));
    EXPECT_TRUE(Dialog->Label()->Caption().startsWith(QStringLiteral("Поздравляем с успехом!\nВаши очки: ")));
    EXPECT_TRUE(Shown("Button2"));
    EXPECT_EQ(Form->Sounds().LastPlayed(), QStringLiteral("Sound3"));
}

// One screen and the complaints it must cause; an empty list means that the screen is accepted.
struct TScreenCase {
    const char* Name;
    TScreenInfo Screen;
    QStringList Expected;  // the start of each message text, in order
};

class ScreenCheckTest : public ::testing::TestWithParam<TScreenCase> {};

TEST_P(ScreenCheckTest, RefusesPoorScreensWithTheirMessages)
{
    trainer::TRNDGen rnd;
    rnd.SeedFixed();
    QStringList shown;
    const TScreenInfo screen = GetParam().Screen;
    // The checks run in the constructor, so the list is complete as soon as the form exists.
    TForm1 form(
        rnd, [screen] { return screen; },
        [&shown](const QString& caption, const QString& text) {
            EXPECT_EQ(caption, QStringLiteral("Неприемлемый режим экрана"));
            EXPECT_TRUE(text.endsWith(QStringLiteral(
                "\nНажмите ОК, чтобы завершить работу, измените параметры экрана и запустите программу заново.")));
            // Only the first line differs between the messages; the shared ending was checked just
            // above.
            shown.push_back(text.section(QLatin1Char('\n'), 0, 0));
        });
    EXPECT_EQ(shown, GetParam().Expected);
    EXPECT_EQ(form.ScreenRejected(), !GetParam().Expected.isEmpty());
    // The steps after the checks still run.
    EXPECT_FALSE(form.findChild<QWidget*>(QStringLiteral("Button6"))->isHidden());
    // Drops whatever the form posted to the application object, so that it cannot act on the event
    // loop of a later test.
    QCoreApplication::removePostedEvents(QCoreApplication::instance());
}

// A refused screen's message box is the real one and stays up for seconds
// while the total-time clock ticks under it.
class RefusedScreenTest : public ::testing::TestWithParam<TScreenCase> {};

// No callback is passed here, so the form opens its own message box and the constructor waits
// until the timer clicks OK.
TEST_P(RefusedScreenTest, MessageStaysUpWhileTheClockTicks)
{
    trainer::TRNDGen rnd;
    rnd.SeedFixed();
    QStringList shown;
    QTimer pressOk;
    // Long enough for a clock of whole seconds to tick under the open box; expecting at least 2
    // leaves a second to spare.
    pressOk.setInterval(3000);
    QObject::connect(&pressOk, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown.push_back(box->text().section(QLatin1Char('\n'), 0, 0));
            box->button(QMessageBox::Ok)->click();
        }
    });
    pressOk.start();
    const TScreenInfo screen = GetParam().Screen;
    TForm1 form(rnd, [screen] { return screen; });
    EXPECT_EQ(shown, GetParam().Expected);
    EXPECT_GE(form.TotalSeconds(), 2);
    EXPECT_TRUE(form.ScreenRejected());
    QCoreApplication::removePostedEvents(QCoreApplication::instance());
}

const QString ColourText = QStringLiteral("Эта программа использует 16-разрядный цвет (High color).");
const QString SizeText = QStringLiteral("Эта программа использует разрешение экрана 800х600.");

// Tests the limits from both sides: exactly 16 bits and 800x600 pass, while 799 or 599 is one
// pixel short. When both checks fail, both messages come, colour first.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenCheckTest,
                         ::testing::Values(TScreenCase{"SixteenBitsAndExactly800x600Pass", {16, 800, 600}, {}},
                                           TScreenCase{"EightBitsFail", {8, 1024, 768}, {ColourText}},
                                           TScreenCase{"NarrowFails", {32, 799, 600}, {SizeText}},
                                           TScreenCase{"LowFails", {32, 800, 599}, {SizeText}},
                                           TScreenCase{"BothFailColourFirst", {8, 640, 480}, {ColourText, SizeText}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// One fault per case, so each form shows a single box and waits about three seconds.
INSTANTIATE_TEST_SUITE_P(Screens, RefusedScreenTest,
                         ::testing::Values(TScreenCase{"TooFewColours", {8, 1024, 768}, {ColourText}},
                                           TScreenCase{"TooSmall", {24, 799, 600}, {SizeText}}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace ui
