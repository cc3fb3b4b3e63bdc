#pragma once
// Requests to the window manager that the toolkit's window flags cannot make.

#include <QMargins>

#include <optional>

class QWidget;

namespace desktop {

// Asks the window manager to frame a top-level window with a plain border:
// no title bar and so no buttons on it, and no command to close, minimise,
// maximise or resize it. Some managers (Openbox among them) put a close
// button on every title bar whatever functions a window allows, so leaving
// the title bar out is the request they all honour. Call it before each
// showing, once the window's own flags are set; off X11 it does nothing.
void RequestBorderWithoutButtons(QWidget& window);

// The frame the window manager will put around a top-level window that is
// not mapped yet, asked of the manager itself, so that the window can be
// placed by its outer edges before it appears. No margins where no manager
// runs. Nothing where the manager cannot say (it does not offer the request
// or does not answer it within a moment) and off X11: there the platform
// window's own frame margins are all that is known. Call it once the
// window's flags and hints are set, as the answer depends on them.
std::optional<QMargins> FrameBeforeMapping(QWidget& window);

}  // namespace desktop
