#pragma once

#include "platform/ServiceScope.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>

class QWidget;

namespace platform {

// The mouse pointer, the sleep and the clock that macro playback drives. The
// program uses the real pointer and a real sleep; tests put in a fake that
// records every move and wait.
class IPlaybackDevice {
public:
    virtual QPoint CursorPos() const = 0;
    virtual void SetCursorPos(QPoint position) = 0;
    // Blocks the calling thread; 0 returns at once.
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    // Milliseconds on a monotonic clock.
    virtual std::int64_t Now() const = 0;
    // Whether the user asked the running play to stop; a play then ends
    // quietly before its next step, and a glide after its current pixel.
    virtual bool StopRequested() const { return false; }
    // A macro is about to run its step Index (0-based), whose text is Step,
    // of the macro at MacroPath: a device that can fail names the step.
    virtual void StepStarting(const QString& /*macroPath*/, int /*index*/, const QString& /*step*/) {}
    // A step is about to point at Area of Widget (in Widget's coordinates): a
    // device whose stage may lie partly out of view brings it into view.
    virtual void BringIntoView(const QWidget& /*widget*/, QRect /*area*/) {}

    // The program's own: the real pointer, sleep and clock.
    static IPlaybackDevice& Program();

protected:
    ~IPlaybackDevice() = default;
};

// Puts another device in place for the lifetime of the scope.
using TPlaybackDeviceScope = TServiceScope<IPlaybackDevice>;

// The device in use: the real one unless a TPlaybackDeviceScope replaced it.
inline IPlaybackDevice& PlaybackDevice()
{
    return TPlaybackDeviceScope::Current();
}

}  // namespace platform
