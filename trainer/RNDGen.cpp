/*
 * Produces random numbers from a 256-byte pool that every Stir rearranges, taking in one byte and
 * leaving one in PoolOutput. Start seeds the pool and installs the mouse, keyboard and timer
 * sources, whose events then stir in counter differences through EntropyEvent. Draws go from
 * RandomBelow through RandomBytes to Stir. PoolBusy is shared by these paths: while it is set,
 * events update their last count but leave the pool alone. Seeding must come before the first
 * draw, since a pool of zeros yields only zeros.
 */
#include "trainer/RNDGen.h"

#include <cmath>

namespace trainer {

namespace {

// Sets a flag for the lifetime of the guard, so that it is cleared also when
// the guarded block is left by an exception.
class TBusyGuard {
public:
    explicit TBusyGuard(bool& flag)
        : FFlag(flag)
    {
        FFlag = true;
    }
    // Sets false and does not restore the earlier value, so a nested guard on the same flag would
    // end the outer one's protection early.
    ~TBusyGuard() { FFlag = false; }
    // A copy would clear the flag at its own end, while the original is still guarding.
    TBusyGuard(const TBusyGuard&) = delete;
    TBusyGuard& operator=(const TBusyGuard&) = delete;

private:
    bool& FFlag;
};

}  // namespace

// Moves four pool bytes round in a ring and never overwrites one for good, so the pool that
// SeedFixed fills with each value once keeps each value once. Sums are cut to 8 bits, which keeps
// every index inside the pool: 200 + 100 becomes 44.
void TRNDGen::Stir(std::uint8_t a) noexcept
{
    const std::uint8_t n = LastInput;
    const std::uint8_t o = PoolOutput;
    // Uses PoolI before it advances; swapping these two steps would change the whole sequence.
    PoolJ = static_cast<std::uint8_t>(PoolJ + Pool[PoolI]);
    PoolI = static_cast<std::uint8_t>(PoolI + 1);
    const std::uint8_t t = Pool[o];
    // The four assignments in this order also when indices coincide.
    Pool[o] = Pool[PoolJ];
    Pool[PoolJ] = Pool[n];
    Pool[n] = Pool[PoolI];
    Pool[PoolI] = t;
    PoolK = static_cast<std::uint8_t>(PoolK + Pool[t]);
    const std::uint8_t first = Pool[static_cast<std::uint8_t>(Pool[PoolJ] + Pool[PoolI])];
    const std::uint8_t inner = Pool[static_cast<std::uint8_t>(Pool[n] + Pool[o] + Pool[PoolK])];
    PoolOutput = static_cast<std::uint8_t>(a ^ first ^ Pool[inner]);
    // Input and output of this call become the indices n and o of the next one.
    LastInput = a;
}

// Lowest byte first: 0x12345678 is stirred as 78, 56, 34, 12.
void TRNDGen::StirLong(std::uint32_t x) noexcept
{
    Stir(static_cast<std::uint8_t>(x & 255));
    Stir(static_cast<std::uint8_t>((x >> 8) & 255));
    Stir(static_cast<std::uint8_t>((x >> 16) & 255));
    Stir(static_cast<std::uint8_t>(x >> 24));
}

// Resets all the mixing state, so the pool is the same after each call.
void TRNDGen::SeedFixed() noexcept
{
    PoolI = 1;
    PoolJ = 3;
    PoolK = 5;
    LastInput = 7;
    PoolOutput = 11;
    for (int x = 0; x < 256; ++x)
        Pool[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(255 - x);
    for (int input = 255; input >= 0; --input)
        Stir(static_cast<std::uint8_t>(input));
}

// Maps the day onto 0 to 2147483647. Noon, 0.5, gives 1073741823.5 and rounds to the even
// 1073741824.
std::uint32_t TRNDGen::DayFractionValue(double fraction)
{
    // Rounded to nearest with ties to even: the default floating-point mode.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::nearbyint(fraction * 2147483647.0)));
}

void TRNDGen::SeedPool(IRNDPlatform& platform)
{
    SeedFixed();

    const IRNDPlatform::TMemoryStatus memory = platform.MemoryStatus();
    StirLong(memory.AvailPhys);
    StirLong(memory.AvailPageFile);
    StirLong(memory.AvailVirtual);

    const IRNDPlatform::TLocalDateTime now = platform.LocalDateTime();
    StirLong(static_cast<std::uint32_t>(now.Days));
    StirLong(DayFractionValue(now.DayFraction));

    // Timing noise of the scheduler; stirred although the pool is busy.
    for (int i = 0; i < 256; ++i) {
        platform.YieldTimeSlice();
        const std::uint64_t c = platform.ReadCounter();
        // Only the low bytes are subtracted, modulo 256: from 0xFB to 0x05 is 10.
        Stir(static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) - static_cast<std::uint8_t>(LastTimerCount)));
        LastTimerCount = c;
    }

