#pragma once
// Turns a key event into the Windows virtual-key code of the US key at the
// same physical place, which is what the engine judges. The place, not the
// active layout, decides: the Russian and the US layout give the same code.

#include <cstdint>

class QKeyEvent;

namespace ui {

// The code for a key event: from its native scan code where the windowing
// system gives one, else by the character of Qt's key: a Latin letter gives
// its US key, a Cyrillic letter, the full stop and the comma the key that
// types them in the Russian layout.
std::uint16_t VirtualKeyFromEvent(const QKeyEvent& event);

// The code of the US key at X key code `keyCode` (evdev + 8), or 0.
std::uint16_t VirtualKeyFromX11KeyCode(std::uint32_t keyCode);

// The code for a Qt key, or 0; `keypad` marks the keys of the number block.
std::uint16_t VirtualKeyFromQtKey(int key, bool keypad);

}  // namespace ui
