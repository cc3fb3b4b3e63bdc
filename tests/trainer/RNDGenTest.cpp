/*
 * Pins the generator's byte pool to known numbers and checks its dealings with the outside world
 * through a scripted platform. The number tests start from FixedGenerator, so their expected bytes
 * follow from one fixed state and a change to the mixing steps shows up as a different value. The
 * lifecycle tests hand a TFakePlatform to SeedPool or Start, then compare its log with the
 * expected order of readings, installs and removals. Start comes before events and Stop, since it
 * supplies the platform they use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "trainer/RNDGen.h"

namespace trainer {
namespace {

using testing::FixedGenerator;

// Fixed outside readings, and a log of what was installed and removed.
class TFakePlatform : public IRNDPlatform {
public:
    // Each reading first adds the step, so the first one is 1037 and neighbouring readings differ
    // by exactly 37. Tests rely on that known difference.
    std::uint64_t Counter = 1000;
    std::uint64_t CounterStep = 37;
    TMemoryStatus Memory{0x12345678u, 0x0000FFFFu, 0xFFFFFFFFu};
    TLocalDateTime Now{46371, 0.25};
    std::vector<std::string> Log;
    bool FailKeyboardRemoval = false;

    std::uint64_t ReadCounter() override { return Counter += CounterStep; }
    TMemoryStatus MemoryStatus() override
    {
        Log.push_back("memory");
        return Memory;
    }
    TLocalDateTime LocalDateTime() override
    {
        Log.push_back("datetime");
        return Now;
    }
    void YieldTimeSlice() override { ++Yields; }
    // The three handles differ, so a removal entry such as "remove mouse 11" shows that the right
    // handle came back.
    THandle InstallMouseHook(TRNDGen&) override { return Installed("mouse", 11); }
    THandle InstallKeyboardHook(TRNDGen&) override { return Installed("keyboard", 22); }
    THandle InstallTimer(TRNDGen&) override { return Installed("timer", 33); }
    void RemoveMouseHook(THandle h) override { Log.push_back("remove mouse " + std::to_string(h)); }
    void RemoveKeyboardHook(THandle h) override
    {
        Log.push_back("remove keyboard " + std::to_string(h));
        if (FailKeyboardRemoval)
            throw std::runtime_error("unhook failed");
    }
    void RemoveTimer(THandle h) override { Log.push_back("remove timer " + std::to_string(h)); }

    int Yields = 0;

private:
    THandle Installed(const char* what, THandle h)
    {
        Log.push_back(std::string("install ") + what);
        return h;
    }
};

TEST(RNDGenTest, FixedSeedingStepsGiveTheKnownState)
{
    const TRNDGen rnd = FixedGenerator();
    EXPECT_EQ(rnd.PoolI, 1);
    EXPECT_EQ(rnd.PoolJ, 19);
    EXPECT_EQ(rnd.PoolK, 2);
    EXPECT_EQ(rnd.LastInput, 0);
    EXPECT_EQ(rnd.PoolOutput, 125);
    const std::array<std::uint8_t, 16> first{223, 216, 251, 252, 112, 169, 147, 76, 60, 21, 57, 203, 243, 118, 121, 12};
    EXPECT_TRUE(std::equal(first.begin(), first.end(), rnd.Pool.begin()));
}

TEST(RNDGenTest, EightBytesFromTheFixedStateAndTheFirstRandomBelowFive)
{
    TRNDGen rnd = FixedGenerator();
    std::array<std::uint8_t, 8> bytes{};
    rnd.RandomBytes(bytes.data(), 8);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 8>{193, 224, 223, 108, 231, 6, 163, 47}));
    // A pool left busy would make later events skip their stirring.
    EXPECT_FALSE(rnd.PoolBusy);

    TRNDGen again = FixedGenerator();
    // The draw uses the first four bytes above. Since 256 leaves 1 when divided by 5, the
    // remainder is that of 193 + 224 + 223 + 108 = 748, which is 3.
    EXPECT_EQ(again.RandomBelow(5), 3);
}

TEST(RNDGenTest, RandomBelowOfZeroOrLessIsTheThirtyOneBitValue)
{
    // The first four bytes are 193, 224, 223, 108: little-endian, bit 31 cleared.
    const std::int32_t expected = 193 | 224 << 8 | 223 << 16 | 108 << 24;
    // Each n gets a fresh generator and so the same first four bytes. The lowest value is spelled
    // as a subtraction because 2147483648 does not fit an int.
    for (std::int32_t n : {0, -1, -2147483647 - 1}) {
        TRNDGen rnd = FixedGenerator();
        EXPECT_EQ(rnd.RandomBelow(n), expected) << n;
    }
    // 47 has bit 7 clear too; take a draw whose high byte has bit 7 set.
    TRNDGen rnd = FixedGenerator();
    rnd.RandomBelow(0);
    const std::int32_t second = rnd.RandomBelow(-5);
    EXPECT_EQ(second, 231 | 6 << 8 | 163 << 16 | (47 & 0x7F) << 24);
    EXPECT_GE(second, 0);
}

TEST(RNDGenTest, RandomBelowStaysInRangeAndOneAlwaysGivesZero)
{
    TRNDGen rnd = FixedGenerator();
    std::array<int, 5> seen{};
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(rnd.RandomBelow(1), 0);
        const std::int32_t r = rnd.RandomBelow(5);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 5);
        ++seen[static_cast<std::size_t>(r)];
    }
    // 2000 draws over five values average 400 each, so more than 300 leaves room for chance spread
    // but catches a strong bias. The start state is fixed, so the counts repeat from run to run.
    for (int count : seen)
        EXPECT_GT(count, 300);
}

// Stirs from a permutation chosen so that indices coincide; the expected
// tables follow from carrying out the four assignments one after the other.
TEST(RNDGenTest, StirWithCoincidingIndicesAssignsInOrder)
{
    // Multiplying by the odd number 7 modulo 256 hits each byte once, so the table is a
    // permutation. For example cell 9 holds 66, cell 10 holds 73 and cell 20 holds 143.
    auto start = [](std::uint8_t i, std::uint8_t j, std::uint8_t input, std::uint8_t output) {
        TRNDGen rnd;
        for (int x = 0; x < 256; ++x)
            rnd.Pool[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(x * 7 + 3);
        rnd.PoolI = i;
        rnd.PoolJ = j;
        rnd.PoolK = 9;
        rnd.LastInput = input;
        rnd.PoolOutput = output;
        return rnd;
    };

    // Output index = new I and input index = new J: the cells end as they were
    // (a simultaneous rotation would have moved them).
    TRNDGen a = start(9, 210, 20, 10);
    const auto before = a.Pool;
    a.Stir(0x42);
    EXPECT_EQ(a.Pool, before);
    EXPECT_EQ(a.PoolI, 10);
    // 210 plus the 66 in cell 9 is 276, which wraps to 20 in a byte. That is what makes the new J
    // meet the input index.
    EXPECT_EQ(a.PoolJ, 20);
    EXPECT_EQ(a.PoolK, 11);
    EXPECT_EQ(a.PoolOutput, 105);
    EXPECT_EQ(a.LastInput, 0x42);

    // Output index = new J and input index = new I: the two cells swap.
    TRNDGen b = start(9, 220, 10, 30);
    b.Stir(0x42);
    EXPECT_EQ(b.Pool[10], 213);
    EXPECT_EQ(b.Pool[30], 73);
    // Cell 30 held 213, and cell 213 holds 1494 modulo 256 = 214; added to the old K of 9 this
    // gives 223.
    EXPECT_EQ(b.PoolK, 223);
    EXPECT_EQ(b.PoolOutput, 57);
}

TEST(RNDGenTest, PoolStaysAPermutation)
{
    TRNDGen rnd = FixedGenerator();
    for (int i = 0; i < 5000; ++i)
        rnd.Stir(static_cast<std::uint8_t>(i * 31));
    // Stirring may only move cells about, so sorting must give back 0 to 255 without a gap or a
    // repeat.
    auto sorted = rnd.Pool;
    std::sort(sorted.begin(), sorted.end());
    for (int x = 0; x < 256; ++x)
        ASSERT_EQ(sorted[static_cast<std::size_t>(x)], x);
}

TEST(RNDGenTest, StirLongFeedsTheLowByteFirst)
{
    TRNDGen a = FixedGenerator();
    TRNDGen b = FixedGenerator();
    a.StirLong(0x04030201u);
    for (std::uint8_t byte : {1, 2, 3, 4})
        b.Stir(byte);
    EXPECT_EQ(a.Pool, b.Pool);
    EXPECT_EQ(a.PoolOutput, b.PoolOutput);
    EXPECT_EQ(a.LastInput, 4);
}

TEST(RNDGenTest, EventWhileBusyDoesNotStirButKeepsItsReading)
{
    // KeyboardEvent takes no platform argument and reads the one given to Start, so the platform
    // must outlive the generator's use.
    TFakePlatform platform;
    TRNDGen rnd;
    rnd.Start(platform);
    const auto pool = rnd.Pool;
    const auto output = rnd.PoolOutput;

    rnd.PoolBusy = true;
    rnd.KeyboardEvent();
    EXPECT_EQ(rnd.Pool, pool);
    EXPECT_EQ(rnd.PoolOutput, output);
    EXPECT_EQ(rnd.LastKeyboardCount, platform.Counter);

    // The next event's delta is taken from the reading kept while busy.
    rnd.PoolBusy = false;
    // The copy is taken before the event, so both start from the same pool. The event should stir
    // in 37; had the busy reading been dropped, the difference would be 74.
    TRNDGen expected = rnd;
    rnd.KeyboardEvent();
    expected.Stir(static_cast<std::uint8_t>(platform.CounterStep));
    EXPECT_EQ(rnd.Pool, expected.Pool);
    EXPECT_EQ(rnd.PoolOutput, expected.PoolOutput);
    // Each source keeps its own reading.
    EXPECT_NE(rnd.LastMouseCount, rnd.LastKeyboardCount);
}

TEST(RNDGenTest, SeedingReadsMemoryDateTimeAndTheCounterInOrder)
{
    TFakePlatform platform;
    TRNDGen rnd;
    rnd.SeedPool(platform);
    EXPECT_EQ(platform.Log, (std::vector<std::string>{"memory", "datetime", "datetime"}));
    EXPECT_EQ(platform.Yields, 256);
    EXPECT_EQ(rnd.LastTimerCount, platform.Counter);

    // Every outside reading changes the state.
    auto seeded = [](auto change) {
        TFakePlatform p;
        change(p);
        TRNDGen r;
        r.SeedPool(p);
        return r.Pool;
    };
    const auto base = seeded([](TFakePlatform&) {});
    // Two equal platforms must give equal pools; without this the inequalities below would prove
    // nothing.
    EXPECT_EQ(seeded([](TFakePlatform&) {}), base);
    EXPECT_NE(seeded([](TFakePlatform& p) { p.Memory.AvailVirtual = 1; }), base);
    EXPECT_NE(seeded([](TFakePlatform& p) { p.Now.Days += 1; }), base);
    EXPECT_NE(seeded([](TFakePlatform& p) { p.Now.DayFraction = 0.5; }), base);
    EXPECT_NE(seeded([](TFakePlatform& p) { p.CounterStep = 38; }), base);
}

TEST(RNDGenTest, StartInstallsTheSourcesOnceAndStopRemovesThem)
{
    TFakePlatform platform;
    TRNDGen rnd;
    rnd.Start(platform);
    EXPECT_TRUE(rnd.EntropySourcesInstalled());
    EXPECT_FALSE(rnd.PoolBusy);
    const std::vector<std::string> installed{"memory",        "datetime",         "datetime",
                                             "install mouse", "install keyboard", "install timer"};
    EXPECT_EQ(platform.Log, installed);

    rnd.Stop();
    EXPECT_TRUE(rnd.PoolBusy);
    EXPECT_FALSE(rnd.EntropySourcesInstalled());
    EXPECT_EQ(rnd.MouseHook, 0);
    std::vector<std::string> all = installed;
    all.insert(all.end(), {"remove keyboard 22", "remove mouse 11", "remove timer 33"});
    EXPECT_EQ(platform.Log, all);

    // Nothing is installed any more, so a second removal does nothing.
    rnd.RemoveEntropySources();
    EXPECT_EQ(platform.Log, all);
}

TEST(RNDGenTest, HandlesAreClearedWhenARemovalFails)
{
    TFakePlatform platform;
    platform.FailKeyboardRemoval = true;
    TRNDGen rnd;
    rnd.Start(platform);
    // The keyboard hook is the first to be removed, so the failure comes before the mouse hook's
    // turn. The error reaches the caller, yet both handles must be zero afterwards, or a later
    // removal would use them again.
    EXPECT_THROW(rnd.Stop(), std::runtime_error);
    EXPECT_EQ(rnd.KeyboardHook, 0);
    EXPECT_EQ(rnd.MouseHook, 0);
}

}  // namespace
}  // namespace trainer
