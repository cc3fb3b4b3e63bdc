#pragma once
// What the desktop lets a program do with the system's mouse pointer.

namespace desktop {

// Whether the program can put the system pointer where it wants. Wayland
// leaves the pointer to the compositor alone; X11 and the off-screen
// platform move it. PALTSEKHOD_DRAWN_POINTER=1 in the environment answers
// no on any platform, so that tests can run the other path on X11.
bool SystemPointerMoves();

}  // namespace desktop
