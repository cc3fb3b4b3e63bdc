#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "sound/TrainerSounds.h"

namespace sound {
namespace {

// A device that records what reaches it. The sound written last keeps
// "sounding" until the test lets it end, so a cut-off can be seen.
struct TDeviceLog {
    std::mutex Mutex;
    std::condition_variable Changed;
    int Opens = 0;
    bool Fails = false;
    bool Sounding = true;
    std::vector<std::string> Steps;  // "open", "drop", "finish", "write <first sample count>"
    long Written = 0;
    std::chrono::milliseconds Timeout{10000};

    void Add(std::string step)
    {
        std::lock_guard lock(Mutex);
        Steps.push_back(std::move(step));
        Changed.notify_all();
    }
    template <class Predicate>
    bool WaitFor(Predicate predicate)
    {
        std::unique_lock lock(Mutex);
        return Changed.wait_for(lock, Timeout, [&] { return predicate(*this); });
    }
};

class TFakeOutput final : public ISoundOutput {
public:
    explicit TFakeOutput(TDeviceLog& log) : FLog(log) {}
    bool Open(int, std::string& error) override
    {
        std::lock_guard lock(FLog.Mutex);
        ++FLog.Opens;
        FLog.Changed.notify_all();
        if (FLog.Fails)
            error = "missing";
        return !FLog.Fails;
    }
    void Close() override {}
    long Write(const std::uint8_t*, long count) override
    {
        std::lock_guard lock(FLog.Mutex);
        FLog.Written += count;
        FLog.Changed.notify_all();
        return count;
    }
    long Pending() override
    {
        std::lock_guard lock(FLog.Mutex);
        return FLog.Sounding ? 1000 : 0;
    }
    void Drop() override
    {
        std::lock_guard lock(FLog.Mutex);
        FLog.Steps.push_back("drop after " + std::to_string(FLog.Written));
        FLog.Written = 0;
        FLog.Changed.notify_all();
    }
    void Finish() override { FLog.Add("finish after " + std::to_string(FLog.Written)); }

private:
    TDeviceLog& FLog;
};

constexpr long Sound1Samples = 2244;
constexpr long Sound3Samples = 28770;

TEST(TrainerSoundsTest, NoDeviceIsOpenedBeforeTheWindowHasPainted)
{
    TDeviceLog log;
    log.Timeout = std::chrono::milliseconds(20);
    QWidget window;
    auto* sounds = new TTrainerSounds(&window, std::make_unique<TFakeOutput>(log));
    sounds->Play(u"Sound1");
    QApplication::processEvents();
    EXPECT_EQ(log.Opens, 0);

    window.show();
    // The first paint and the start after it come through the event loop.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!log.WaitFor([](TDeviceLog& l) { return l.Opens == 1; })) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the device was never opened after the first paint";
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    EXPECT_EQ(log.Opens, 1);
    // What was asked for before the device was open is not played late.
    EXPECT_EQ(log.Written, 0);
}

TEST(TrainerSoundsTest, ANewSoundCutsOffTheOnePlaying)
{
    TDeviceLog log;
    TTrainerSounds sounds(nullptr, std::make_unique<TFakeOutput>(log));
    sounds.Start();
    ASSERT_TRUE(log.WaitFor([](TDeviceLog& l) { return l.Opens == 1; }));

    sounds.Play(u"Sound1");
    ASSERT_TRUE(log.WaitFor([](TDeviceLog& l) { return l.Written == Sound1Samples; }));
    sounds.Play(u"Sound3");
    ASSERT_TRUE(log.WaitFor([](TDeviceLog& l) { return l.Written == Sound3Samples; }));
    {
        std::lock_guard lock(log.Mutex);
        log.Sounding = false;
    }
    ASSERT_TRUE(log.WaitFor([](TDeviceLog& l) { return !l.Steps.empty() && l.Steps.back().starts_with("finish"); }));
    const std::vector<std::string> expected{"drop after 0", "drop after " + std::to_string(Sound1Samples),
                                            "finish after " + std::to_string(Sound3Samples)};
    EXPECT_EQ(log.Steps, expected);
    EXPECT_EQ(sounds.LastPlayed(), QStringLiteral("Sound3"));
}

TEST(TrainerSoundsTest, MissingDeviceWarnsOnceAndPlaysNothing)
{
    TDeviceLog log;
    log.Fails = true;
    testing::internal::CaptureStderr();
    {
        TTrainerSounds sounds(nullptr, std::make_unique<TFakeOutput>(log));
        sounds.Start();
        ASSERT_TRUE(log.WaitFor([](TDeviceLog& l) { return l.Opens == 1; }));
        for (int i = 0; i < 5; ++i)
            sounds.Play(u"Sound2");
        sounds.Play(u"NoSuchSound");
        EXPECT_EQ(sounds.LastPlayed(), QStringLiteral("Sound2"));
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("no sound device (missing)"), std::string::npos) << err;
    EXPECT_EQ(log.Written, 0);
}

struct TWaveCase {
    const char* Name;
    QByteArray (*Make)(QByteArray);
    bool Accepted;
};

QByteArray Unchanged(QByteArray wave) { return wave; }
QByteArray Stereo(QByteArray wave) { return wave.replace(22, 1, "\x02"); }
QByteArray SixteenBit(QByteArray wave) { return wave.replace(34, 1, "\x10"); }
QByteArray Truncated(QByteArray wave) { return wave.left(wave.size() - 10); }
QByteArray NotRiff(QByteArray wave) { return wave.replace(0, 4, "RIFX"); }

class ReadPcmWaveTest : public ::testing::TestWithParam<TWaveCase> {};

TEST_P(ReadPcmWaveTest, TakesOnlyWholeEightBitMonoPcm)
{
    QFile file(QStringLiteral(":/sounds/Sound2.wav"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const TPcmSound sound = ReadPcmWave(GetParam().Make(file.readAll()));
    if (GetParam().Accepted) {
        EXPECT_EQ(sound.Rate, 22050);
        EXPECT_EQ(sound.Samples.size(), 7732u);
    } else {
        EXPECT_TRUE(sound.Samples.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Waves, ReadPcmWaveTest,
                         ::testing::Values(TWaveCase{"TheResource", Unchanged, true},
                                           TWaveCase{"Stereo", Stereo, false},
                                           TWaveCase{"SixteenBit", SixteenBit, false},
                                           TWaveCase{"DataCutShort", Truncated, false},
                                           TWaveCase{"NotRiff", NotRiff, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace sound
