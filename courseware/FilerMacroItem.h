#pragma once

#include "courseware/MacroCommands.h"
#include "courseware/StoredProperties.h"
#include "forms/FormStream.h"
#include "platform/Collection.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace courseware {

// The flat form of a step that a form stream holds: every reference as a plain
// name, and which of its arguments the stream receives.
class TFilerMacroItem : public platform::TCollectionItem, public platform::IStreamedProperties {
public:
    using TCollectionItem::TCollectionItem;

    TMacroCmd Cmd() const { return FCmd; }
    void SetCmd(TMacroCmd cmd);
    const QString& Control() const { return FControl; }
    void SetControl(const QString& control) { FControl = control; }
    std::uint32_t mSeconds() const { return FmSeconds; }
    void SetmSeconds(std::uint32_t mSeconds) { FmSeconds = mSeconds; }
    const QString& Method() const { return FMethod; }
    void SetMethod(const QString& method) { FMethod = method; }
    const QString& Point() const { return FPoint; }
    void SetPoint(const QString& point) { FPoint = point; }
    int SelectDocIndex() const { return FSelectDocIndex; }
    void SetSelectDocIndex(int selectDocIndex) { FSelectDocIndex = selectDocIndex; }
    const QString& Notify() const { return FNotify; }
    void SetNotify(const QString& notify) { FNotify = notify; }

    // Whether a form stream receives the argument of this kind: the one the
    // command uses, as the last write of Cmd set it. A new item stores none.
    bool Stores(TMacroArg arg) const { return FStoredArg == arg; }
    bool ControlStored() const { return Stores(TMacroArg::Control); }
    bool mSecondsStored() const { return Stores(TMacroArg::mSeconds); }
    bool MethodStored() const { return Stores(TMacroArg::Method); }
    bool PointStored() const { return Stores(TMacroArg::Point); }
    bool SelectDocIndexStored() const { return Stores(TMacroArg::SelectDocIndex); }
    bool NotifyStored() const { return Stores(TMacroArg::Notify); }

    void Assign(const TPersistent* source) override;

    // Cmd as an identifier, then the argument its command uses; a name only
    // when it is not empty.
    void WriteProperties(platform::TWriter& writer) const override;
    bool ReadProperty(QByteArrayView name, platform::TReader& reader) override;

protected:
    void AssignTo(TPersistent* dest) const override;

private:
    TMacroCmd FCmd = mcNotify;
    QString FControl;
    std::uint32_t FmSeconds = 0;
    QString FMethod;
    QString FPoint;
    int FSelectDocIndex = 0;
    QString FNotify;
    std::optional<TMacroArg> FStoredArg;
};

// What a stored step holds, as one table.
std::span<const TStoredProperty<TFilerMacroItem>> MacroItemProperties();

}  // namespace courseware