    StirLong(DayFractionValue(platform.LocalDateTime().DayFraction));
}

// Stirring zeros still advances the pool, so each byte comes from a new state. The buffer must
// hold count bytes; a count of 0 or less writes nothing.
void TRNDGen::RandomBytes(std::uint8_t* buffer, int count)
{
    TBusyGuard busy(PoolBusy);
    for (int i = 0; i < count; ++i) {
        Stir(0);
        buffer[i] = PoolOutput;
    }
}

std::int32_t TRNDGen::RandomBelow(std::int32_t n)
{
    std::uint8_t bytes[4];
    RandomBytes(bytes, 4);
    // The first byte is the lowest. Clearing the top bit keeps the number from being negative, and
    // so the remainder too: 13 with n = 5 gives 3. An n of 0 or less returns the whole 31-bit
    // value.
    const std::uint32_t value =
        (static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8
         | static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24)
        & 0x7FFFFFFFu;
    const auto positive = static_cast<std::int32_t>(value);
    return n > 0 ? positive % n : positive;
}

void TRNDGen::EntropyEvent(std::uint64_t& lastCount) noexcept
{
    if (FPlatform == nullptr)
        return;
    const std::uint64_t c = FPlatform->ReadCounter();
    if (!PoolBusy)
        Stir(static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) - static_cast<std::uint8_t>(lastCount)));
    // Updated even when the pool is busy, so the next difference runs from the latest event.
    lastCount = c;
}

void TRNDGen::Start(IRNDPlatform& platform)
{
    // Only the pointer is kept, so the platform must outlive the use of its sources.
    FPlatform = &platform;
    MouseHook = 0;
    KeyboardHook = 0;
    PoolBusy = true;
    SeedPool(platform);
    LastTimerCount = platform.ReadCounter();
    LastMouseCount = platform.ReadCounter();
    LastKeyboardCount = platform.ReadCounter();
    if (!EntropySourcesInstalled())
        InstallEntropySources();
    PoolBusy = false;
}

void TRNDGen::Stop()
{
    // Set before the removal, so that an event arriving meanwhile does not stir the pool.
    PoolBusy = true;
    RemoveEntropySources();
}

void TRNDGen::InstallEntropySources()
{
    if (FPlatform == nullptr)
        return;
    MouseHook = FPlatform->InstallMouseHook(*this);
    KeyboardHook = FPlatform->InstallKeyboardHook(*this);
    Timer = FPlatform->InstallTimer(*this);
}

void TRNDGen::RemoveEntropySources()
{
    if (FPlatform == nullptr || !EntropySourcesInstalled())
        return;
    // The handles are cleared whatever a removal does.
    struct TClear {
        TRNDGen& Gen;
        // Runs on a normal return and on an exception alike, so a later call finds nothing
        // installed and returns early.
        ~TClear()
        {
            Gen.KeyboardHook = 0;
            Gen.MouseHook = 0;
        }
    } clear{*this};
    FPlatform->RemoveKeyboardHook(KeyboardHook);
    FPlatform->RemoveMouseHook(MouseHook);
    FPlatform->RemoveTimer(Timer);
}

TRNDGen& RandomGenerator()
{
    // Created on the first call; the free functions below all work on this one object.
    static TRNDGen generator;
    return generator;
}

void StartRandomGenerator(IRNDPlatform& platform)
{
    RandomGenerator().Start(platform);
}
void StopRandomGenerator()
{
    RandomGenerator().Stop();
}
bool EntropySourcesInstalled()
{
    return RandomGenerator().EntropySourcesInstalled();
}
std::int32_t RandomBelow(std::int32_t n)
{
    return RandomGenerator().RandomBelow(n);
}

}  // namespace trainer
