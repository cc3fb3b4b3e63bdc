/*
 * Holds one step of a document's macro and performs it. The command selects, through the
 * MacroCommands table, the one argument that counts; the others keep their values but are not used
 * in play. TCustomMacro::Play calls CheckAndPerform, which binds a named argument afresh, checks
 * it and only then lets Perform act through the document, its list or the playback device. The
 * containers for named arguments are owned by the step, so they reach the form through the step
 * and its collection.
 */
#include "courseware/MacroItem.h"

#include "courseware/DesignPoint.h"
#include "courseware/Docs.h"
#include "courseware/Playback.h"
#include "platform/PlaybackDevice.h"

#include <QWidget>

#include <algorithm>
#include <limits>

namespace courseware {

using platform::CheckedCast;

TMacroItem::TMacroItem(platform::TCollection& collection)
    : TOwnedObjectCollectionItem(collection)
    , FMethod(std::make_unique<TExecuteContainer>(this))
    , FNotify(std::make_unique<TNotifyContainer>(this))
    , FPoint(std::make_unique<TComponentContainer>(this))
    , FControl(std::make_unique<TComponentContainer>(this))
{
    // These classes limit what SetValue accepts: a design point for Point, a widget for Control.
    FPoint->SetComponentClass(&TDesignPoint::staticMetaObject);
    FControl->SetComponentClass(&QWidget::staticMetaObject);
}

TMacroItem::~TMacroItem() = default;

void TMacroItem::SetCmd(TMacroCmd cmd)
{
    FCmd = cmd;
    // Set the command before the index: an index of 3 written first is replaced by diNone here.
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
    // The step keeps its own container and takes over the name, which is bound again from this
    // step's form.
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

bool TMacroItem::UsesControl() const
{
    return MacroCmdUses(FCmd, TMacroArg::Control);
}

bool TMacroItem::UsesmSeconds() const
{
    return MacroCmdUses(FCmd, TMacroArg::mSeconds);
}

bool TMacroItem::UsesPoint() const
{
    return MacroCmdUses(FCmd, TMacroArg::Point);
}

bool TMacroItem::UsesSelectDocIndex() const
{
    return MacroCmdUses(FCmd, TMacroArg::SelectDocIndex);
}

// Gives the container for the arguments held by name; the two numeric arguments have none and give
// null.
TPropContainer* TMacroItem::Argument(TMacroArg arg) const
{
    switch (arg) {
    case TMacroArg::Control: return FControl.get();
    case TMacroArg::Method: return FMethod.get();
    case TMacroArg::Point: return FPoint.get();
    case TMacroArg::Notify: return FNotify.get();
    case TMacroArg::mSeconds:
    case TMacroArg::SelectDocIndex: break;
    }
    return nullptr;
}

TComponentContainer* TMacroItem::ComponentArgument() const
{
    if (UsesControl())
        return FControl.get();
    if (UsesPoint())
        return FPoint.get();
    return nullptr;
}

// The highest document index a select step may hold: 4 for a list of five. An empty or absent list
// gives -1, leaving room for the navigation values only; without a document there is no upper
// limit.
int TMacroItem::MaxSelectDocIndex() const
{
    const TDoc* doc = OwnerDoc();
    if (doc == nullptr)
        return std::numeric_limits<int>::max();
    const TDocList* list = doc->DocList();
    return list == nullptr ? -1 : list->Count() - 1;
}

// Setting the same name again repeats the lookup, so a reference left unbound during loading, or
// whose component was since freed or replaced, is resolved as the form stands now. The name is
// copied first because SetName writes the field that Name refers to.
bool TMacroItem::Rebind(TPropContainer& container) const
{
    const QString name = container.Name();
    container.SetName(name);
    return container.Value().IsSet();
}

// Returns false without performing anything when the command is outside the table or its argument
// is not valid; Play turns that into EMacroStepError.
bool TMacroItem::CheckAndPerform()
{
    const TMacroCommand* command = MacroCommand(FCmd);
    if (command == nullptr)
        return false;
    bool valid = false;
    switch (command->Arg) {
    case TMacroArg::Control:
    case TMacroArg::Method:
    case TMacroArg::Point:
    case TMacroArg::Notify: valid = Rebind(*Argument(command->Arg)); break;
    case TMacroArg::SelectDocIndex: {
        const TDoc* doc = OwnerDoc();
        // With three documents, -7 to 2 pass while -8 and 3 fail. The list is tested separately
        // because MaxSelectDocIndex gives -1 without one, which would still admit the navigation
        // values.
        valid = doc != nullptr && doc->DocList() != nullptr && FSelectDocIndex >= diUpNext
                && FSelectDocIndex <= MaxSelectDocIndex();
        break;
    }
    case TMacroArg::mSeconds: valid = true; break;
    }
    if (valid)
        Perform();
    // Performing may free this step along with its macro, so only the local is read from here on.
    return valid;
}

void TMacroItem::Perform()
{
    switch (FCmd) {
    case mcNotify:
        // The handler receives the owning document as its sender.
        if (FNotify->Value().IsSet())
            FNotify->GetMethod().Call(OwnerDoc());
        break;
    case mcExecute:
        if (FMethod->Value().IsSet())
            FMethod->GetMethod().Call();
        break;
    case mcSelect: PerformSelect(); break;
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
        // A wait of EndlessSleep makes no Sleep call; the step still counts as performed and the
        // play goes on.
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
    // diNone is a valid argument that selects nothing, so a step just switched to mcSelect plays
    // without effect.
    case diNone: break;
    case diBack: list->Back(); break;
    case diPrev: list->Prev(); break;
    case diNext: list->Next(); break;
    case diDown: list->Down(); break;
    case diUp: list->Up(); break;
    case diUpNext: list->UpNext(); break;
    // CheckAndPerform has already refused values below diUpNext and beyond the list, so what
    // arrives here is a document index from 0 up.
    default:
        if (TDoc* target = list->Items(FSelectDocIndex))
            target->SetSelected(true);
        break;
    }
}

void TMacroItem::MoveCursorToPoint(const TDesignPoint& point) const
{
    // The point is brought into view before its position is mapped to the screen, so the target
    // accounts for any shift that causes.
    platform::PlaybackDevice().BringIntoView(*OwnerForm(), QRect(point.Left(), point.Top(), 1, 1));
    const QPoint target = OwnerForm()->mapToGlobal(QPoint(point.Left(), point.Top()));
    MoveCursorTo(target.x(), target.y(), point.SleepPerPixel());
}

namespace {

// The SelectDocIndex values a display text shows by name.
struct TSelectName {
    int Index;
    const char* Name;
};

constexpr TSelectName SelectNames[] = {{diUpNext, "diUpNext"}, {diUp, "diUp"},     {diDown, "diDown"},
                                       {diNext, "diNext"},     {diPrev, "diPrev"}, {diBack, "diBack"},
                                       {diNone, "diNone"}};

}  // namespace

QString TMacroItem::ArgumentText(TMacroArg arg) const
{
    switch (arg) {
    case TMacroArg::Control:
    case TMacroArg::Method:
    // The name is shown as stored, whether or not it is bound.
    case TMacroArg::Notify: return Argument(arg)->Name();
    case TMacroArg::Point: {
        // Only a bound design point shows its values.
        const auto* point = qobject_cast<const TDesignPoint*>(FPoint->Component());
        // An unbound point makes the step read "MouseToPoint(,)".
        return point != nullptr ? DesignPointText(*point) : QStringLiteral(",");
    }
    case TMacroArg::SelectDocIndex: {
        // A navigation value shows its name, so -2 reads "diBack"; other values show as numbers.
        const auto* name = std::ranges::find(SelectNames, FSelectDocIndex, &TSelectName::Index);
        return name != std::ranges::end(SelectNames) ? QString::fromLatin1(name->Name)
                                                     : QString::number(FSelectDocIndex);
    }
    case TMacroArg::mSeconds: return QString::number(FmSeconds);
    }
    return {};
}

QString TMacroItem::GetDisplayName() const
{
    const TMacroCommand* command = MacroCommand(FCmd);
    return command != nullptr ? MacroStepText(FCmd, ArgumentText(command->Arg)) : QString();
}

void TMacroItem::AssignTo(TPersistent* dest) const
{
    auto* target = dynamic_cast<TMacroItem*>(dest);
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
    // Copied after SetCmd, which would otherwise overwrite it: a select step with index 2 passes
    // through diNone and ends at 2.
    target->FSelectDocIndex = FSelectDocIndex;
}

}  // namespace courseware
