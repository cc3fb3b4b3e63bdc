/*
 * Drives the generator's entropy sources with real Qt events and timers and watches the counters
 * they keep. Starting a generator with a TRandomSources object installs the sources; from then on
 * key presses, mouse clicks and timer ticks raise the counters, and the pool changes, until Stop.
 * The remaining tests cover the lower limit on timer intervals and the plausibility of the
 * counter, clock and memory readings.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "ui/RandomSources.h"

namespace ui {
namespace {

TEST(RandomSourcesTest, InputEventsAndTicksStirThePoolAndPassUnchanged)
{
    // Declared before the generator, so it outlives the generator that is started with it.
    TRandomSources sources;
    trainer::TRNDGen rnd;
    rnd.Start(sources);
    ASSERT_TRUE(rnd.EntropySourcesInstalled());

    // A widget that records what it receives: the filter must not swallow anything.
    struct TRecorder : QWidget {
        int Keys = 0;
        int Clicks = 0;
        void keyPressEvent(QKeyEvent*) override { ++Keys; }
        void mousePressEvent(QMouseEvent*) override { ++Clicks; }
    } widget;

    // A copy taken after Start, so the later difference cannot come from starting the generator.
    const auto pool = rnd.Pool;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&widget, &key);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &click);
    EXPECT_EQ(widget.Keys, 1);
    EXPECT_EQ(widget.Clicks, 1);
    EXPECT_GE(sources.KeyboardEvents(), 1u);
    EXPECT_GE(sources.MouseEvents(), 1u);
    EXPECT_NE(rnd.Pool, pool);

    QElapsedTimer clock;
    clock.start();
    // Ticks arrive only while events are processed. The two-second limit turns a timer that never
    // fires into a failed check instead of an endless wait.
    while (sources.Ticks() < 5 && clock.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(sources.Ticks(), 5u);

    rnd.Stop();
    EXPECT_FALSE(rnd.EntropySourcesInstalled());
    const auto keysBefore = sources.KeyboardEvents();
    const auto ticksBefore = sources.Ticks();
    // After Stop the widget must still get the key, making its count 2, while the source's own
    // counters stand still.
    QApplication::sendEvent(&widget, &key);
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(sources.KeyboardEvents(), keysBefore);
    EXPECT_EQ(sources.Ticks(), ticksBefore);
    EXPECT_EQ(widget.Keys, 2);
}

struct TIntervalCase {
    const char* Name;
    int Requested;
    int Real;
};

class TimerIntervalTest : public ::testing::TestWithParam<TIntervalCase> {};

TEST_P(TimerIntervalTest, RaisedToTheMinimumWhenLessIsAsked)
{
    EXPECT_EQ(PlatformTimerInterval(GetParam().Requested), GetParam().Real);
}

// The values around the limit show a floor and not rounding: 9 becomes 10, 10 stays 10, and 11
// stays 11 instead of going up to 20.
INSTANTIATE_TEST_SUITE_P(Intervals, TimerIntervalTest,
                         ::testing::Values(TIntervalCase{"Zero", 0, 10}, TIntervalCase{"OneAsTheGeneratorAsks", 1, 10},
                                           TIntervalCase{"JustUnder", 9, 10}, TIntervalCase{"TheMinimum", 10, 10},
                                           TIntervalCase{"Above", 11, 11}, TIntervalCase{"ASecond", 1000, 1000}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RandomSourcesTest, GeneratorTimerTicksNoFasterThanThePlatformMinimum)
{
    TRandomSources sources;
    trainer::TRNDGen rnd;
    QElapsedTimer clock;
    // Started before the generator, so the measured time covers the whole of the ten intervals;
    // started later it could come out short.
    clock.start();
    rnd.Start(sources);
    EXPECT_EQ(sources.TimerInterval(), TimerMinimumInterval);

    // A tick is never early, so the tenth comes ten intervals after the start
    // at the soonest; a 1 ms timer would be there after ten milliseconds.
    while (sources.Ticks() < 10)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Only a lower bound, so a slow machine cannot fail it.
    EXPECT_GE(clock.elapsed(), 10 * TimerMinimumInterval);
    rnd.Stop();
}

TEST(RandomSourcesTest, ReadingsAreSane)
{
    TRandomSources sources;
    const auto first = sources.ReadCounter();
    // Strictly greater: two readings in a row must already differ.
    EXPECT_GT(sources.ReadCounter(), first);
    const auto now = sources.LocalDateTime();
    EXPECT_GT(now.Days, 45000);  // after 2023
    EXPECT_GE(now.DayFraction, 0.0);
    // The fraction is 0.0 at midnight and stays below 1.0, which would already be the next day.
    EXPECT_LT(now.DayFraction, 1.0);
#if defined(Q_OS_LINUX)
    const auto memory = sources.MemoryStatus();
    EXPECT_GT(memory.AvailPhys, 0u);
    EXPECT_GT(memory.AvailVirtual, 0u);
#endif
}

}  // namespace
}  // namespace ui
