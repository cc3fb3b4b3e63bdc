#pragma once
// The program's sign: a red book with a compact disc in front of it.

#include <QImage>

namespace pictures {

// 32 x 32 with a clear background: the program and window icon.
QImage MakeIcon();

// 96 x 96 on pure green (0, 255, 0), the colour the about box leaves out.
QImage MakeEmblem();

}  // namespace pictures
