#pragma once
// A window that takes the keyboard back when a modal dialog over it closes.

class QWidget;

namespace desktop {

// From now on, whenever a modal dialog that blocked Window has gone, Window
// asks for the keyboard again, unless it is hidden, minimised, still blocked
// or already active. Without a window manager nobody hands the keyboard back
// when a dialog closes: keys would reach the window only under the pointer,
// and never as its menu's shortcuts. A window manager usually gives it back
// itself and may refuse the request; then this changes nothing. Lasts as long
// as Window.
void KeepKeyboardAfterModal(QWidget& window);

}  // namespace desktop
