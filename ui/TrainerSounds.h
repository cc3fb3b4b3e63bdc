#pragma once
// The three sounds of the trainer, loaded once from the program's resources.
// A new sound cuts off the one playing; without a sound device nothing plays
// and nothing waits.

#include <QObject>
#include <QSoundEffect>

#include <array>
#include <memory>
#include <string_view>

namespace ui {

class TTrainerSounds : public QObject {
    Q_OBJECT
public:
    explicit TTrainerSounds(QObject* parent = nullptr);

    // Plays "Sound1", "Sound2" or "Sound3"; other names are ignored.
    void Play(std::u16string_view name);

    // False where the machine has no sound device: then nothing is played.
    bool HasDevice() const { return FEffects[0] != nullptr; }

    // The name of the sound last asked for (empty before the first).
    QString LastPlayed() const { return FLastPlayed; }

private:
    std::array<QSoundEffect*, 3> FEffects{};
    QString FLastPlayed;
};

}  // namespace ui
