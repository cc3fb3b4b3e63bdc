#include "player/PlayerDevice.h"

#include "player/DrawnPointer.h"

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
    return FDrawn ? FDrawn->Position() : QCursor::pos();
}

void TPlayerDevice::SetCursorPos(QPoint position)
{
    if (!FDrawn) {
        QCursor::setPos(position);
        return;
    }
    if (FDrawn->MoveTo(position))
        return;
    const QString step = FStep.isEmpty() ? QStringLiteral("Шаг макроса") : FStep;
    if (!FDrawn->WindowShown())
        throw EPointerStep(QStringLiteral("%1 ведёт указатель, а окно скрыто: указатель здесь рисует сама "
                                          "программа, и виден он только над её окном.")
                               .arg(step));
    const QPoint local = FDrawn->mapFromGlobal(position);
    throw EPointerStep(QStringLiteral("%1 ведёт указатель за пределы окна, в точку (%2, %3) окна: указатель здесь "
                                      "рисует сама программа, и виден он только над её окном.")
                           .arg(step)
                           .arg(local.x())
                           .arg(local.y()));
}

void TPlayerDevice::StepStarting(const QString& macroPath, int index, const QString& step)
{
    FStep = QStringLiteral("Шаг %1 (%2) макроса %3").arg(index).arg(step, macroPath);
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
