#pragma once
// The program's sign: a red book with a compact disc in front of it.

#include <QImage>

namespace pictures {

// size x size with a clear background: the program and window icon (32) and
// the desktop's icons, each drawn at its own size so that it stays sharp.
QImage MakeIcon(int size = 32);

// The sizes of the desktop's icon theme that the program installs.
inline constexpr int DesktopIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// 96 x 96 on pure green (0, 255, 0), the colour the about box leaves out.
QImage MakeEmblem();

}  // namespace pictures
