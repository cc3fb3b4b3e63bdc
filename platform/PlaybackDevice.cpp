/*
 * Drives the real pointer, sleep and clock through Qt and the standard library.
 */
#include "platform/PlaybackDevice.h"

#include <QCursor>
#include <QThread>

#include <chrono>

namespace platform {

namespace {

class TRealPlaybackDevice final : public IPlaybackDevice {
public:
    QPoint CursorPos() const override { return QCursor::pos(); }
    void SetCursorPos(QPoint position) override { QCursor::setPos(position); }
    void Sleep(std::uint32_t milliseconds) override
    {
        // The sleep blocks the whole thread, so its event loop handles nothing until the time is
        // up.
        if (milliseconds > 0)
            QThread::msleep(milliseconds);
    }
    std::int64_t Now() const override
    {
        using namespace std::chrono;
        // Counts from an arbitrary start, so only differences between two readings mean anything.
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace

IPlaybackDevice& IPlaybackDevice::Program()
{
    static TRealPlaybackDevice program;
    return program;
}

}  // namespace platform
