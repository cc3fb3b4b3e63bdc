/*
 * This filter swallows keyboard, mouse and other input aimed at one window while the device waits.
 * An event must be input, come during a wait and belong to the window to be held; then Escape
 * becomes a stop request, and mouse events for the stop button are let through to it. Returning
 * true ends an event's delivery, false lets it go on.
 */
#include "player/InputGuard.h"

#include "player/PlayerDevice.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace player {

namespace {

bool IsMouse(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return true;
    default: return false;
    }
}

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return IsMouse(type);
    }
}

bool IsEscape(const QEvent* event)
{
    // Qt sends ShortcutOverride before KeyPress, so one Escape may ask for a stop twice, which
    // does no harm as RequestStop only sets a flag and quits loops.
    return (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
           && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

}  // namespace

TInputGuard::TInputGuard(QWidget& window, TPlayerDevice& device)
    : FWindow(window)
    , FDevice(device)
{}

bool TInputGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (!IsInput(event->type()) || !FDevice.Waiting() || !InWindow(watched))
        return false;
    if (IsEscape(event)) {
        FDevice.RequestStop();
        return true;
    }
    return !ReachesStopButton(watched, event);
}

bool TInputGuard::InWindow(const QObject* watched) const
{
    // A dialog is its own window even when this one is its parent, so its input passes.
    if (const auto* widget = qobject_cast<const QWidget*>(watched))
        return widget->window() == &FWindow;
    if (const auto* window = qobject_cast<const QWindow*>(watched))
        return window == FWindow.windowHandle();
    // Shortcuts go to the action or shortcut object, which no window holds.
    return true;
}

bool TInputGuard::ReachesStopButton(const QObject* watched, const QEvent* event) const
{
    // The pointer is null once the button is destroyed, and then no mouse event is let through.
    QAbstractButton* stop = FStopButton.data();
    if (stop == nullptr || !stop->isEnabled() || !stop->isVisible() || !IsMouse(event->type()))
        return false;
    if (watched == stop)
        return true;
    // The window passes a mouse event on to the widget under the pointer, or
    // to the stop button itself while it is held down.
    if (qobject_cast<const QWindow*>(watched) == nullptr)
        return false;
    const QPoint global = static_cast<const QMouseEvent*>(event)->globalPosition().toPoint();
    // A release outside a held button must still reach it, or the button would stay down.
    return stop->isDown() || stop->rect().contains(stop->mapFromGlobal(global));
}

}  // namespace player
