// The faces are drawn row by row; the way they were first drawn, with a bent
// line, flood fills and a second pass over the corners, is kept here as the
// reference they must match pixel for pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QImage>

#include "desktop/SystemColors.h"
#include "ui/ButtonFaces.h"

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

// A rounded rectangle (left, top, right, bottom), right and bottom excluded,
// whose corners are rounded by quarters of an ellipseW x ellipseH ellipse,
// cut down to the rectangle's size where it is larger. Its pixels are those whose centres lie in the shape, so the shape comes out
// symmetric about both centre lines whatever its size; its outline is the
// pixels of the shape that touch the outside.
class TRoundRect {
public:
    TRoundRect(int left, int top, int right, int bottom, int ellipseW, int ellipseH)
        : FLeft(left)
        , FTop(top)
        , FRight(right)
        , FBottom(bottom)
        , FEllipseW(std::min(ellipseW, right - left))
        , FEllipseH(std::min(ellipseH, bottom - top))
    {}

    bool Contains(int x, int y) const
    {
        if (x < FLeft || x >= FRight || y < FTop || y >= FBottom)
            return false;
        if (FEllipseW <= 0 || FEllipseH <= 0)
            return true;
        // In half pixels, so that the test is exact: the shape's sides lie
        // half a pixel outside the outermost pixel centres, and a corner's
        // ellipse has its centre one radius in from both sides.
        const std::int64_t dx = std::max({0, 2 * (FLeft - x) - 1 + FEllipseW, 2 * (x - FRight) + 1 + FEllipseW});
        const std::int64_t dy = std::max({0, 2 * (FTop - y) - 1 + FEllipseH, 2 * (y - FBottom) + 1 + FEllipseH});
        const std::int64_t w = FEllipseW;
        const std::int64_t h = FEllipseH;
        return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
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

    void Draw(QImage& image, QRgb outline, const std::optional<QRgb>& fill) const
    {
        for (int y = std::max(FTop, 0); y < std::min(FBottom, image.height()); ++y)
            for (int x = std::max(FLeft, 0); x < std::min(FRight, image.width()); ++x) {
                if (OnOutline(x, y))
                    image.setPixel(x, y, outline);
                else if (fill && Contains(x, y) && !Outside(x, y))
                    image.setPixel(x, y, *fill);
            }
    }

private:
    bool OnBorder(int x, int y) const
    {
        return Contains(x, y)
               && (!Contains(x - 1, y) || !Contains(x + 1, y) || !Contains(x, y - 1) || !Contains(x, y + 1));
    }

    // A step corner left out of the outline lies outside it, not inside.
    bool Outside(int x, int y) const { return OnBorder(x, y) && !OnOutline(x, y); }

    int FLeft;
    int FTop;
    int FRight;
    int FBottom;
    int FEllipseW;
    int FEllipseH;
};

QImage FloodFilledFace(int width, int height, bool raised, const QColor& faceColor)
{
    const QRgb white = desktop::clWhite.rgb();
    const QRgb black = desktop::clBlack.rgb();
    const QRgb light = desktop::clBtnFace().rgb();
    const QRgb dark = desktop::clBtnShadow().rgb();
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

    TRoundRect(0, 0, w - 1, h - 1, h, h).Draw(face, black, std::nullopt);
    TRoundRect(5, 5, w - 6, h - 6, h - 10, h - 10).Draw(face, black, faceColor.rgb());

    // Whatever of the ring lies outside the outline goes back to white.
    for (const QPoint corner : {QPoint(w - 1, h - 1), QPoint(0, h - 1), QPoint(w - 1, 0), QPoint(0, 0)})
        FillToBorder(face, corner, black, white);
    return face;
}

// The first pixels where two faces differ, as "x,y", for failure messages.
std::string Differences(const QImage& a, const QImage& b)
{
    std::string text;
    int shown = 0;
    for (int y = 0; y < a.height() && shown < 8; ++y)
        for (int x = 0; x < a.width() && shown < 8; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                text += std::to_string(x) + "," + std::to_string(y) + " ";
                ++shown;
            }
    return text;
}

void ExpectSameFace(const QImage& direct, int width, int height, bool raised, const QColor& faceColor)
{
    const QImage filled = FloodFilledFace(width, height, raised, faceColor);
    ASSERT_EQ(direct.size(), filled.size());
    ASSERT_EQ(direct.format(), filled.format());
    EXPECT_TRUE(direct == filled) << width << "x" << height << (raised ? " raised" : " sunken") << ": "
                                  << Differences(direct, filled);
}

void ExpectSameFace(int width, int height, bool raised, const QColor& faceColor)
{
    ExpectSameFace(MakeButtonFace(width, height, raised, faceColor), width, height, raised, faceColor);
}

// As the window draws them: one shape a size, painted in every relief and
// colour of that size.
TEST(ButtonFaceReferenceTest, EveryFaceTheProgramDrawsMatchesTheFloodFilledOne)
{
    const TFaceShape button(150, 40);
    ExpectSameFace(button.Paint(true, desktop::clBtnFace()), 150, 40, true, desktop::clBtnFace());
    ExpectSameFace(button.Paint(false, desktop::clBtnShadow()), 150, 40, false, desktop::clBtnShadow());
    const TFaceShape lights(40, 40);
    for (const QColor& light :
         {desktop::clGreen, desktop::clLime, desktop::clOlive, desktop::clYellow, desktop::clMaroon, desktop::clRed})
        ExpectSameFace(lights.Paint(true, light), 40, 40, true, light);
    ExpectSameFace(140, 40, false, desktop::clCream);
}

TEST(ButtonFaceReferenceTest, OtherSizesMatchTooOddAndEven)
{
    for (const int h : {16, 21, 24, 33, 40, 47, 64})
        for (const int w : {h, h + 1, h + 7, 2 * h + 3, 150, 201})
            for (const bool raised : {true, false})
                ExpectSameFace(w, h, raised, desktop::clCream);
}

}  // namespace
}  // namespace ui
