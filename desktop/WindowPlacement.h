#pragma once
// Where a program's top-level windows go when they are shown.

class QWidget;

namespace desktop {

// Centres Window's frame on the primary screen's available area and gives it
// the keyboard, also where no window manager hands it over. A compositor that
// places windows itself (Wayland) may ignore both.
void PlaceNewWindow(QWidget& window);

// From now on, each time Dialog is shown, centres its frame over its owner's
// frame (the window it was made for, or the one it is transient for; without
// either, over the screen's available area), whole on that screen. It is
// placed after its own show event (which may still change its size) and
// before it is mapped, with the frame the window manager will give it, so it
// appears where it stays. Where the manager cannot tell the frame
// beforehand, the dialog is centred once more when the real frame is known.
// A compositor that places windows itself (Wayland) ignores the place.
void CentreOverOwnerAtEachShowing(QWidget& dialog);

}  // namespace desktop
