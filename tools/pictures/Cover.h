#pragma once
// The cover of the play area: a pale drawing of school drawing tools on white
// inside a thin dark frame.

#include <QImage>

namespace pictures {

// 617 x 497, 24 bits per pixel.
QImage MakeCover();

}  // namespace pictures
