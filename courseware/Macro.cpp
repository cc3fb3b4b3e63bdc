#include "courseware/Macro.h"

#include "courseware/Docs.h"
#include "forms/FormReader.h"
#include "forms/FormWriter.h"
#include "platform/PlaybackDevice.h"

namespace courseware {

using platform::Format;

// TCustomMacro

TCustomMacro::TCustomMacro(TOwnerRef owner)
    : TOwnedObjectCollection(std::move(owner), platform::ItemClassOf<TMacroItem>())
{}

TMacroItem* TCustomMacro::Items(int index) const
{
    // The cast holds because the constructor fixes TMacroItem as the collection's item class.
    return static_cast<TMacroItem*>(TOwnedObjectCollection::Items(index));
}

TMacroItem* TCustomMacro::Add()
{
    return static_cast<TMacroItem*>(TOwnedObjectCollection::Add());
}

// Steps are taken by position, so one that a called method appends is played as well. The message,
// the name path and the display text are all fixed before or at the failing step, which lets the
// exception outlive the macro.
void TCustomMacro::Play()
{
    // The count is read anew before every step: a called method may add or
    // remove steps, or free the macro with its document, which ends the play.
    const std::weak_ptr<int> alive = FLife;
    for (int i = 0; i < Count(); ++i) {
        // A stopped play leaves the steps performed so far as they are.
        platform::IPlaybackDevice& device = platform::PlaybackDevice();
        // Asked before each step, the first included, so a stop already requested performs
        // nothing.
        if (device.StopRequested())
            return;
        // Taken before the step runs, which may free the macro.
        const QString path = GetNamePath();
        const QString step = Items(i)->GetDisplayName();
        device.StepStarting(path, i, step);
        if (!Items(i)->CheckAndPerform())
            throw EMacroStepError(Format("Invalid argument in macro %s on line %d.", path, i), path, i, step);
        // Must come before the loop goes on, because both the index test and Items read the macro,
        // which the step may have freed.
        if (alive.expired())
            return;
    }
}

// Both parts are needed: owner path Docs and property Macro give Docs.Macro, while an empty path,
// an empty property name or an owner that is not a TPersistent falls back to the class name.
QString TCustomMacro::GetNamePath() const
{
    if (const TPersistent* owner = GetOwner().Persistent()) {
        const QString ownerPath = owner->GetNamePath();
        const QString property = owner->PropertyNameOf(this);
        if (!ownerPath.isEmpty() && !property.isEmpty())
            return ownerPath + QLatin1Char('.') + property;
    }
    return ClassName();
}

TMacro::TMacro(TDoc* owner)
    : TCustomMacro(static_cast<TPersistent*>(owner))
{}

// TFilerMacro

TFilerMacro::TFilerMacro()
    : TCollection(platform::ItemClassOf<TFilerMacroItem>())
{}

TFilerMacroItem* TFilerMacro::Items(int index) const
{
    // Every item is created as the class given to the constructor, which is what this cast depends
    // on.
    return static_cast<TFilerMacroItem*>(TCollection::Items(index));
}

TFilerMacroItem* TFilerMacro::Add()
{
    return static_cast<TFilerMacroItem*>(TCollection::Add());
}

}  // namespace courseware
