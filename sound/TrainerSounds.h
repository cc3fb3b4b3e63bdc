#pragma once
// The three sounds of the trainer, played on a thread of their own so that a
// key never waits for the device. A new sound cuts off the one playing; a
// missing or busy device plays nothing and is reported once. The sounds are
// read only after the window they belong to has first painted, and the
// device is opened by the first sound, so neither costs the start-up. A device that stalls
// never holds the program's end: a thread stuck in it is left behind.

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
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

    // Starts the player's thread, which reads the sounds and waits for the
    // first, which opens the device. Called by itself after the parent
    // widget's first paint.
    void Start();

    // True once the player's thread runs.
    bool Started() const;

    // True while the device is open.
    bool HasDevice() const;

    // The name of the sound last asked for (empty before the first).
    QString LastPlayed() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The player's thread and all it touches: shared with the thread, so that
    // a thread left behind at exit has nothing freed under it.
    struct TPlayer;

    std::shared_ptr<TPlayer> FPlayer;
    std::thread FThread;
    int FLastPlayed = -1;
};

}  // namespace sound
