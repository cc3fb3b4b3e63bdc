#pragma once
// The three sounds of the trainer, played on a thread of their own so that a
// key never waits for the device. A new sound cuts off the one playing; a
// missing or busy device plays nothing and is reported once. The device is
// opened and the sounds are read only after the window it belongs to has
// first painted, so they cost the start-up nothing.

#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "sound/SoundOutput.h"

namespace sound {

// The samples of an 8-bit unsigned mono PCM WAV file; empty when the file is
// not one.
struct TPcmSound {
    int Rate = 0;
    std::vector<std::uint8_t> Samples;
};
TPcmSound ReadPcmWave(const QByteArray& file);

class TTrainerSounds : public QObject {
    Q_OBJECT
public:
    explicit TTrainerSounds(QObject* parent = nullptr, std::unique_ptr<ISoundOutput> output = MakeSoundOutput());
    ~TTrainerSounds() override;

    // Plays "Sound1", "Sound2" or "Sound3"; other names are ignored. Returns
    // at once and allocates nothing.
    void Play(std::u16string_view name);

    // Reads the sounds and opens the device on the player's thread. Called by
    // itself after the parent widget's first paint.
    void Start();

    // True while the device is open.
    bool HasDevice() const { return FDeviceOpen.load(); }

    // The name of the sound last asked for (empty before the first).
    QString LastPlayed() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run();
    bool OpenDevice();
    void PlayOne(std::size_t index);
    bool NewRequestWaiting();

    std::unique_ptr<ISoundOutput> FOutput;
    std::array<TPcmSound, 3> FSounds;
    int FLastPlayed = -1;
    std::atomic<bool> FDeviceOpen{false};
    bool FWarned = false;

    std::thread FThread;
    std::mutex FMutex;
    std::condition_variable FWake;
    int FRequest = -1;
    bool FQuit = false;
};

}  // namespace sound
