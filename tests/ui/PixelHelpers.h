#pragma once
// Small readers of QImage pixels for the drawing tests, and a wait for a
// widget to be shown.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace ui::test {

// The smallest rectangle holding every pixel of `area` that matches.
inline QRect BoundsWhere(const QImage& image, const QRect& area, const std::function<bool(int, int)>& match)
{
    QRect bounds;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (match(x, y))
                bounds = bounds.united(QRect(x, y, 1, 1));
    return bounds;
}

inline int CountWhere(const QImage& image, const QRect& area, const std::function<bool(int, int)>& match)
{
    int count = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (match(x, y))
                ++count;
    return count;
}

inline QRect ChangedBounds(const QImage& before, const QImage& after)
{
    return BoundsWhere(after, after.rect(), [&](int x, int y) { return before.pixel(x, y) != after.pixel(x, y); });
}

inline int CountColor(const QImage& image, const QRect& area, QRgb color)
{
    return CountWhere(image, area, [&](int x, int y) { return image.pixel(x, y) == color; });
}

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

}  // namespace ui::test
