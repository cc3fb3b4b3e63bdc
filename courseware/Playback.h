#pragma once

#include <cstdint>

class QWidget;

namespace courseware {

// Milliseconds waited per pixel when the pointer glides to a control.
constexpr std::uint32_t ControlSleepPerPixel = 5;

// The wait of a sleep step that would last for ever; such a step waits not at
// all, since nothing could end the wait and the program would hang.
constexpr std::uint32_t EndlessSleep = 0xFFFFFFFFu;

// Glides the pointer from where it stands to (X, Y) in screen pixels, about one
// pixel per step, waiting SleepPerPixel milliseconds after each step. A stop
// request ends the glide after the current step.
void MoveCursorTo(int x, int y, std::uint32_t sleepPerPixel);

// Glides the pointer to the centre of Control's client area.
void MoveCursorToControl(const QWidget& control);

// Hand a left-button press or release at the pointer's position straight to
// Control; its handler has run when the call returns.
void SendMouseDown(QWidget& control);
void SendMouseUp(QWidget& control);

}  // namespace courseware
