#include "sound/TrainerSounds.h"

#include <QEvent>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace sound {

namespace {

constexpr std::array<std::u16string_view, 3> SoundNames{u"Sound1", u"Sound2", u"Sound3"};

// A few milliseconds of samples per write, so a new request is seen soon.
constexpr long ChunkSamples = 256;

// A device that failed is tried again on a later sound, but not sooner than this.
constexpr auto RetryPause = std::chrono::seconds(2);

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

TTrainerSounds::TTrainerSounds(QObject* parent, std::unique_ptr<ISoundOutput> output)
    : QObject(parent), FOutput(std::move(output))
{
    // Only a widget paints; the sound library itself needs no widgets.
    if (parent != nullptr && parent->isWidgetType())
        parent->installEventFilter(this);
}

TTrainerSounds::~TTrainerSounds()
{
    {
        std::lock_guard lock(FMutex);
        FQuit = true;
    }
    FWake.notify_one();
    if (FThread.joinable())
        FThread.join();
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
    if (!FThread.joinable())
        FThread = std::thread(&TTrainerSounds::Run, this);
}

void TTrainerSounds::Play(std::u16string_view name)
{
    const auto found = std::find(SoundNames.begin(), SoundNames.end(), name);
    if (found == SoundNames.end())
        return;
    FLastPlayed = static_cast<int>(found - SoundNames.begin());
    {
        std::lock_guard lock(FMutex);
        FRequest = FLastPlayed;
    }
    FWake.notify_one();
}

QString TTrainerSounds::LastPlayed() const
{
    if (FLastPlayed < 0)
        return {};
    return QString::fromStdU16String(std::u16string(SoundNames[static_cast<std::size_t>(FLastPlayed)]));
}

void TTrainerSounds::Run()
{
    for (std::size_t i = 0; i < FSounds.size(); ++i) {
        QFile file(QStringLiteral(":/sounds/Sound%1.wav").arg(i + 1));
        if (file.open(QIODevice::ReadOnly))
            FSounds[i] = ReadPcmWave(file.readAll());
    }
    // A sound asked for before the device was open is not played late.
    {
        std::lock_guard lock(FMutex);
        FRequest = -1;
    }
    auto lastAttempt = std::chrono::steady_clock::now();
    bool open = OpenDevice();
    for (;;) {
        int index = -1;
        {
            std::unique_lock lock(FMutex);
            FWake.wait(lock, [this] { return FQuit || FRequest >= 0; });
            if (FQuit)
                break;
            index = std::exchange(FRequest, -1);
        }
        if (!open) {
            const auto now = std::chrono::steady_clock::now();
            if (now - lastAttempt < RetryPause)
                continue;
            lastAttempt = now;
            if (!(open = OpenDevice()))
                continue;
        }
        PlayOne(static_cast<std::size_t>(index));
        open = FDeviceOpen.load();
    }
    if (FDeviceOpen.exchange(false))
        FOutput->Close();
}

bool TTrainerSounds::OpenDevice()
{
    std::string error;
    if (FOutput->Open(FSounds[0].Rate > 0 ? FSounds[0].Rate : 22050, error)) {
        FDeviceOpen = true;
        return true;
    }
    if (!FWarned) {
        FWarned = true;
        std::fprintf(stderr, "paltsekhod: no sound device (%s); the sounds stay silent\n", error.c_str());
    }
    return false;
}

bool TTrainerSounds::NewRequestWaiting()
{
    std::lock_guard lock(FMutex);
    return FQuit || FRequest >= 0;
}

void TTrainerSounds::PlayOne(std::size_t index)
{
    // Whatever still sounds is cut off by the new sound.
    FOutput->Drop();
    const std::vector<std::uint8_t>& samples = FSounds[index].Samples;
    const long total = static_cast<long>(samples.size());
    for (long at = 0; at < total;) {
        if (NewRequestWaiting())
            return;
        const long written = FOutput->Write(samples.data() + at, std::min(ChunkSamples, total - at));
        if (written < 0) {
            FDeviceOpen = false;
            FOutput->Close();
            return;
        }
        at += written;
    }
    // Let it sound out, but wake for the next request at once.
    for (long pending = FOutput->Pending(); pending > 0; pending = FOutput->Pending()) {
        const int rate = FSounds[index].Rate > 0 ? FSounds[index].Rate : 22050;
        const auto wait = std::chrono::microseconds(std::min<long long>(pending * 1000000LL / rate, 20000));
        std::unique_lock lock(FMutex);
        if (FWake.wait_for(lock, wait, [this] { return FQuit || FRequest >= 0; }))
            return;
    }
    FOutput->Finish();
}

}  // namespace sound
