#include "courseware/Playback.h"

#include "platform/PlaybackDevice.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>
#include <limits>

namespace courseware {

// The products of a glide are formed in long double so that, for screen
// distances, they are exact and truncate the same way on every run.
static_assert(std::numeric_limits<long double>::digits >= 64, "a glide needs 64 bits of mantissa");

namespace {

int Offset(int base, std::int64_t steps, double unit)
{
    const long double product = static_cast<long double>(steps) * static_cast<long double>(unit);
    return static_cast<int>(base + static_cast<std::int64_t>(std::trunc(product)));
}

void SendMouse(QWidget& control, QEvent::Type type, Qt::MouseButtons buttonsAfter)
{
    const QPoint global = platform::PlaybackDevice().CursorPos();
    const QPoint client = control.mapFromGlobal(global);
    // Each coordinate travels as a 16-bit two's-complement number.
    const QPointF carried(static_cast<qint16>(client.x()), static_cast<qint16>(client.y()));
    QMouseEvent event(type, carried, QPointF(global), Qt::LeftButton, buttonsAfter, Qt::NoModifier);
    QCoreApplication::sendEvent(&control, &event);
}

}  // namespace

void MoveCursorTo(int x, int y, std::uint32_t sleepPerPixel)
{
    platform::IPlaybackDevice& device = platform::PlaybackDevice();
    const QPoint from = device.CursorPos();
    // In 64 bits, so a far target cannot wrap into a negative square.
    const std::int64_t dx = static_cast<std::int64_t>(from.x()) - x;
    const std::int64_t dy = static_cast<std::int64_t>(from.y()) - y;
    const std::int64_t s = dx * dx + dy * dy;
    if (s == 0)
        return;
    const double d = std::sqrt(static_cast<double>(s));
    const double ux = static_cast<double>(dx) / d;
    const double uy = static_cast<double>(dy) / d;
    // The step for n lies about n pixels from the target; there is no step for
    // n = 0, so a straight horizontal or vertical glide stops one pixel short.
    for (auto n = static_cast<std::int64_t>(d); n > 0; --n) {
        device.SetCursorPos(QPoint(Offset(x, n, ux), Offset(y, n, uy)));
        device.Sleep(sleepPerPixel);
        if (device.StopRequested())
            return;
    }
}

void MoveCursorToControl(const QWidget& control)
{
    platform::PlaybackDevice().BringIntoView(control, control.rect());
    const QPoint origin = control.mapToGlobal(QPoint(0, 0));
    MoveCursorTo(origin.x() + control.width() / 2, origin.y() + control.height() / 2, ControlSleepPerPixel);
}

void SendMouseDown(QWidget& control)
{
    SendMouse(control, QEvent::MouseButtonPress, Qt::LeftButton);
}

void SendMouseUp(QWidget& control)
{
    SendMouse(control, QEvent::MouseButtonRelease, Qt::NoButton);
}

}  // namespace courseware
