/*
 * Centres a window on the primary screen, if there is one, and then activates it.
 */
#include "desktop/WindowPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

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

}  // namespace desktop
