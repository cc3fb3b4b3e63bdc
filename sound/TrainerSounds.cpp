#include "sound/TrainerSounds.h"

#include <QEvent>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>

#include "desktop/StartupTrace.h"

namespace sound {

namespace {

constexpr std::array<std::u16string_view, 3> SoundNames{u"Sound1", u"Sound2", u"Sound3"};

// The longest wait for room on the device between two looks for a new sound
// or the program's end.
constexpr auto DeviceWait = std::chrono::milliseconds(10);

// A device that failed is tried again on a later sound, but not sooner than this.
constexpr auto RetryPause = std::chrono::seconds(2);

// How long the program's end waits for the player's thread to let the device
// go before it leaves the thread behind, stuck in the sound library.
constexpr auto ExitWait = std::chrono::milliseconds(300);

constexpr int DefaultRate = 22050;

std::uint32_t ReadLittle(const QByteArray& bytes, qsizetype at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

}  // namespace

TPcmSound ReadPcmWave(const QByteArray& file)
{
    TPcmSound sound;
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return sound;
    bool formatOk = false;
    int rate = 0;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArray id = file.mid(at, 4);
        const qsizetype size = ReadLittle(file, at + 4, 4);
        const qsizetype body = at + 8;
        if (size > file.size() - body)
            return sound;
        if (id == "fmt " && size >= 16) {
            const auto tag = ReadLittle(file, body, 2);
            const auto channels = ReadLittle(file, body + 2, 2);
            const auto bits = ReadLittle(file, body + 14, 2);
            rate = static_cast<int>(ReadLittle(file, body + 4, 4));
            formatOk = tag == 1 && channels == 1 && bits == 8 && rate > 0;
        } else if (id == "data") {
            if (!formatOk)
                return sound;
            sound.Rate = rate;
            sound.Samples.assign(file.constData() + body, file.constData() + body + size);
            return sound;
        }
        at = body + size + (size & 1);
    }
    return sound;
}

struct TTrainerSounds::TPlayer {
    explicit TPlayer(std::unique_ptr<ISoundOutput> output)
        : Output(std::move(output))
    {}

    void Run();
    bool OpenDevice();
    void PlayOne(std::size_t index);
    bool NewRequestWaiting();

    // The thread's own.
    std::unique_ptr<ISoundOutput> Output;
    std::array<TPcmSound, 3> Sounds;
    bool Warned = false;
    std::atomic<bool> DeviceOpen{false};

    // Shared with the GUI thread, under Mutex.
    std::mutex Mutex;
    std::condition_variable Wake;
    int Request = -1;
    bool Quit = false;
    bool Ended = false;
};

TTrainerSounds::TTrainerSounds(QObject* parent, std::unique_ptr<ISoundOutput> output)
    : QObject(parent)
    , FPlayer(std::make_shared<TPlayer>(std::move(output)))
{
    // Only a widget paints; the sound library itself needs no widgets.
    if (parent != nullptr && parent->isWidgetType())
        parent->installEventFilter(this);
}

TTrainerSounds::~TTrainerSounds()
{
    if (!FThread.joinable())
        return;
    bool ended = false;
    {
        std::unique_lock lock(FPlayer->Mutex);
        FPlayer->Quit = true;
        FPlayer->Wake.notify_all();
        ended = FPlayer->Wake.wait_for(lock, ExitWait, [this] { return FPlayer->Ended; });
    }
    // A thread still inside the sound library waits there on a server that
    // does not answer, maybe for ever: it keeps the player alive and is left
    // behind, so that the program ends all the same.
    if (ended)
        FThread.join();
    else
        FThread.detach();
}

bool TTrainerSounds::eventFilter(QObject* watched, QEvent* event)
{
    // Start once the first paint is done, not in its middle.
    if (event->type() == QEvent::Paint && watched == parent()) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &TTrainerSounds::Start);
    }
    return QObject::eventFilter(watched, event);
}

