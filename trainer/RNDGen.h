#pragma once
// The trainer's source of chance: a byte-mixing pool that is seeded from fixed
// values, memory figures and the time of day, and is stirred afterwards by the
// timing of every mouse event, keyboard event and 1 ms timer tick.

#include <array>
#include <cstdint>

namespace trainer {

class TRNDGen;

// Everything the generator reads from or installs into the outside world.
// The program supplies the real machine; tests feed fixed values.
class IRNDPlatform {
public:
    struct TMemoryStatus {
        std::uint32_t AvailPhys = 0;      // available physical memory, bytes
        std::uint32_t AvailPageFile = 0;  // available swap, bytes
        std::uint32_t AvailVirtual = 0;   // available address space of the process, bytes
    };
    struct TLocalDateTime {
        std::int64_t Days = 0;     // whole days since 30 December 1899, local date
        double DayFraction = 0.0;  // elapsed part of the local day, 0 <= f < 1
    };
    using THandle = std::intptr_t;  // 0 means "not installed"

    virtual ~IRNDPlatform() = default;

    virtual std::uint64_t ReadCounter() = 0;
    virtual TMemoryStatus MemoryStatus() = 0;
    virtual TLocalDateTime LocalDateTime() = 0;
    virtual void YieldTimeSlice() = 0;

    // The sources call MouseEvent, KeyboardEvent and TimerTick of `rnd` on the
    // main thread. Removal may throw; the generator copes with it.
    virtual THandle InstallMouseHook(TRNDGen& rnd) = 0;
    virtual THandle InstallKeyboardHook(TRNDGen& rnd) = 0;
    virtual THandle InstallTimer(TRNDGen& rnd) = 0;
    virtual void RemoveMouseHook(THandle hook) = 0;
    virtual void RemoveKeyboardHook(THandle hook) = 0;
    virtual void RemoveTimer(THandle timer) = 0;
};

class TRNDGen {
public:
    // The mixing state; public so that tests can look at it and set it up.
    std::array<std::uint8_t, 256> Pool{};
    std::uint8_t PoolI = 0;
    std::uint8_t PoolJ = 0;
    std::uint8_t PoolK = 0;
    std::uint8_t LastInput = 0;
    std::uint8_t PoolOutput = 0;
    bool PoolBusy = false;
    std::uint64_t LastMouseCount = 0;
    std::uint64_t LastKeyboardCount = 0;
    std::uint64_t LastTimerCount = 0;
    IRNDPlatform::THandle MouseHook = 0;
    IRNDPlatform::THandle KeyboardHook = 0;
    IRNDPlatform::THandle Timer = 0;

    void Stir(std::uint8_t a) noexcept;
    void StirLong(std::uint32_t x) noexcept;

    // Steps 1 to 3 of seeding: the fixed part that needs no outside reading.
    void SeedFixed() noexcept;
    void SeedPool(IRNDPlatform& platform);

    void RandomBytes(std::uint8_t* buffer, int count);
    std::int32_t RandomBelow(std::int32_t n);

    // The three entropy sources; each passes its event on unchanged.
    void MouseEvent() noexcept { EntropyEvent(LastMouseCount); }
    void KeyboardEvent() noexcept { EntropyEvent(LastKeyboardCount); }
    void TimerTick() noexcept { EntropyEvent(LastTimerCount); }

    void Start(IRNDPlatform& platform);
    void Stop();
    bool EntropySourcesInstalled() const noexcept { return KeyboardHook != 0; }

    void InstallEntropySources();
    void RemoveEntropySources();

private:
    void EntropyEvent(std::uint64_t& lastCount) noexcept;
    static std::uint32_t DayFractionValue(double fraction);

    IRNDPlatform* FPlatform = nullptr;
};

// The one process-wide generator and the module's start and stop.
TRNDGen& RandomGenerator();
void StartRandomGenerator(IRNDPlatform& platform);
void StopRandomGenerator();
bool EntropySourcesInstalled();
std::int32_t RandomBelow(std::int32_t n);

}  // namespace trainer
