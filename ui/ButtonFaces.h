#pragma once
// The pictures of the buttons, the lights and the counter backgrounds, drawn
// at start-up in the colours of the desktop scheme instead of being shipped.

#include <QColor>
#include <QImage>

#include <cstdint>
#include <vector>

namespace ui {

// Which part of a face of one size each pixel is: the same for a raised and a
// sunken face and for every face colour, so it is worked out once a size.
class TFaceShape {
public:
    TFaceShape(int width, int height);
    // The face of MakeButtonFace in these colours; null for an empty size.
    QImage Paint(bool raised, const QColor& faceColor) const;

private:
    // In the order of the colours Paint gives them.
    enum class TPart : std::uint8_t { Outside, Outline, Face, UpperLeft, LowerRight, Line };

    int FWidth;
    int FHeight;
    std::vector<TPart> FParts;
};

// A capsule (or, when square, a circle) on white: a black outline, a
// five-pixel ring that is light at the upper left and dark at the lower right
// when raised (the reverse when sunken), and an inner area of faceColor with
// its own black outline. Everything outside the outline is pure white, the
// mask colour of the lists the faces go into.
QImage MakeButtonFace(int width, int height, bool raised, const QColor& faceColor);

}  // namespace ui
