#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QWidget>
#include <QtEndian>

#include <chrono>
#include <condition_variable>
#include <future>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sound/TrainerSounds.h"

namespace sound {
namespace {

// A device that records what reaches it. It takes at most Room samples and
// never plays them: a stalled sound server, whose queue stays full until it
// is dropped. Where Stuck, a write never returns at all, as a call into a
// sound library that waits on a frozen server.
struct TDeviceLog {
    std::mutex Mutex;
    std::condition_variable Changed;
    int Opens = 0;
    std::vector<std::chrono::steady_clock::time_point> OpenTimes;
    bool Fails = false;
    long Room = 1L << 30;
    bool Stuck = false;
    std::latch Never{1};             // never counted down
    std::vector<std::string> Steps;  // "drop after <samples queued>", "close after ...", "stuck"
    long Written = 0;
    std::chrono::milliseconds Timeout{10000};

    template <class Predicate>
    bool WaitFor(Predicate predicate)
    {
        std::unique_lock lock(Mutex);
        return Changed.wait_for(lock, Timeout, [&] { return predicate(*this); });
    }
    void Set(bool TDeviceLog::*field, bool value)
    {
        std::lock_guard lock(Mutex);
        this->*field = value;
    }
};

class TFakeOutput final : public ISoundOutput {
public:
    explicit TFakeOutput(std::shared_ptr<TDeviceLog> log)
        : FLog(std::move(log))
    {}
    bool Open(int, std::string& error) override
    {
        std::lock_guard lock(FLog->Mutex);
        ++FLog->Opens;
        FLog->OpenTimes.push_back(std::chrono::steady_clock::now());
        FLog->Changed.notify_all();
        if (FLog->Fails)
            error = "missing";
        return !FLog->Fails;
    }
    void Close() override { Step("close after "); }
    long Write(const std::uint8_t*, long count) override
    {
        std::unique_lock lock(FLog->Mutex);
        if (FLog->Stuck) {
            FLog->Steps.push_back("stuck");
            FLog->Changed.notify_all();
            lock.unlock();
            FLog->Never.wait();
            return -1;
        }
        const long taken = std::min(count, FLog->Room - FLog->Written);
        FLog->Written += taken;
        FLog->Changed.notify_all();
        return taken;
    }
    void Wait(std::chrono::milliseconds timeout) override
    {
        // Room never comes: the wait lasts its whole time.
        std::unique_lock lock(FLog->Mutex);
        FLog->Changed.wait_for(lock, timeout, [] { return false; });
    }
    void Drop() override
    {
        Step("drop after ");
        std::lock_guard lock(FLog->Mutex);
        FLog->Written = 0;
    }

private:
    void Step(const std::string& step)
    {
        std::lock_guard lock(FLog->Mutex);
        FLog->Steps.push_back(step + std::to_string(FLog->Written));
        FLog->Changed.notify_all();
    }

