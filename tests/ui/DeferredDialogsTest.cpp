// The help and message dialogs are made after the main window's first paint,
// or at once when the pupil asks for one before it; so is the keyboard
// picture, which the level choice does not show.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <functional>
#include <memory>

#include "courseware/DocSet.h"
#include "trainer/Content.h"
#include "ui/HelpDialog.h"
#include "ui/KeyboardPicture.h"
#include "ui/MainWindow.h"
#include "ui/MessageDialog.h"
#include "ui/TrainerColors.h"
#include "widgets/FaceButton.h"

namespace ui {
namespace {

TScreenInfo GoodScreen()
{
    return {24, 1024, 768};
}

// Counts the paint events a widget receives.
class TPaintCounter : public QObject {
public:
    // Raised before the widget handles the event, so it already reads 1 while the first paint is
    // being carried out.
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        // False lets the event go on to the widget; true would swallow the paint.
        return false;
    }
};

// Keeps the event loop turning until `done` holds or 20 seconds have passed. The condition is
// asked once more at the end, so one met in the last pass still counts, and a timeout gives false.
bool WaitUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

class DeferredDialogsTest : public ::testing::Test {
protected:
    // The callback handed to DeferDialogs only runs when the form decides to make its dialogs. It
    // notes the paint count first, then makes the help dialog and the message dialog and gives
    // each to the form, so the tests can tell when and how often it ran.
    DeferredDialogsTest()
    {
        Rnd.SeedFixed();
        Form = std::make_unique<TForm1>(Rnd, GoodScreen, [](const QString&, const QString&) {});
        Form->installEventFilter(&Counter);
        Form->DeferDialogs([this] {
            ++Made;
            PaintsBeforeMaking = Counter.Paints;
            Help = std::make_unique<TForm7>(Form.get());
            Form->SetHelpDialog(Help.get());
            Message = std::make_unique<TForm8>(Form.get());
            Form->SetMessageDialog(Message.get());
        });
    }

