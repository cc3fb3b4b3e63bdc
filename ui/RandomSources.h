#pragma once
// The real outside world of the random generator: the steady clock, the
// machine's memory figures, the local time, and the entropy sources (an
// application-wide filter that sees every mouse and keyboard event and a
// window-less timer). This is the program's one platform layer for it.

#include <QObject>
#include <QTimer>

#include "trainer/RNDGen.h"

namespace ui {

// The generator asks for a tick every millisecond; a window-less platform
// timer raises any interval under its minimum to the minimum and never ticks
// faster, and the stand-in does the same.
inline constexpr int RequestedTickInterval = 1;
inline constexpr int TimerMinimumInterval = 10;
constexpr int PlatformTimerInterval(int requested)
{
    return requested < TimerMinimumInterval ? TimerMinimumInterval : requested;
}

class TRandomSources : public QObject, public trainer::IRNDPlatform {
    Q_OBJECT
public:
    explicit TRandomSources(QObject* parent = nullptr);
    ~TRandomSources() override;

    std::uint64_t ReadCounter() override;
    TMemoryStatus MemoryStatus() override;
    TLocalDateTime LocalDateTime() override;
    void YieldTimeSlice() override;

    THandle InstallMouseHook(trainer::TRNDGen& rnd) override;
    THandle InstallKeyboardHook(trainer::TRNDGen& rnd) override;
    THandle InstallTimer(trainer::TRNDGen& rnd) override;
    void RemoveMouseHook(THandle hook) override;
    void RemoveKeyboardHook(THandle hook) override;
    void RemoveTimer(THandle timer) override;

    // Events and ticks seen so far, for checking that the sources run.
    quint64 MouseEvents() const { return FMouseEvents; }
    quint64 KeyboardEvents() const { return FKeyboardEvents; }
    quint64 Ticks() const { return FTicks; }
    // The interval the tick timer really runs at, in milliseconds.
    int TimerInterval() const { return FTimer.interval(); }

protected:
    // Sees every event of the application and passes it on unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateFilter();

    trainer::TRNDGen* FRnd = nullptr;
    bool FMouseHook = false;
    bool FKeyboardHook = false;
    bool FFilterInstalled = false;
    QTimer FTimer;
    quint64 FMouseEvents = 0;
    quint64 FKeyboardEvents = 0;
    quint64 FTicks = 0;
};

}  // namespace ui
