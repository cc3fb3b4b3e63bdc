/*
 * A play's steps move the pointer and wait through this device. The pointer is the system's, or a
 * drawn one when FDrawn is set, and only the drawn one can fail a move, with an exception worded
 * from what StepStarting last noted. Sleep waits in nested event loops, so the program stays alive
 * and RequestStop can be called during a wait and end it.
 */
#include "player/PlayerDevice.h"

#include "player/DrawnPointer.h"

#include <QCursor>
#include <QEventLoop>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

namespace player {

namespace {

// A timer takes at most this many milliseconds; a longer wait re-arms it.
constexpr std::int64_t LongestTimer = 1 << 30;

}  // namespace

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
    // MoveTo fails for either of two reasons, so the hidden window is told apart first.
    if (!FDrawn->WindowShown())
        throw EPointerStep(StepFault(QStringLiteral("указатель ведётся, а окно скрыто: указатель здесь рисует сама "
                                                    "программа, и виден он только над её окном.")));
    const QPoint local = FDrawn->mapFromGlobal(position);
    throw EPointerStep(StepFault(QStringLiteral("указатель ведётся за пределы окна, в точку (%1, %2) окна: указатель "
                                                "здесь рисует сама программа, и виден он только над её окном.")
                                     .arg(local.x())
                                     .arg(local.y())));
}

QString TPlayerDevice::StepFault(const QString& what) const
{
    if (FStepIndex < 0)
        return QStringLiteral("Шаг макроса: ") + what;
    if (FStepPlacer)
        return FStepPlacer(FMacroPath, FStepIndex, FStepText, what);
    // Indexes start at 0 and the message counts from 1: index 0 is shown as step 1.
    return QStringLiteral("%1, шаг %2, %3: %4").arg(FMacroPath).arg(FStepIndex + 1).arg(FStepText, what);
}

void TPlayerDevice::BringIntoView(const QWidget& widget, QRect area)
{
    // The stage may lie in a scroll area smaller than itself: the part a step
    // points at is scrolled into view before the pointer goes there.
    for (QWidget* above = widget.parentWidget(); above != nullptr; above = above->parentWidget()) {
        auto* scroll = qobject_cast<QScrollArea*>(above);
        if (scroll == nullptr || scroll->widget() == nullptr)
            continue;
        const QRect inContent(widget.mapTo(scroll->widget(), area.topLeft()), area.size());
        // The margins are half the area plus 8 pixels around its centre: an area 100 wide asks for
        // 58 on each side. Inner scroll areas move first, so mapTo gives outer ones the new place.
        scroll->ensureVisible(inContent.center().x(), inContent.center().y(), inContent.width() / 2 + 8,
                              inContent.height() / 2 + 8);
    }
}

void TPlayerDevice::StepStarting(const QString& macroPath, int index, const QString& step)
{
    FMacroPath = macroPath;
    FStepIndex = index;
    FStepText = step;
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
    // The deadline is fixed once, so re-armed timers add no drift. A wait of 3000000000 ms takes
    // two timers of 1073741824 and one for the rest.
    const std::int64_t deadline = Now() + milliseconds;
    const bool wasWaiting = SetWaiting(true);
    for (std::int64_t left = milliseconds; left > 0 && !FStopRequested; left = deadline - Now()) {
        QEventLoop loop;
        // The loop lives on this stack frame and must leave FWaits before it is destroyed. A Sleep
        // called from within exec pushes and pops above it, so the order holds.
        FWaits.push_back(&loop);
        QTimer::singleShot(std::chrono::milliseconds(std::min(left, LongestTimer)), Qt::PreciseTimer, &loop,
                           &QEventLoop::quit);
        loop.exec();
        FWaits.pop_back();
    }
    // Putting the old value back keeps an outer wait marked as waiting when an inner one ends.
    SetWaiting(wasWaiting);
}

void TPlayerDevice::RequestStop()
{
    // The flag goes up before the loops quit, so no Sleep arms another timer. While it stays set,
    // later calls of Sleep return at once.
    FStopRequested = true;
    for (QEventLoop* loop : FWaits)
        loop->quit();
}

bool TPlayerDevice::SetWaiting(bool waiting)
{
    return std::exchange(FWaiting, waiting);
}

}  // namespace player
