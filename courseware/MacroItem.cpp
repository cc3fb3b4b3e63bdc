#include "courseware/MacroItem.h"

#include "courseware/DesignPoint.h"
#include "courseware/Docs.h"
#include "courseware/Playback.h"
#include "platform/PlaybackDevice.h"

#include <QWidget>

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
    FPoint->SetComponentClass(&TDesignPoint::staticMetaObject);
    FControl->SetComponentClass(&QWidget::staticMetaObject);
}

TMacroItem::~TMacroItem() = default;

void TMacroItem::SetCmd(TMacroCmd cmd)
{
    FCmd = cmd;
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
    const QString name = container.Name();
    container.SetName(name);
    return container.Value().IsSet();
}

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
    if (valid)
        Perform();
    return valid;
}

void TMacroItem::Perform()
{
    switch (FCmd) {
    case mcNotify:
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
        if (TDoc* target = list->Items(FSelectDocIndex))
            target->SetSelected(true);
        break;
    }
}

void TMacroItem::MoveCursorToPoint(const TDesignPoint& point) const
{
    platform::PlaybackDevice().BringIntoView(*OwnerForm(), QRect(point.Left(), point.Top(), 1, 1));
    const QPoint target = OwnerForm()->mapToGlobal(QPoint(point.Left(), point.Top()));
    MoveCursorTo(target.x(), target.y(), point.SleepPerPixel());
}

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
    target->FSelectDocIndex = FSelectDocIndex;
}

} // namespace courseware
