#pragma once
// Small readers of QImage pixels for the drawing tests, and a wait for a
// widget to be shown.

#include "common/Exposed.h"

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

using tests::ShowAndWaitExposed;

}  // namespace ui::test
