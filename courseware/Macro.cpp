/*
 * Plays a document's macro step by step, and converts its steps to and from the flat form a form
 * stream holds. Play walks the live items and calls CheckAndPerform, which binds the step's
 * argument anew and then hands over to Perform; the first invalid step ends the play with an
 * exception. Select steps act on the document list, mouse and sleep steps go through the playback
 * device. Flat items keep references as plain names, and a property table drives their reading and
 * writing. Between the two forms the command is copied first, because setting it on a live step
 * can reset the document index.
 */
#include "courseware/Macro.h"

#include "courseware/DesignPoint.h"
#include "courseware/Docs.h"
#include "courseware/Playback.h"
#include "platform/PlaybackDevice.h"

#include <QWidget>

#include <limits>

namespace courseware {

using platform::CheckedCast;
using platform::Format;

// TMacroItem

TMacroItem::TMacroItem(platform::TCollection& collection)
    : TOwnedObjectCollectionItem(collection)
    , FMethod(std::make_unique<TExecuteContainer>(this))
    , FNotify(std::make_unique<TNotifyContainer>(this))
    , FPoint(std::make_unique<TComponentContainer>(this))
    , FControl(std::make_unique<TComponentContainer>(this))
{
    // Set before the containers receive a name or value, so the narrower class already applies to
    // the first component offered.
    FPoint->SetComponentClass(&TDesignPoint::staticMetaObject);
    FControl->SetComponentClass(&QWidget::staticMetaObject);
}

TMacroItem::~TMacroItem() = default;

void TMacroItem::SetCmd(TMacroCmd cmd)
{
    FCmd = cmd;
    // Setting mcSelect clears the index even if the step was a select step before, so a caller
    // must set the command first and the index after it.
    if (cmd == mcSelect)
        SetSelectDocIndex(diNone);
    Changed(false);
}

void TMacroItem::SetmSeconds(std::uint32_t mSeconds)
{
    FmSeconds = mSeconds;
    Changed(false);
}

void TMacroItem::SetSelectDocIndex(int selectDocIndex)
{
    FSelectDocIndex = selectDocIndex;
    Changed(false);
}

void TMacroItem::SetControl(const TPropContainer& control)
{
    FControl->Assign(&control);
    Changed(false);
}

void TMacroItem::SetMethod(const TPropContainer& method)
{
    FMethod->Assign(&method);
    Changed(false);
}

void TMacroItem::SetPoint(const TPropContainer& point)
{
    FPoint->Assign(&point);
    Changed(false);
}

void TMacroItem::SetNotify(const TPropContainer& notify)
{
    FNotify->Assign(&notify);
    Changed(false);
}

TDoc* TMacroItem::OwnerDoc() const
{
    const platform::TCollection* collection = Collection();
    if (collection == nullptr)
        return nullptr;
    return CheckedCast<TDoc>(collection->GetOwner());
}

// The same four commands set FControlStored in TFilerMacroItem::SetCmd; a new command that takes a
// control has to be added in both places.
bool TMacroItem::UsesControl() const
{
    return FCmd == mcMouseToControl || FCmd == mcMouseDown || FCmd == mcMouseUp || FCmd == mcRepaint;
}

bool TMacroItem::UsesmSeconds() const
{
    return FCmd == mcSleep;
}

bool TMacroItem::UsesPoint() const
{
    return FCmd == mcMouseToPoint;
}

bool TMacroItem::UsesSelectDocIndex() const
{
    return FCmd == mcSelect;
}

// Without a document there is no upper bound; a document outside a list gives -1, which leaves
// only the negative navigation values. A list of five documents gives 4.
int TMacroItem::MaxSelectDocIndex() const
{
    const TDoc* doc = OwnerDoc();
    if (doc == nullptr)
        return std::numeric_limits<int>::max();
    const TDocList* list = doc->DocList();
    return list == nullptr ? -1 : list->Count() - 1;
}

bool TMacroItem::Rebind(TPropContainer& container) const
{
    // A copy, because Name returns a reference to the very field that SetName may overwrite.
    // Setting the same name again makes the container look it up afresh, so a component or method
    // that has come or gone since the last binding is noticed.
    const QString name = container.Name();
    container.SetName(name);
    return container.Value().IsSet();
}

// Only the argument that the current command uses is bound and checked; the other containers keep
// their state. A command outside 0..8 matches no case, so it counts as invalid and nothing is
// performed.
bool TMacroItem::CheckAndPerform()
{
    bool valid = false;
    switch (FCmd) {
    case mcNotify:
        valid = Rebind(*FNotify);
        break;
    case mcExecute:
        valid = Rebind(*FMethod);
        break;
    case mcSelect: {
        const TDoc* doc = OwnerDoc();
        // The lower bound is diUpNext, the smallest navigation value. With three documents, -7 to
        // 2 pass and 3 fails; diNone passes too and then does nothing.
        valid = doc != nullptr && doc->DocList() != nullptr && FSelectDocIndex >= diUpNext
            && FSelectDocIndex <= MaxSelectDocIndex();
        break;
    }
    case mcMouseToControl:
    case mcMouseDown:
    case mcMouseUp:
    case mcRepaint:
        valid = Rebind(*FControl);
        break;
    case mcMouseToPoint:
        valid = Rebind(*FPoint);
        break;
    case mcSleep:
        valid = true;
        break;
    }
    // Performing may run code that frees this step, so only the local result is read afterwards.
    if (valid)
        Perform();
    return valid;
}

// Does not bind names again. It can be called without CheckAndPerform, so a missing method,
// component or document list makes the step do nothing here instead of raising an error.
void TMacroItem::Perform()
{
    switch (FCmd) {
    case mcNotify:
        // The method receives the document that holds the macro as its sender, not the step or the
        // macro.
        if (FNotify->Value().IsSet())
            FNotify->GetMethod().Call(OwnerDoc());
        break;
    case mcExecute:
        if (FMethod->Value().IsSet())
            FMethod->GetMethod().Call();
        break;
    case mcSelect:
        PerformSelect();
        break;
    case mcMouseToControl:
        if (auto* control = CheckedCast<QWidget>(FControl->Component()))
            MoveCursorToControl(*control);
        break;
    case mcMouseToPoint:
        if (auto* point = CheckedCast<TDesignPoint>(FPoint->Component()))
            MoveCursorToPoint(*point);
        break;
    case mcMouseDown:
        if (auto* control = CheckedCast<QWidget>(FControl->Component()))
            SendMouseDown(*control);
        break;
    case mcMouseUp:
        if (auto* control = CheckedCast<QWidget>(FControl->Component()))
            SendMouseUp(*control);
        break;
    case mcSleep:
        // EndlessSleep does not reach the device: the step returns at once, still counts as valid,
        // and a play goes on to the next step.
        if (FmSeconds != EndlessSleep)
            platform::PlaybackDevice().Sleep(FmSeconds);
        break;
    case mcRepaint:
        if (auto* control = CheckedCast<QWidget>(FControl->Component()))
            control->repaint();
        break;
    }
}

void TMacroItem::PerformSelect()
{
    TDoc* doc = OwnerDoc();
    TDocList* list = doc != nullptr ? doc->DocList() : nullptr;
    if (list == nullptr)
        return;
    switch (FSelectDocIndex) {
    case diNone:
        break;
    case diBack:
        list->Back();
        break;
    case diPrev:
        list->Prev();
        break;
    case diNext:
        list->Next();
        break;
    case diDown:
        list->Down();
        break;
    case diUp:
        list->Up();
        break;
    case diUpNext:
        list->UpNext();
        break;
    default:
        // The index names a document here. CheckAndPerform has already held it to the list's
        // range; a caller of Perform alone must see to that itself.
        if (TDoc* target = list->Items(FSelectDocIndex))
            target->SetSelected(true);
        break;
    }
}

void TMacroItem::MoveCursorToPoint(const TDesignPoint& point) const
{
    // Comes before the mapping below, so the global position is worked out from where the form
    // stands after the call. The rectangle is the single pixel at the point.
    platform::PlaybackDevice().BringIntoView(*OwnerForm(), QRect(point.Left(), point.Top(), 1, 1));
    const QPoint target = OwnerForm()->mapToGlobal(QPoint(point.Left(), point.Top()));
    MoveCursorTo(target.x(), target.y(), point.SleepPerPixel());
}

// Builds the text that Play reports for a step, from the names as stored, bound or not. A sleep of
// 500 gives Sleep(500), index -2 gives Select(diBack), index 3 gives Select(3), and an unbound
// point gives MouseToPoint(,). A command outside 0..8 gives an empty string.
QString TMacroItem::GetDisplayName() const
{
    auto call = [](const char* command, const QString& argument) {
        return QString::fromLatin1(command) + QLatin1Char('(') + argument + QLatin1Char(')');
    };
    switch (FCmd) {
    case mcNotify:
        return call("Notify", FNotify->Name());
    case mcExecute:
        return call("Execute", FMethod->Name());
    case mcSelect:
        switch (FSelectDocIndex) {
        case diUpNext: return call("Select", QStringLiteral("diUpNext"));
        case diUp: return call("Select", QStringLiteral("diUp"));
        case diDown: return call("Select", QStringLiteral("diDown"));
        case diNext: return call("Select", QStringLiteral("diNext"));
        case diPrev: return call("Select", QStringLiteral("diPrev"));
        case diBack: return call("Select", QStringLiteral("diBack"));
        case diNone: return call("Select", QStringLiteral("diNone"));
        default: return call("Select", QString::number(FSelectDocIndex));
        }
    case mcMouseToControl:
        return call("MouseToControl", FControl->Name());
    case mcMouseToPoint: {
        // Only a bound design point shows its values.
        const auto* point = qobject_cast<const TDesignPoint*>(FPoint->Component());
        return call("MouseToPoint", point != nullptr ? DesignPointText(*point) : QStringLiteral(","));
    }
    case mcMouseDown:
        return call("MouseDown", FControl->Name());
    case mcMouseUp:
        return call("MouseUp", FControl->Name());
    case mcSleep:
        return call("Sleep", QString::number(FmSeconds));
    case mcRepaint:
        return call("Repaint", FControl->Name());
    }
    return {};
}

void TMacroItem::AssignTo(TPersistent* dest) const
{
    auto* target = dynamic_cast<TMacroItem*>(dest);
    // Other targets, the flat item among them, are left to the base class; TFilerMacroItem takes a
    // live step through its own Assign.
    if (target == nullptr) {
        TOwnedObjectCollectionItem::AssignTo(dest);
        return;
    }
    if (target == this)
        return;
    // Through the write, so a select step first resets the index.
    target->SetCmd(FCmd);
    target->FControl->Assign(FControl.get());
    target->FMethod->Assign(FMethod.get());
    target->SetmSeconds(FmSeconds);
    target->FNotify->Assign(FNotify.get());
    target->FPoint->Assign(FPoint.get());
    // Has to stay after SetCmd, which has just set the target's index to diNone if this is a
    // select step.
    target->FSelectDocIndex = FSelectDocIndex;
}

// TFilerMacroItem

void TFilerMacroItem::SetCmd(TMacroCmd cmd)
{
    FCmd = cmd;
    // The flags follow from the command alone, so at most one is set, and none for a command
    // outside 0..8. The values themselves stay untouched; unlike the live step, a select command
    // does not reset the index here.
    FControlStored = cmd == mcMouseToControl || cmd == mcMouseDown || cmd == mcMouseUp || cmd == mcRepaint;
    FmSecondsStored = cmd == mcSleep;
    FMethodStored = cmd == mcExecute;
    FPointStored = cmd == mcMouseToPoint;
    FSelectDocIndexStored = cmd == mcSelect;
    FNotifyStored = cmd == mcNotify;
}

namespace {

// Indexed by the command's number, so the order must match TMacroCmd.
constexpr const char* MacroCmdIdents[] = {"mcNotify",    "mcExecute", "mcSelect",  "mcMouseToControl", "mcMouseToPoint",
                                          "mcMouseDown", "mcMouseUp", "mcSleep", "mcRepaint"};

} // namespace

QByteArray MacroCmdIdent(TMacroCmd cmd)
{
    // The underlying type is unsigned, so this one comparison keeps the index within the table.
    return cmd <= mcRepaint ? QByteArray(MacroCmdIdents[cmd]) : QByteArray();
}

// Tries the identifiers in command order, so MCSLEEP and mcSleep both give mcSleep. The whole
// identifier has to match; an empty one gives none.
std::optional<TMacroCmd> MacroCmdOf(QByteArrayView ident)
{
    for (int cmd = mcNotify; cmd <= mcRepaint; ++cmd)
        if (ident.compare(MacroCmdIdents[cmd], Qt::CaseInsensitive) == 0)
            return static_cast<TMacroCmd>(cmd);
    return std::nullopt;
}

QString NoMacroCommand(QByteArrayView ident)
{
    return QStringLiteral("'%1' is no macro command").arg(QString::fromLatin1(ident));
}

namespace {

using TStepProperty = TStoredProperty<TFilerMacroItem>;

void ReadCmd(TFilerMacroItem& step, platform::TReader& reader)
{
    // Taken before the identifier is read, so an error points at its start and not behind it.
    const qint64 offset = reader.Position();
    const QByteArray ident = reader.ReadIdent();
    const std::optional<TMacroCmd> cmd = MacroCmdOf(ident);
    // The command is dereferenced right after this, so the code relies on Error leaving by an
    // exception.
    if (!cmd)
        reader.Error(offset, NoMacroCommand(ident));
    step.SetCmd(*cmd);
}

void WriteCmd(const TFilerMacroItem& step, platform::TWriter& writer)
{
    const QByteArray ident = MacroCmdIdent(step.Cmd());
    // An unknown command stops the writing, since there is no identifier that could be read back
    // as the same number.
    if (ident.isEmpty())
        throw platform::EWriteError(Format("A macro step has no command %d", int(step.Cmd())));
    writer.WriteIdent(ident);
}

// Cmd first; each other property only where the command's flag is set, and
// names only when they are not empty. The writer writes them in this order.
const TStepProperty MacroItemTable[] = {
    {"Cmd", ReadCmd, [](const TFilerMacroItem&) { return true; }, WriteCmd},
    {"Control", [](TFilerMacroItem& s, platform::TReader& r) { s.SetControl(r.ReadText()); },
     [](const TFilerMacroItem& s) { return s.ControlStored() && !s.Control().isEmpty(); },
     [](const TFilerMacroItem& s, platform::TWriter& w) { w.WriteText(s.Control()); }},
    // Stored as the same 32 bits taken as a signed number.
    {"mSeconds", [](TFilerMacroItem& s, platform::TReader& r) { s.SetmSeconds(static_cast<std::uint32_t>(r.ReadInteger())); },
     [](const TFilerMacroItem& s) { return s.mSecondsStored(); },
     [](const TFilerMacroItem& s, platform::TWriter& w) { w.WriteInteger(static_cast<qint32>(s.mSeconds())); }},
    {"Method", [](TFilerMacroItem& s, platform::TReader& r) { s.SetMethod(r.ReadText()); },
     [](const TFilerMacroItem& s) { return s.MethodStored() && !s.Method().isEmpty(); },
     [](const TFilerMacroItem& s, platform::TWriter& w) { w.WriteText(s.Method()); }},
    {"Point", [](TFilerMacroItem& s, platform::TReader& r) { s.SetPoint(r.ReadText()); },
     [](const TFilerMacroItem& s) { return s.PointStored() && !s.Point().isEmpty(); },
     [](const TFilerMacroItem& s, platform::TWriter& w) { w.WriteText(s.Point()); }},
    {"SelectDocIndex", [](TFilerMacroItem& s, platform::TReader& r) { s.SetSelectDocIndex(r.ReadInteger()); },
     [](const TFilerMacroItem& s) { return s.SelectDocIndexStored(); },
     [](const TFilerMacroItem& s, platform::TWriter& w) { w.WriteInteger(s.SelectDocIndex()); }},
    {"Notify", [](TFilerMacroItem& s, platform::TReader& r) { s.SetNotify(r.ReadText()); },
     [](const TFilerMacroItem& s) { return s.NotifyStored() && !s.Notify().isEmpty(); },
     [](const TFilerMacroItem& s, platform::TWriter& w) { w.WriteText(s.Notify()); }},
};

} // namespace

// The span refers to a table with static storage, so it stays valid for callers that keep it.
std::span<const TStoredProperty<TFilerMacroItem>> MacroItemProperties()
{
    return MacroItemTable;
}

void TFilerMacroItem::WriteProperties(platform::TWriter& writer) const
{
    WriteStored(MacroItemProperties(), *this, writer);
}

// Setters for the other properties leave the flags alone; only reading Cmd sets them.
bool TFilerMacroItem::ReadProperty(QByteArrayView name, platform::TReader& reader)
{
    return ReadStored(MacroItemProperties(), name, *this, reader);
}

// Takes a live step or another flat one. From a live step only the containers' names are kept, not
// what they are bound to; SetCmd recomputes the flags in both cases.
void TFilerMacroItem::Assign(const TPersistent* source)
{
    if (const auto* step = dynamic_cast<const TMacroItem*>(source)) {
        // Every value is taken; the flags alone decide what a stream receives.
        SetCmd(step->Cmd());
        FNotify = step->Notify().Name();
        FMethod = step->Method().Name();
        FControl = step->Control().Name();
        FmSeconds = step->mSeconds();
        FPoint = step->Point().Name();
        FSelectDocIndex = step->SelectDocIndex();
        return;
    }
    if (const auto* other = dynamic_cast<const TFilerMacroItem*>(source)) {
        SetCmd(other->FCmd);
        FNotify = other->FNotify;
        FMethod = other->FMethod;
        FControl = other->FControl;
        FmSeconds = other->FmSeconds;
        FPoint = other->FPoint;
        FSelectDocIndex = other->FSelectDocIndex;
        return;
    }
    TCollectionItem::Assign(source);
}

void TFilerMacroItem::AssignTo(TPersistent* dest) const
{
    auto* step = dynamic_cast<TMacroItem*>(dest);
    if (step == nullptr) {
        TCollectionItem::AssignTo(dest);
        return;
    }
    // First, because on a live step it resets the index that is written at the end. The names go
    // through the containers' virtual SetName, so each container treats its name by its own rules.
    step->SetCmd(FCmd);
    step->Notify().SetName(FNotify);
    step->Method().SetName(FMethod);
    step->Control().SetName(FControl);
    step->SetmSeconds(FmSeconds);
    step->Point().SetName(FPoint);
    // Through the write: the stored index replaces the reset of a select step.
    step->SetSelectDocIndex(FSelectDocIndex);
}

// TCustomMacro

TCustomMacro::TCustomMacro(TOwnerRef owner)
    : TOwnedObjectCollection(std::move(owner), platform::ItemClassOf<TMacroItem>())
{
}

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
{
}

// TFilerMacro

TFilerMacro::TFilerMacro()
    : TCollection(platform::ItemClassOf<TFilerMacroItem>())
{
}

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

} // namespace courseware