void TTrainerSounds::Start()
{
    if (FThread.joinable())
        return;
    // A sound asked for before the window had painted is not played late.
    {
        std::lock_guard lock(FPlayer->Mutex);
        FPlayer->Request = -1;
    }
    FThread = std::thread([player = FPlayer] { player->Run(); });
}

bool TTrainerSounds::Started() const
{
    return FThread.joinable();
}

void TTrainerSounds::Play(std::u16string_view name)
{
    const auto found = std::find(SoundNames.begin(), SoundNames.end(), name);
    if (found == SoundNames.end())
        return;
    FLastPlayed = static_cast<int>(found - SoundNames.begin());
    {
        std::lock_guard lock(FPlayer->Mutex);
        FPlayer->Request = FLastPlayed;
    }
    FPlayer->Wake.notify_all();
}

bool TTrainerSounds::HasDevice() const
{
    return FPlayer->DeviceOpen.load();
}

QString TTrainerSounds::LastPlayed() const
{
    if (FLastPlayed < 0)
        return {};
    return QString::fromStdU16String(std::u16string(SoundNames[static_cast<std::size_t>(FLastPlayed)]));
}

void TTrainerSounds::TPlayer::Run()
{
    for (std::size_t i = 0; i < Sounds.size(); ++i) {
        QFile file(QStringLiteral(":/sounds/Sound%1.wav").arg(i + 1));
        if (file.open(QIODevice::ReadOnly))
            Sounds[i] = ReadPcmWave(file.readAll());
    }
    desktop::TraceStartupStep("sounds read");
    // The device is opened by the first sound: the sound library and the
    // route to a sound server (some 2.5 MB with their libraries) are not
    // loaded into a program that never sounds.
    std::optional<std::chrono::steady_clock::time_point> lastAttempt;
    bool open = false;
    for (;;) {
        int index = -1;
        {
            std::unique_lock lock(Mutex);
            Wake.wait(lock, [this] { return Quit || Request >= 0; });
            if (Quit)
                break;
            index = std::exchange(Request, -1);
        }
        if (!open) {
            const auto now = std::chrono::steady_clock::now();
            if (lastAttempt && now - *lastAttempt < RetryPause)
                continue;
            const bool first = !lastAttempt;
            lastAttempt = now;
            open = OpenDevice();
            if (first)
                desktop::TraceStartupStep(open ? "sound device open" : "no sound device");
            if (!open)
                continue;
        }
        PlayOne(static_cast<std::size_t>(index));
        open = DeviceOpen.load();
    }
    // What is still queued is dropped, not played out.
    if (DeviceOpen.exchange(false))
        Output->Close();
    {
        std::lock_guard lock(Mutex);
        Ended = true;
    }
    Wake.notify_all();
}

bool TTrainerSounds::TPlayer::OpenDevice()
{
    std::string error;
    if (Output->Open(Sounds[0].Rate > 0 ? Sounds[0].Rate : DefaultRate, error)) {
        DeviceOpen = true;
        return true;
    }
    if (!Warned) {
        Warned = true;
        std::fprintf(stderr, "paltsekhod: no sound device (%s); the sounds stay silent\n", error.c_str());
    }
    return false;
}

bool TTrainerSounds::TPlayer::NewRequestWaiting()
{
    std::lock_guard lock(Mutex);
    return Quit || Request >= 0;
}

void TTrainerSounds::TPlayer::PlayOne(std::size_t index)
{
    // Whatever still sounds is cut off by the new sound.
    Output->Drop();
    // The device takes as much of the sound as it has room for at once; the
    // rest goes as it plays, with a look for a new sound before each write.
    const std::vector<std::uint8_t>& samples = Sounds[index].Samples;
    const long total = static_cast<long>(samples.size());
    for (long at = 0; at < total;) {
        if (NewRequestWaiting())
            return;
        const long written = Output->Write(samples.data() + at, total - at);
        if (written < 0) {
            DeviceOpen = false;
            Output->Close();
            return;
        }
        if (written == 0)
            Output->Wait(DeviceWait);
        at += written;
    }
}

}  // namespace sound
