#include "desktop/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

#include "desktop/WindowHints.h"

namespace desktop {

void PlaceNewWindow(QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        // QWidget::move places the frame's corner, so the whole frame is centred.
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.activateWindow();
}

namespace {

// Places its dialog at every showing. The widget's show event comes before
// the platform window's, and only the latter comes after the dialog's own
// show handling (a message box sets its size there) and before the mapping.
class TDialogPlacer final : public QObject {
public:
    explicit TDialogPlacer(QWidget& dialog)
        : QObject(&dialog)
        , FDialog(dialog)
    {
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &FDialog) {
            if (event->type() == QEvent::Show)
                WatchPlatformWindow();
            else if (event->type() == QEvent::Move || event->type() == QEvent::WindowActivate)
                CentreForTheRealFrame();
        } else if (watched == FWatched && event->type() == QEvent::Show) {
            Place();
        }
        return false;
    }

private:
    void WatchPlatformWindow()
    {
        QWindow* window = FDialog.windowHandle();
        if (window == FWatched)
            return;
        if (FWatched != nullptr)
            FWatched->removeEventFilter(this);
        FWatched = window;
        if (window != nullptr)
            window->installEventFilter(this);
    }

    void Place()
    {
        const std::optional<QMargins> asked = FrameBeforeMapping(FDialog);
        FFrame = asked.value_or(KnownFrame());
        FGuessed = !asked;
        FDialog.setGeometry(QRect(ClientPlace(FFrame), FDialog.size()));
    }

    // The frame as the platform window knows it from an earlier showing, or
    // else the owner's, drawn by the same manager.
    QMargins KnownFrame() const
    {
        if (const QWindow* own = FDialog.windowHandle(); own != nullptr && !own->frameMargins().isNull())
            return own->frameMargins();
        if (const QWindow* owner = OwnerWindow(); owner != nullptr)
            return owner->frameMargins();
        return {};
    }

    void CentreForTheRealFrame()
    {
        if (!FGuessed || !FDialog.isVisible() || FDialog.windowHandle() == nullptr)
            return;
        const QMargins real = FDialog.windowHandle()->frameMargins();
        if (real.isNull() || real == FFrame)
            return;
        FGuessed = false;
        FFrame = real;
        FDialog.setGeometry(QRect(ClientPlace(FFrame), FDialog.size()));
    }

    const QWindow* OwnerWindow() const
    {
        if (const QWidget* parent = FDialog.parentWidget(); parent != nullptr && parent->window()->isVisible())
            return parent->window()->windowHandle();
        const QWindow* own = FDialog.windowHandle();
        const QWindow* transient = own != nullptr ? own->transientParent() : nullptr;
        return transient != nullptr && transient->isVisible() ? transient : nullptr;
    }

    // Where the client area goes for the frame to stand centred over the
    // owner, as whole integers are halved: towards the owner's top left.
    QPoint ClientPlace(const QMargins& frame) const
    {
        const QSize outer = FDialog.size().grownBy(frame);
        const QWindow* owner = OwnerWindow();
        const QScreen* screen = owner != nullptr ? owner->screen() : FDialog.screen();
        if (screen == nullptr)
            screen = QGuiApplication::primaryScreen();
        const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
        const QRect over = owner != nullptr ? owner->frameGeometry() : available;
        QPoint topLeft(over.x() + (over.width() - outer.width()) / 2, over.y() + (over.height() - outer.height()) / 2);
        if (!available.isEmpty()) {
            // Whole on the screen; where it is larger, its top left is shown.
            topLeft.setX(std::max(std::min(topLeft.x(), available.right() + 1 - outer.width()), available.left()));
            topLeft.setY(std::max(std::min(topLeft.y(), available.bottom() + 1 - outer.height()), available.top()));
        }
        return topLeft + QPoint(frame.left(), frame.top());
    }

    QWidget& FDialog;
    QPointer<QWindow> FWatched;
    QMargins FFrame;
    bool FGuessed = false;
};

}  // namespace

void CentreOverOwnerAtEachShowing(QWidget& dialog)
{
    new TDialogPlacer(dialog);
}

}  // namespace desktop
