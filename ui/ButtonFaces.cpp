#include "ui/ButtonFaces.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <vector>

#include "desktop/SystemColors.h"

namespace ui {

namespace {

// The pixels of a one-pixel line without its end point, so that the
// segments of a polyline meet without a corner twice.
template <class TPlot>
void WalkLine(QPoint from, QPoint to, TPlot plot)
{
    int x = from.x();
    int y = from.y();
    const int dx = std::abs(to.x() - x);
    const int dy = -std::abs(to.y() - y);
    const int stepX = x < to.x() ? 1 : -1;
    const int stepY = y < to.y() ? 1 : -1;
    int error = dx + dy;
    while (x != to.x() || y != to.y()) {
        plot(x, y);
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

// A rounded rectangle (left, top, right, bottom), right and bottom excluded,
// whose corners are rounded by quarters of an ellipseW x ellipseH ellipse,
// cut down to the rectangle's size where it is larger. Its pixels are those
// whose centres lie in the shape, so the shape comes out symmetric about both
// centre lines whatever its size; being convex, it holds one run of pixels in
// each row, kept as the row's span. Its outline is the pixels of the shape
// that touch the outside.
class TRoundRect {
public:
    TRoundRect(int left, int top, int right, int bottom, int ellipseW, int ellipseH)
        : FTop(top)
        , FBottom(bottom)
    {
        ellipseW = std::min(ellipseW, right - left);
        ellipseH = std::min(ellipseH, bottom - top);
        for (int y = top; y < bottom; ++y) {
            int from = left;
            int to = right;
            if (ellipseW > 0 && ellipseH > 0) {
                while (from < to && !InCorners(left, top, right, bottom, ellipseW, ellipseH, from, y))
                    ++from;
                to = left + right - from;  // symmetric about the vertical centre line
            }
            FSpans.push_back({from, std::max(from, to)});
        }
    }

    bool Contains(int x, int y) const
    {
        if (y < FTop || y >= FBottom)
            return false;
        const TSpan& s = FSpans[static_cast<size_t>(y - FTop)];
        return x >= s.From && x < s.To;
    }

    // A pixel of the shape with a side neighbour outside it, except the
    // corner of a step, whose two outline neighbours already touch each
    // other: leaving it out keeps the outline one pixel thin and still closed
    // to a four-connected fill.
    bool OnOutline(int x, int y) const
    {
        if (!OnBorder(x, y))
            return false;
        const bool left = OnBorder(x - 1, y);
        const bool right = OnBorder(x + 1, y);
        const bool up = OnBorder(x, y - 1);
        const bool down = OnBorder(x, y + 1);
        const int sides = int(left) + int(right) + int(up) + int(down);
        if (sides != 2 || left == right)
            return true;
        // The neighbours form an L; the step's corner is the pixel whose two
        // other sides face the outside.
        const bool outsideH = !Contains(left ? x + 1 : x - 1, y);
        const bool outsideV = !Contains(x, up ? y + 1 : y - 1);
        return !(outsideH && outsideV);
    }

    // Inside the outline: the outline itself and what it holds.
    bool Within(int x, int y) const { return Contains(x, y) && !(OnBorder(x, y) && !OnOutline(x, y)); }

    // The columns [From, To) of row y.
    struct TColumns {
        int From;
        int To;
    };
    TColumns Columns(int y) const
    {
        if (y < FTop || y >= FBottom)
            return {0, 0};
        const TSpan& s = FSpans[static_cast<size_t>(y - FTop)];
        return {s.From, s.To};
    }
    // The columns of row y that lie deep inside: each pixel's eight
    // neighbours are in the shape. Being convex, the shape holds them when it
    // holds both side neighbours in the rows above, at and below.
    TColumns DeepColumns(int y) const
    {
        int from = std::numeric_limits<int>::min();
        int to = std::numeric_limits<int>::max();
        for (int row = y - 1; row <= y + 1; ++row) {
            const TColumns c = Columns(row);
            if (c.From >= c.To)
                return {0, 0};
            from = std::max(from, c.From + 1);
            to = std::min(to, c.To - 1);
        }
        return {from, std::max(from, to)};
    }
    // The columns of row y that have a pixel of the shape among their eight
    // neighbours or are one: outside them, no pixel is in the shape, on its
    // outline or next to it.
    TColumns NearColumns(int y) const
    {
        int from = std::numeric_limits<int>::max();
        int to = std::numeric_limits<int>::min();
        for (int row = y - 1; row <= y + 1; ++row) {
            const TColumns c = Columns(row);
            if (c.From < c.To) {
                from = std::min(from, c.From - 1);
                to = std::max(to, c.To + 1);
            }
        }
        return from < to ? TColumns{from, to} : TColumns{0, 0};
    }

private:
    struct TSpan {
        int From;
        int To;
    };

    // The exact test of the shape near its corners, in half pixels: the
    // shape's sides lie half a pixel outside the outermost pixel centres, and
    // a corner's ellipse has its centre one radius in from both sides.
    static bool InCorners(int left, int top, int right, int bottom, int ellipseW, int ellipseH, int x, int y)
    {
        const std::int64_t dx = std::max({0, 2 * (left - x) - 1 + ellipseW, 2 * (x - right) + 1 + ellipseW});
        const std::int64_t dy = std::max({0, 2 * (top - y) - 1 + ellipseH, 2 * (y - bottom) + 1 + ellipseH});
        const std::int64_t w = ellipseW;
        const std::int64_t h = ellipseH;
        return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
    }

    bool OnBorder(int x, int y) const
    {
        return Contains(x, y)
               && (!Contains(x - 1, y) || !Contains(x + 1, y) || !Contains(x, y - 1) || !Contains(x, y + 1));
    }

    int FTop;
    int FBottom;
    std::vector<TSpan> FSpans;
};

}  // namespace

TFaceShape::TFaceShape(int width, int height)
    : FWidth(std::max(width, 0))
    , FHeight(std::max(height, 0))
    , FParts(static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight))
{
    const int w = FWidth;
    const int h = FHeight;
    if (FParts.empty())
        return;

    // A bent line from below the bottom edge to the right edge splits the ring
    // into an upper-left and a lower-right part. It is steep below its
    // horizontal top, so every row it crosses holds one run of it: left of
    // the run is the upper-left part, right of it the lower-right, and rows
    // above it are upper-left whole.
    const QPoint bend[] = {{h / 2, (6 * h) / 5 - 1}, {h / 4, (3 * h) / 4}, {h / 2, 5}, {w, 5}};
    std::vector<int> lineFrom(static_cast<size_t>(h), w);
    std::vector<int> lineTo(static_cast<size_t>(h), -1);  // the run's last pixel
    for (size_t i = 0; i + 1 < std::size(bend); ++i)
        WalkLine(bend[i], bend[i + 1], [&](int x, int y) {
            if (y < 0 || y >= h || x < 0 || x >= w)
                return;
            lineFrom[static_cast<size_t>(y)] = std::min(lineFrom[static_cast<size_t>(y)], x);
            lineTo[static_cast<size_t>(y)] = std::max(lineTo[static_cast<size_t>(y)], x);
        });

    const TRoundRect outer(0, 0, w - 1, h - 1, h, h);
    const TRoundRect inner(5, 5, w - 6, h - 6, h - 10, h - 10);
    for (int y = 0; y < h; ++y) {
        TPart* row = FParts.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        const int from = lineFrom[static_cast<size_t>(y)];
        const int to = lineTo[static_cast<size_t>(y)];
        auto ring = [&](int x) {
            if (to < 0 || x < from)
                return TPart::UpperLeft;
            if (x > to)
                return TPart::LowerRight;
            return TPart::Line;
        };
        // A pixel not deep inside the inner shape.
        auto classify = [&](int x) {
            if (!outer.Within(x, y))
                return TPart::Outside;
            if (inner.OnOutline(x, y))
                return TPart::Outline;
            if (inner.Within(x, y))
                return TPart::Face;
            if (outer.OnOutline(x, y))
                return TPart::Outline;
            return ring(x);
        };
        // Most pixels are told by their row's columns alone: outside the outer
        // shape, deep inside the inner one, or deep inside the outer one and
        // away from the inner one; only those near an edge are asked in full.
        const auto outside = outer.Columns(y);
        const auto faceDeep = inner.DeepColumns(y);
        const auto ringDeep = outer.DeepColumns(y);
        const auto nearFace = inner.NearColumns(y);
        for (int x = 0; x < w; ++x) {
            if (x < outside.From || x >= outside.To)
                row[x] = TPart::Outside;
            else if (x >= faceDeep.From && x < faceDeep.To)
                row[x] = TPart::Face;
            else if (x >= ringDeep.From && x < ringDeep.To && (x < nearFace.From || x >= nearFace.To))
                row[x] = ring(x);
            else
                row[x] = classify(x);
        }
    }
}

QImage TFaceShape::Paint(bool raised, const QColor& faceColor) const
{
    QImage image(FWidth, FHeight, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const QRgb light = desktop::clBtnFace().rgb();
    const QRgb dark = desktop::clBtnShadow().rgb();
    // In the order of TPart.
    const QRgb colours[] = {desktop::clWhite.rgb(), desktop::clBlack.rgb(), faceColor.rgb(),
                            raised ? light : dark,  raised ? dark : light,  light};
    for (int y = 0; y < FHeight; ++y) {
        const TPart* parts = FParts.data() + static_cast<size_t>(y) * static_cast<size_t>(FWidth);
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < FWidth; ++x)
            row[x] = colours[static_cast<int>(parts[x])];
    }
    return image;
}

QImage MakeButtonFace(int width, int height, bool raised, const QColor& faceColor)
{
    return TFaceShape(width, height).Paint(raised, faceColor);
}

}  // namespace ui
