/*
 * Loads the effects up front and plays one by name. A name's position in the list is also its
 * effect's index, so both must keep the same order.
 */
#include "ui/TrainerSounds.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QUrl>

namespace ui {

TTrainerSounds::TTrainerSounds(QObject* parent) : QObject(parent)
{
    // Without a sound device the effects would only complain on every load.
    if (QMediaDevices::defaultAudioOutput().isNull())
        return;
    // Index 0 loads Sound1.wav.
    for (std::size_t i = 0; i < FEffects.size(); ++i) {
        auto* effect = new QSoundEffect(this);
        effect->setSource(QUrl(QStringLiteral("qrc:/sounds/Sound%1.wav").arg(i + 1)));
        FEffects[i] = effect;
    }
}

void TTrainerSounds::Play(std::u16string_view name)
{
    const QString text = QString::fromStdU16String(std::u16string(name));
    static const QStringList names{QStringLiteral("Sound1"), QStringLiteral("Sound2"), QStringLiteral("Sound3")};
    const qsizetype index = names.indexOf(text);
    if (index < 0)
        return;
    // Recorded before the device check, so LastPlayed also works on a machine without sound.
    FLastPlayed = text;
    if (FEffects[0] == nullptr)
        return;
    for (QSoundEffect* effect : FEffects)
        effect->stop();
    FEffects[static_cast<std::size_t>(index)]->play();
}

}  // namespace ui