    std::shared_ptr<TDeviceLog> FLog;
};

constexpr long Sound1Samples = 2244;
constexpr long Sound2Samples = 7732;
constexpr long Sound3Samples = 28770;

TEST(TrainerSoundsTest, TheDeviceIsOpenedByTheFirstSoundAfterTheWindowHasPainted)
{
    auto log = std::make_shared<TDeviceLog>();
    QWidget window;
    auto* sounds = new TTrainerSounds(&window, std::make_unique<TFakeOutput>(log));
    sounds->Play(u"Sound3");
    QApplication::processEvents();
    EXPECT_FALSE(sounds->Started());

    window.show();
    // The first paint and the start after it come through the event loop.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!sounds->Started()) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the player never started after the first paint";
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    {
        // Started, the player still leaves the device closed.
        log->Timeout = std::chrono::milliseconds(200);
        EXPECT_FALSE(log->WaitFor([](TDeviceLog& l) { return l.Opens > 0; })) << "opened before any sound";
        log->Timeout = std::chrono::seconds(10);
    }
    sounds->Play(u"Sound1");
    ASSERT_TRUE(log->WaitFor([](TDeviceLog& l) { return l.Written == Sound1Samples; }));
    std::lock_guard lock(log->Mutex);
    EXPECT_EQ(log->Opens, 1);
    // What was asked for before the window had painted was not played late.
    const std::vector<std::string> expected{"drop after 0"};
    EXPECT_EQ(log->Steps, expected);
}

TEST(TrainerSoundsTest, AHealthyDeviceGetsEachSoundWhole)
{
    auto log = std::make_shared<TDeviceLog>();
    {
        TTrainerSounds sounds(nullptr, std::make_unique<TFakeOutput>(log));
        sounds.Start();
        sounds.Play(u"Sound3");
        ASSERT_TRUE(log->WaitFor([](TDeviceLog& l) { return l.Written == Sound3Samples; }));
        EXPECT_TRUE(sounds.HasDevice());
    }
    // At the end what is queued is dropped with the device, not played out.
    const std::vector<std::string> expected{"drop after 0", "close after " + std::to_string(Sound3Samples)};
    EXPECT_EQ(log->Steps, expected);
}

TEST(TrainerSoundsTest, ANewSoundCutsOffOneThatTheStalledDeviceHolds)
{
    auto log = std::make_shared<TDeviceLog>();
    log->Room = 2500;
    {
        TTrainerSounds sounds(nullptr, std::make_unique<TFakeOutput>(log));
        sounds.Start();

        // The device is full and never plays: the player waits for room...
        sounds.Play(u"Sound3");
        ASSERT_TRUE(log->WaitFor([](TDeviceLog& l) { return l.Written == 2500; }));
        // ...but drops that sound for the next one.
        sounds.Play(u"Sound1");
        ASSERT_TRUE(log->WaitFor([](TDeviceLog& l) { return l.Steps.size() == 2 && l.Written == Sound1Samples; }))
            << "the new sound did not cut off the one waiting for the device";
        EXPECT_EQ(sounds.LastPlayed(), QStringLiteral("Sound1"));
        // And again while the device is full with nothing more to write.
        sounds.Play(u"Sound2");
        ASSERT_TRUE(log->WaitFor([](TDeviceLog& l) { return l.Steps.size() == 3 && l.Written == 2500; }));
    }
    // The program's end is seen while the device is still full.
    const std::vector<std::string> expected{"drop after 0", "drop after 2500",
                                            "drop after " + std::to_string(Sound1Samples), "close after 2500"};
    EXPECT_EQ(log->Steps, expected);
}

TEST(TrainerSoundsTest, AThreadStuckInTheDeviceIsLeftBehindAtTheEnd)
{
    auto log = std::make_shared<TDeviceLog>();
    log->Stuck = true;
    auto sounds = std::make_unique<TTrainerSounds>(nullptr, std::make_unique<TFakeOutput>(log));
    sounds->Start();
    sounds->Play(u"Sound2");
    ASSERT_TRUE(log->WaitFor([](TDeviceLog& l) { return !l.Steps.empty() && l.Steps.back() == "stuck"; }));

    // Were the end to wait for the thread, it would never come: the
    // destruction runs on a thread of its own, which is given up on (and
    // left behind) after a while.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ended = done->get_future();
    std::thread([done, owned = sounds.release()] {
        delete owned;
        done->set_value();
    }).detach();
    ASSERT_EQ(ended.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "the end waited for the thread stuck in the device";
    // The stuck thread still holds the device, which was not freed under it.
    EXPECT_GE(log.use_count(), 2);
}

TEST(TrainerSoundsTest, AMissingDeviceWarnsOnceAndIsTriedAgainOnlyAfterAPause)
{
    auto log = std::make_shared<TDeviceLog>();
    log->Fails = true;
    testing::internal::CaptureStderr();
    {
        TTrainerSounds sounds(nullptr, std::make_unique<TFakeOutput>(log));
        sounds.Start();
        sounds.Play(u"NoSuchSound");
        EXPECT_EQ(sounds.LastPlayed(), QString());
        // The first sound tries the device, which is missing.
        sounds.Play(u"Sound2");
        ASSERT_TRUE(log->WaitFor([](TDeviceLog& l) { return l.Opens == 1; }));

        // The device comes (a sound server started late): keys go on, and one
        // of them, not sooner than 2 s after the first attempt, opens it and
        // is heard.
        log->Set(&TDeviceLog::Fails, false);
        log->Timeout = std::chrono::milliseconds(20);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!log->WaitFor([](TDeviceLog& l) { return l.Opens >= 2; })) {
            ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the device was never tried again";
            sounds.Play(u"Sound2");
        }
        log->Timeout = std::chrono::seconds(10);
        ASSERT_TRUE(log->WaitFor([](TDeviceLog& l) { return l.Written == Sound2Samples; }));
        std::lock_guard lock(log->Mutex);
        EXPECT_EQ(log->Opens, 2);
        EXPECT_GE(log->OpenTimes[1] - log->OpenTimes[0], std::chrono::seconds(2))
            << "the device was tried again at once";
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("no sound device (missing)"), std::string::npos) << err;
}

struct TWaveCase {
    const char* Name;
    QByteArray (*Make)(QByteArray);
    bool Accepted;
};

QByteArray Unchanged(QByteArray wave)
{
    return wave;
}
QByteArray Stereo(QByteArray wave)
{
    return wave.replace(22, 1, "\x02");
}
QByteArray SixteenBit(QByteArray wave)
{
    return wave.replace(34, 1, "\x10");
}
QByteArray Truncated(QByteArray wave)
{
    return wave.left(wave.size() - 10);
}
QByteArray NotRiff(QByteArray wave)
{
    return wave.replace(0, 4, "RIFX");
}

// A chunk of odd length before the format: the pad byte after it is no part
// of the next chunk.
QByteArray OddChunkBeforeTheFormat(QByteArray wave)
{
    const QByteArray chunk = QByteArray("junk") + QByteArray("\x03\0\0\0", 4) + "abc" + QByteArray(1, '\0');
    wave.insert(12, chunk);
    const quint32 riffSize = qFromLittleEndian<quint32>(wave.constData() + 4) + chunk.size();
    qToLittleEndian(riffSize, wave.data() + 4);
    return wave;
}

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
                                           TWaveCase{"NotRiff", NotRiff, false},
                                           TWaveCase{"OddChunkAndItsPadByte", OddChunkBeforeTheFormat, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace sound
