#pragma once
// Where a program's new top-level window goes when it is first shown.

class QWidget;

namespace desktop {

// Centres Window's frame on the primary screen's available area and gives it
// the keyboard, also where no window manager hands it over. A compositor that
// places windows itself (Wayland) may ignore both.
void PlaceNewWindow(QWidget& window);

}  // namespace desktop
