#include "ui/ButtonFaces.h"

#include <QPainter>

#include <cstdlib>
#include <iterator>
#include <vector>

#include "ui/SystemColors.h"

namespace ui {

namespace {

// A one-pixel line without its end point, so that the segments of a
// polyline meet without drawing a corner twice; pixels off the image are
// skipped.
void DrawLine(QImage& image, QPoint from, QPoint to, QRgb color)
{
    int x = from.x();
    int y = from.y();
    const int dx = std::abs(to.x() - x);
    const int dy = -std::abs(to.y() - y);
    const int stepX = x < to.x() ? 1 : -1;
    const int stepY = y < to.y() ? 1 : -1;
    int error = dx + dy;
    while (x != to.x() || y != to.y()) {
        if (image.rect().contains(x, y))
            image.setPixel(x, y, color);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

// Paints `color` over the four-connected area around `seed` whose pixels
// satisfy `inside`. A four-connected fill cannot slip through the diagonal
// steps of a one-pixel line, so every outline drawn here holds it.
template <class TInside>
void FloodFill(QImage& image, QPoint seed, QRgb color, TInside inside)
{
    if (!image.rect().contains(seed))
        return;
    std::vector<bool> seen(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()), false);
    std::vector<QPoint> pending{seed};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        if (!image.rect().contains(p))
            continue;
        const size_t at = static_cast<size_t>(p.y()) * static_cast<size_t>(image.width()) + static_cast<size_t>(p.x());
        if (seen[at] || !inside(image.pixel(p)))
            continue;
        seen[at] = true;
        image.setPixel(p, color);
        pending.push_back({p.x() + 1, p.y()});
        pending.push_back({p.x() - 1, p.y()});
        pending.push_back({p.x(), p.y() + 1});
        pending.push_back({p.x(), p.y() - 1});
    }
}

// Fills the area of colour `surface` that holds `seed`.
void FillSurface(QImage& image, QPoint seed, QRgb surface, QRgb color)
{
    FloodFill(image, seed, color, [surface](QRgb pixel) { return pixel == surface; });
}

// Fills everything around `seed` up to pixels of colour `border`.
void FillToBorder(QImage& image, QPoint seed, QRgb border, QRgb color)
{
    FloodFill(image, seed, color, [border](QRgb pixel) { return pixel != border; });
}

// The rounded rectangle (left, top, right, bottom) without its right and
// bottom edges, with corner ellipses of ellipseW x ellipseH.
void DrawRoundRect(QPainter& painter, int left, int top, int right, int bottom, int ellipseW, int ellipseH)
{
    // An aliased one-pixel outline of a rectangle of width w covers w + 1
    // columns, hence the one taken off each size.
    painter.drawRoundedRect(QRectF(left, top, right - left - 1, bottom - top - 1), ellipseW / 2.0, ellipseH / 2.0,
                            Qt::AbsoluteSize);
}

}  // namespace

QImage MakeButtonFace(int width, int height, bool raised, const QColor& faceColor)
{
    const QRgb white = clWhite.rgb();
    const QRgb black = clBlack.rgb();
    const QRgb light = clBtnFace().rgb();
    const QRgb dark = clBtnShadow().rgb();
    const int w = width;
    const int h = height;

    QImage face(w, h, QImage::Format_RGB32);
    face.fill(white);

    // A bent line from below the bottom edge to the right edge splits the
    // white into an upper-left part and a lower-right part: the two halves
    // of the ring.
    const QPoint bend[] = {{h / 2, (6 * h) / 5 - 1}, {h / 4, (3 * h) / 4}, {h / 2, 5}, {w, 5}};
    for (size_t i = 0; i + 1 < std::size(bend); ++i)
        DrawLine(face, bend[i], bend[i + 1], light);
    const QPoint upperLeft(0, 0);
    const QPoint lowerRight(w - 1, h - 1);
    FillSurface(face, raised ? upperLeft : lowerRight, white, light);
    FillSurface(face, raised ? lowerRight : upperLeft, white, dark);

    {
        QPainter painter(&face);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(clBlack, 0));
        painter.setBrush(Qt::NoBrush);
        DrawRoundRect(painter, 0, 0, w - 1, h - 1, h, h);
        painter.setBrush(faceColor);
        DrawRoundRect(painter, 5, 5, w - 6, h - 6, h - 10, h - 10);
    }

    // Whatever of the ring lies outside the outline goes back to white.
    for (const QPoint corner : {QPoint(w - 1, h - 1), QPoint(0, h - 1), QPoint(w - 1, 0), QPoint(0, 0)})
        FillToBorder(face, corner, black, white);
    return face;
}

}  // namespace ui
