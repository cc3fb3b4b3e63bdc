#include "player/PlayerDevice.h"

#include <QCursor>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

namespace player {

namespace {

// A timer takes at most this many milliseconds; a longer wait re-arms it.
constexpr std::int64_t LongestTimer = 1 << 30;

} // namespace

QPoint TPlayerDevice::CursorPos() const
{
    return QCursor::pos();
}

void TPlayerDevice::SetCursorPos(QPoint position)
{
    QCursor::setPos(position);
}

std::int64_t TPlayerDevice::Now() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TPlayerDevice::Sleep(std::uint32_t milliseconds)
{
    if (milliseconds == 0 || FStopRequested)
        return;
    const std::int64_t deadline = Now() + milliseconds;
    const bool wasWaiting = SetWaiting(true);
    for (std::int64_t left = milliseconds; left > 0 && !FStopRequested; left = deadline - Now()) {
        QEventLoop loop;
        FWaits.push_back(&loop);
        QTimer::singleShot(std::chrono::milliseconds(std::min(left, LongestTimer)), Qt::PreciseTimer, &loop,
                           &QEventLoop::quit);
        loop.exec();
        FWaits.pop_back();
    }
    SetWaiting(wasWaiting);
}

void TPlayerDevice::RequestStop()
{
    FStopRequested = true;
    for (QEventLoop* loop : FWaits)
        loop->quit();
}

bool TPlayerDevice::SetWaiting(bool waiting)
{
    return std::exchange(FWaiting, waiting);
}

} // namespace player
