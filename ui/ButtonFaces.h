#pragma once
// The pictures of the buttons, the lights and the counter backgrounds, drawn
// at start-up in the colours of the desktop scheme instead of being shipped.

#include <QColor>
#include <QImage>

namespace ui {

// A capsule (or, when square, a circle) on white: a black outline, a
// five-pixel ring that is light at the upper left and dark at the lower right
// when raised (the reverse when sunken), and an inner area of faceColor with
// its own black outline. Everything outside the outline is pure white, the
// mask colour of the lists the faces go into.
QImage MakeButtonFace(int width, int height, bool raised, const QColor& faceColor);

}  // namespace ui
