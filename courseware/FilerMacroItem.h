#pragma once

#include "courseware/MacroCommands.h"
#include "courseware/StoredProperties.h"
#include "platform/Collection.h"
#include "platform/FormStream.h"

#include <QString>

#include <cstdint>
#include <span>

namespace courseware {

// The flat form of a step that a form stream holds: every reference as a plain
// name, and flags saying which properties the stream receives.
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

    bool ControlStored() const { return FControlStored; }
    bool mSecondsStored() const { return FmSecondsStored; }
    bool MethodStored() const { return FMethodStored; }
    bool PointStored() const { return FPointStored; }
    bool SelectDocIndexStored() const { return FSelectDocIndexStored; }
    bool NotifyStored() const { return FNotifyStored; }

    void Assign(const TPersistent* source) override;

    // Cmd as an identifier, then each property whose flag is set; names only
    // when they are not empty.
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
    bool FControlStored = false;
    bool FmSecondsStored = false;
    bool FMethodStored = false;
    bool FPointStored = false;
    bool FSelectDocIndexStored = false;
    bool FNotifyStored = false;
};

// What a stored step holds, as one table.
std::span<const TStoredProperty<TFilerMacroItem>> MacroItemProperties();

} // namespace courseware
