// A window takes the keyboard back when the modal dialog over it closes, and
// never from a dialog that still blocks it.

#include "desktop/KeyboardAfterModal.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMetaObject>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

bool WaitUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// Returns once every call queued before it has run.
void RunQueuedCalls()
{
    bool ran = false;
    QMetaObject::invokeMethod(
        qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(WaitUntil([&ran] { return ran; }));
}

class KeyboardAfterModalTest : public ::testing::Test {
protected:
    KeyboardAfterModalTest()
    {
        desktop::KeepKeyboardAfterModal(Window);
        Window.resize(200, 100);
        Window.show();
        Window.activateWindow();
    }

    // A modal dialog over the window, shown and holding the keyboard.
    void Open(QDialog& dialog)
    {
        dialog.setModal(true);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(WaitUntil([&dialog] { return dialog.isActiveWindow(); }));
        ASSERT_FALSE(Window.isActiveWindow());
    }

    QWidget Window;
};

TEST_F(KeyboardAfterModalTest, TheWindowHasTheKeyboardAgainOnceTheDialogHasClosed)
{
    ASSERT_TRUE(WaitUntil([this] { return Window.isActiveWindow(); }));
    QDialog dialog(&Window);
    Open(dialog);
    dialog.hide();
    EXPECT_TRUE(WaitUntil([this] { return Window.isActiveWindow(); }));
}

TEST_F(KeyboardAfterModalTest, ADialogOpenedAsTheFirstClosesKeepsTheKeyboard)
{
    ASSERT_TRUE(WaitUntil([this] { return Window.isActiveWindow(); }));
    QDialog first(&Window);
    Open(first);
    QDialog second(&Window);
    // The second opens before the window's turn after the first has come.
    first.hide();
    second.setModal(true);
    second.show();
    second.activateWindow();
    RunQueuedCalls();
    ASSERT_TRUE(WaitUntil([&second] { return second.isActiveWindow(); }));
    RunQueuedCalls();
    EXPECT_TRUE(second.isActiveWindow());
    EXPECT_FALSE(Window.isActiveWindow());
}

}  // namespace