    // Closes the modal dialog `which()` with its button once it is up, and
    // notes its title.
    void CloseWhenShown(const std::function<QDialog*()>& which, const std::function<void()>& click)
    {
        // A modal dialog holds the caller until it closes, so a timer has to press the button from
        // inside the dialog's own event loop. `which` is asked at each tick because the dialog may
        // not exist yet when this is set up.
        auto* timer = new QTimer(Form.get());
        QObject::connect(timer, &QTimer::timeout, [this, timer, which, click] {
            QDialog* dialog = which();
            if (dialog != nullptr && QApplication::activeModalWidget() == dialog) {
                ShownTitle = dialog->windowTitle();
                timer->stop();
                click();
            }
        });
        timer->start(5);
    }

    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void ShowAndWaitForTheTurnAfterThePaint()
    {
        Form->show();
        ASSERT_TRUE(WaitUntil([this] { return Counter.Paints > 0; }));
        // The turn of the loop after the paint has run once this posted call runs.
        bool turned = false;
        QMetaObject::invokeMethod(
            Form.get(), [&turned] { turned = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(WaitUntil([&turned] { return turned; }));
    }

    trainer::TRNDGen Rnd;
    TPaintCounter Counter;
    // Declared after Counter and before the dialogs: members are destroyed in reverse order, so
    // the dialogs go first and the event filter outlives the form.
    std::unique_ptr<TForm1> Form;
    std::unique_ptr<TForm7> Help;
    std::unique_ptr<TForm8> Message;
    int Made = 0;
    // -1 until the dialogs are made, 0 if they were made before any paint, above 0 if after one.
    int PaintsBeforeMaking = -1;
    QString ShownTitle;
};

TEST_F(DeferredDialogsTest, TheDialogsAreMadeOnceAfterTheFirstPaintNotBefore)
{
    QApplication::processEvents();
    EXPECT_EQ(Made, 0) << "a window not yet shown and painted has no dialogs";
    EXPECT_EQ(Form->HelpDialog(), nullptr);
    EXPECT_EQ(Form->MessageDialog(), nullptr);

    ShowAndWaitForTheTurnAfterThePaint();
    EXPECT_EQ(Made, 1);
    EXPECT_GT(PaintsBeforeMaking, 0) << "made after the window's first paint";
    EXPECT_EQ(Form->HelpDialog(), Help.get());
    EXPECT_EQ(Form->MessageDialog(), Message.get());
    EXPECT_EQ(Help->Button()->ImageList(), &Form->DrawnButtons());
    EXPECT_FALSE(Help->isVisible());
    EXPECT_FALSE(Message->isVisible());

    Form->update();
    // Waits past the paint that led to the dialogs: if they were made at count 1, this needs a
    // third paint, since 2 is not above 1 + 1.
    ASSERT_TRUE(WaitUntil([this] { return Counter.Paints > PaintsBeforeMaking + 1; }));
    QApplication::processEvents();
    EXPECT_EQ(Made, 1) << "later paints make nothing again";
}

TEST_F(DeferredDialogsTest, HelpAskedForBeforeTheFirstPaintIsMadeAtOnceAndShown)
{
    // The F1 command, before the loop has turned once.
    CloseWhenShown([this] { return Help.get(); }, [this] { Help->Button()->Click(); });
    QAction* f1 = Form->findChild<QAction*>(QStringLiteral("N2"));
    ASSERT_NE(f1, nullptr);
    ASSERT_EQ(f1->shortcut(), QKeySequence(Qt::Key_F1));
    // Returns only when the dialog has closed, so CloseWhenShown has to be set up before it.
    f1->trigger();
    EXPECT_EQ(Made, 1);
    // The form has not been shown, so 0 proves that the request itself made the dialogs.
    EXPECT_EQ(PaintsBeforeMaking, 0);
    EXPECT_EQ(ShownTitle, QStringLiteral("Справочная информация"));
    EXPECT_EQ(Help->Docs().SelIndex(), 0);

    ShowAndWaitForTheTurnAfterThePaint();
    EXPECT_EQ(Made, 1) << "the first paint makes no second pair";
    EXPECT_EQ(Form->HelpDialog(), Help.get());
}

TEST_F(DeferredDialogsTest, AVerdictBeforeTheFirstPaintMakesTheDialogsAtOnce)
{
    // Looks the message dialog up late: Message is still null here and is filled by the callback
    // during InitializeAndShow.
    CloseWhenShown([this] { return Message.get(); }, [this] { Message->Button()->Click(); });
    Form->InitializeAndShow(u"Текст", u"Вердикт", 64);
    EXPECT_EQ(Made, 1);
    EXPECT_EQ(ShownTitle, QStringLiteral("Вердикт"));
    EXPECT_EQ(Form->HelpDialog(), Help.get()) << "the help dialog is made with it, first";
}

TEST_F(DeferredDialogsTest, TheKeyboardPictureIsBuiltOnTheTurnAfterTheFirstPaint)
{
    QApplication::processEvents();
    EXPECT_TRUE(Form->KeyboardPicture().KeyboardView().isNull()) << "built before the window is painted";

    ShowAndWaitForTheTurnAfterThePaint();
    // A second picture, built directly and without a form, gives the expected image for a
    // comparison of the whole view.
    TKeyboardPicture reference(nullptr);
    reference.BuildKeyboardPicture();
    EXPECT_EQ(Form->KeyboardPicture().KeyboardView(), reference.KeyboardView());
}

TEST_F(DeferredDialogsTest, AGameStartedBeforeTheFirstPaintShowsItsKeyboardWithTheDisc)
{
    // Starts the game on a form that was never shown, so no paint can have built the keyboard; the
    // view must exist as soon as this returns.
    Form->Button6Click();
    const QImage& view = Form->KeyboardPicture().KeyboardView();
    ASSERT_FALSE(view.isNull());
    // The key follows the game's own cursor character, so the test holds whatever text the game
    // picked. The pixel probed lies one column inside the key's left edge, 19 rows down.
    const auto& key = trainer::KeyEntry(trainer::FindKeyByLetter(Form->Game().CursorChar()));
    EXPECT_EQ(view.pixel(key.KeyX + 1, key.KeyY + 19), ColorFromTColor(key.FingerColor).rgb());
}

}  // namespace
}  // namespace ui
