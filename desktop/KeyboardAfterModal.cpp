#include "desktop/KeyboardAfterModal.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

namespace desktop {

namespace {

// Watches its window, which is also its parent.
class TKeyboardAfterModal final : public QObject {
public:
    explicit TKeyboardAfterModal(QWidget& window)
        : QObject(&window)
        , FWindow(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // After the dialog has gone, not while it is being hidden.
        if (watched == &FWindow && event->type() == QEvent::WindowUnblocked)
            QMetaObject::invokeMethod(
                this, [this] { Activate(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void Activate()
    {
        if (FWindow.isVisible() && !FWindow.isMinimized() && QGuiApplication::modalWindow() == nullptr
            && !FWindow.isActiveWindow())
            FWindow.activateWindow();
    }

    QWidget& FWindow;
};

}  // namespace

void KeepKeyboardAfterModal(QWidget& window)
{
    // Owned by the window, as its child.
    new TKeyboardAfterModal(window);
}

}  // namespace desktop
