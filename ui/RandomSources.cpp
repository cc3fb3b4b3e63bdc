/*
 * Gathers the varying inputs that a trainer::TRNDGen draws on: input events and timer ticks pushed
 * to it as they happen, and a clock count, memory figures and the local time returned on request.
 * The Install methods store the generator in one shared pointer and switch a source on; the Remove
 * methods switch the source off but leave the pointer set. The generator must therefore outlive
 * its installed sources. Mouse and keyboard share a single application-wide event filter.
 */
#include "ui/RandomSources.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <limits>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <sys/sysinfo.h>

#include <QFile>
#endif

namespace ui {

namespace {

// Fixed labels, one per kind of source: the Remove methods ignore the handle they get, so a second
// install of a kind does not make a second source.
constexpr trainer::IRNDPlatform::THandle MouseHookHandle = 1;
constexpr trainer::IRNDPlatform::THandle KeyboardHookHandle = 2;
constexpr trainer::IRNDPlatform::THandle TimerHandle = 3;

// Saturates instead of wrapping: 8 GiB (8589934592) cut to 32 bits would read as 0, here it gives
// 4294967295.
std::uint32_t Clamp32(unsigned long long value)
{
    return static_cast<std::uint32_t>(std::min<unsigned long long>(value, std::numeric_limits<std::uint32_t>::max()));
}

#if defined(Q_OS_LINUX)
// Virtual memory the process uses now, from /proc/self/status, in bytes.
unsigned long long ProcessVirtualSize()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:")) {
            // simplified() turns the tabs and padding into single spaces, so "VmSize: 123456 kB"
            // splits with the number at index 1; times 1024 that is 126418944 bytes.
            const QList<QByteArray> parts = line.simplified().split(' ');
            return parts.size() >= 2 ? parts[1].toULongLong() * 1024 : 0;
        }
    }
    return 0;
}
#endif

bool IsMouseEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel: return true;
    default: return false;
    }
}

bool IsKeyboardEvent(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease;
}

}  // namespace

// The timer is only set up here; ticks begin with InstallTimer and need a running event loop.
TRandomSources::TRandomSources(QObject* parent)
    : QObject(parent)
{
    FTimer.setTimerType(Qt::PreciseTimer);
    FTimer.setInterval(PlatformTimerInterval(RequestedTickInterval));
    connect(&FTimer, &QTimer::timeout, this, [this] {
        ++FTicks;
        if (FRnd != nullptr)
            FRnd->TimerTick();
    });
}

TRandomSources::~TRandomSources()
{
    // The application object may be gone before this one, and then there is nothing left to detach
    // from.
    if (FFilterInstalled && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
}

std::uint64_t TRandomSources::ReadCounter()
{
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

trainer::IRNDPlatform::TMemoryStatus TRandomSources::MemoryStatus()
{
    TMemoryStatus status;
#if defined(Q_OS_LINUX)
    struct sysinfo info {};
    if (sysinfo(&info) == 0) {
        // The counts are in units of mem_unit bytes; a unit of 0 is taken as 1.
        const unsigned long long unit = info.mem_unit ? info.mem_unit : 1;
        status.AvailPhys = Clamp32(static_cast<unsigned long long>(info.freeram) * unit);
        status.AvailPageFile = Clamp32(static_cast<unsigned long long>(info.freeswap) * unit);
    }
    // Address space left to the process: its limit (or the whole 47-bit user
    // space when unlimited) less what it already uses.
    unsigned long long limit = 1ULL << 47;
    struct rlimit as {};
    if (getrlimit(RLIMIT_AS, &as) == 0 && as.rlim_cur != RLIM_INFINITY)
        limit = as.rlim_cur;
    const unsigned long long used = ProcessVirtualSize();
    // The comparison keeps the unsigned subtraction from wrapping when usage reaches the limit.
    // Without a limit, the result is normally the 32-bit maximum.
    status.AvailVirtual = Clamp32(limit > used ? limit - used : 0);
#endif
    return status;
}

trainer::IRNDPlatform::TLocalDateTime TRandomSources::LocalDateTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    TLocalDateTime result;
    // Whole days since 30 December 1899, so 1 January 1900 gives 2; the time becomes a fraction of
    // a day, 18:00 being 0.75.
    result.Days = QDate(1899, 12, 30).daysTo(now.date());
    result.DayFraction = now.time().msecsSinceStartOfDay() / 86400000.0;
    return result;
}

void TRandomSources::YieldTimeSlice()
{
    QThread::yieldCurrentThread();
}

trainer::IRNDPlatform::THandle TRandomSources::InstallMouseHook(trainer::TRNDGen& rnd)
{
    FRnd = &rnd;
    FMouseHook = true;
    UpdateFilter();
    return MouseHookHandle;
}

trainer::IRNDPlatform::THandle TRandomSources::InstallKeyboardHook(trainer::TRNDGen& rnd)
{
    FRnd = &rnd;
    FKeyboardHook = true;
    UpdateFilter();
    return KeyboardHookHandle;
}

trainer::IRNDPlatform::THandle TRandomSources::InstallTimer(trainer::TRNDGen& rnd)
{
    FRnd = &rnd;
    FTimer.start();
    return TimerHandle;
}

void TRandomSources::RemoveMouseHook(THandle)
{
    FMouseHook = false;
    UpdateFilter();
}

void TRandomSources::RemoveKeyboardHook(THandle)
{
    FKeyboardHook = false;
    UpdateFilter();
}

void TRandomSources::RemoveTimer(THandle)
{
    FTimer.stop();
}

// Brings the filter in line with the two hook flags: the first hook installs it and only the loss
// of both removes it. With no application object it returns before touching FFilterInstalled, so a
// later install or remove call tries again.
void TRandomSources::UpdateFilter()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    const bool wanted = FMouseHook || FKeyboardHook;
    if (wanted && !FFilterInstalled)
        app->installEventFilter(this);
    else if (!wanted && FFilterInstalled)
        app->removeEventFilter(this);
    FFilterInstalled = wanted;
}

bool TRandomSources::eventFilter(QObject* watched, QEvent* event)
{
    // Only events on their way to a window or widget: the same input reaches
    // several objects and counts once per receiver, which is fine for noise.
    const QEvent::Type type = event->type();
    if (FMouseHook && IsMouseEvent(type)) {
        ++FMouseEvents;
        if (FRnd != nullptr)
            FRnd->MouseEvent();
    } else if (FKeyboardHook && IsKeyboardEvent(type)) {
        ++FKeyboardEvents;
        if (FRnd != nullptr)
            FRnd->KeyboardEvent();
    }
    // The base class returns false, so the event still reaches its receiver; counting must not
    // swallow input.
    return QObject::eventFilter(watched, event);
}

}  // namespace ui
