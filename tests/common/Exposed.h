#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

namespace tests {

// Shows the widget and waits until the platform has put it on screen, since
// a widget that is not exposed ignores repaint().
inline bool ShowAndWaitExposed(QWidget& widget)
{
    widget.show();
    QElapsedTimer clock;
    clock.start();
    while (widget.windowHandle() == nullptr || !widget.windowHandle()->isExposed()) {
        if (clock.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

}  // namespace tests
