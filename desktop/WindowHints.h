#pragma once
// Requests to the window manager that the toolkit's window flags cannot make.

class QWidget;

namespace desktop {

// Asks the window manager to frame a top-level window with a plain border:
// no title bar and so no buttons on it, and no command to close, minimise,
// maximise or resize it. Some managers (Openbox among them) put a close
// button on every title bar whatever functions a window allows, so leaving
// the title bar out is the request they all honour. Call it before each
// showing, once the window's own flags are set; off X11 it does nothing.
void RequestBorderWithoutButtons(QWidget& window);

}  // namespace desktop
