#include "courseware/FilerMacroItem.h"

#include "courseware/MacroItem.h"
#include "forms/FormReader.h"

namespace courseware {

using platform::Format;

void TFilerMacroItem::SetCmd(TMacroCmd cmd)
{
    FCmd = cmd;
    const TMacroCommand* command = MacroCommand(cmd);
    FStoredArg = command != nullptr ? std::optional(command->Arg) : std::nullopt;
}

namespace {

using TStepProperty = TStoredProperty<TFilerMacroItem>;

void ReadCmd(TFilerMacroItem& step, platform::TReader& reader)
{
    const qint64 offset = reader.Position();
    const QByteArray ident = reader.ReadIdent();
    const std::optional<TMacroCmd> cmd = MacroCmdOf(ident);
    if (!cmd)
        reader.Error(offset, NoMacroCommand(ident));
    step.SetCmd(*cmd);
}

void WriteCmd(const TFilerMacroItem& step, platform::TWriter& writer)
{
    const QByteArray ident = MacroCmdIdent(step.Cmd());
    if (ident.isEmpty())
        throw platform::EWriteError(Format("A macro step has no command %d", int(step.Cmd())));
    writer.WriteIdent(ident);
}

// Cmd first; each other property only where it is the command's argument,
// and names only when they are not empty. The writer writes them in this order.
const TStepProperty MacroItemTable[] = {
    {"Cmd", ReadCmd, [](const TFilerMacroItem&) { return true; }, WriteCmd},
    {MacroArgProperty(TMacroArg::Control), [](TFilerMacroItem& s, platform::TReader& r) { s.SetControl(r.ReadText()); },
     [](const TFilerMacroItem& s) { return s.Stores(TMacroArg::Control) && !s.Control().isEmpty(); },
     [](const TFilerMacroItem& s, platform::TWriter& w) { w.WriteText(s.Control()); }},
    // Stored as the same 32 bits taken as a signed number.
    {MacroArgProperty(TMacroArg::mSeconds),
     [](TFilerMacroItem& s, platform::TReader& r) { s.SetmSeconds(static_cast<std::uint32_t>(r.ReadInteger())); },
     [](const TFilerMacroItem& s) { return s.Stores(TMacroArg::mSeconds); },
     [](const TFilerMacroItem& s, platform::TWriter& w) { w.WriteInteger(static_cast<qint32>(s.mSeconds())); }},
    {MacroArgProperty(TMacroArg::Method), [](TFilerMacroItem& s, platform::TReader& r) { s.SetMethod(r.ReadText()); },
     [](const TFilerMacroItem& s) { return s.Stores(TMacroArg::Method) && !s.Method().isEmpty(); },
     [](const TFilerMacroItem& s, platform::TWriter& w) { w.WriteText(s.Method()); }},
    {MacroArgProperty(TMacroArg::Point), [](TFilerMacroItem& s, platform::TReader& r) { s.SetPoint(r.ReadText()); },
     [](const TFilerMacroItem& s) { return s.Stores(TMacroArg::Point) && !s.Point().isEmpty(); },
     [](const TFilerMacroItem& s, platform::TWriter& w) { w.WriteText(s.Point()); }},
    {MacroArgProperty(TMacroArg::SelectDocIndex),
     [](TFilerMacroItem& s, platform::TReader& r) { s.SetSelectDocIndex(r.ReadInteger()); },
     [](const TFilerMacroItem& s) { return s.Stores(TMacroArg::SelectDocIndex); },
     [](const TFilerMacroItem& s, platform::TWriter& w) { w.WriteInteger(s.SelectDocIndex()); }},
    {MacroArgProperty(TMacroArg::Notify), [](TFilerMacroItem& s, platform::TReader& r) { s.SetNotify(r.ReadText()); },
     [](const TFilerMacroItem& s) { return s.Stores(TMacroArg::Notify) && !s.Notify().isEmpty(); },
     [](const TFilerMacroItem& s, platform::TWriter& w) { w.WriteText(s.Notify()); }},
};

}  // namespace

std::span<const TStoredProperty<TFilerMacroItem>> MacroItemProperties()
{
    return MacroItemTable;
}

void TFilerMacroItem::WriteProperties(platform::TWriter& writer) const
{
    WriteStored(MacroItemProperties(), *this, writer);
}

bool TFilerMacroItem::ReadProperty(QByteArrayView name, platform::TReader& reader)
{
    return ReadStored(MacroItemProperties(), name, *this, reader);
}

void TFilerMacroItem::Assign(const TPersistent* source)
{
    if (const auto* step = dynamic_cast<const TMacroItem*>(source)) {
        // Every value is taken; the command alone decides what a stream receives.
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
    step->SetCmd(FCmd);
    step->Notify().SetName(FNotify);
    step->Method().SetName(FMethod);
    step->Control().SetName(FControl);
    step->SetmSeconds(FmSeconds);
    step->Point().SetName(FPoint);
    // Through the write: the stored index replaces the reset of a select step.
    step->SetSelectDocIndex(FSelectDocIndex);
}

}  // namespace courseware
