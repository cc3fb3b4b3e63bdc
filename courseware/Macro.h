#pragma once

#include "courseware/FilerSup.h"
#include "courseware/StoredProperties.h"
#include "platform/FormStream.h"

#include <QString>

#include <optional>

#include <cstdint>
#include <memory>

namespace courseware {

class TDesignPoint;
class TDoc;

class EInvalidArgument : public platform::Exception {
public:
    using Exception::Exception;
};

// A step of a macro that could not be performed: the message is the
// library's own; the macro's name path, the step (from 0) and its text say
// where, for a caller that can place them in the course file.
class EMacroStepError : public EInvalidArgument {
public:
    EMacroStepError(const QString& message, QString macroPath, int step, QString stepText)
        : EInvalidArgument(message), FMacroPath(std::move(macroPath)), FStep(step), FStepText(std::move(stepText))
    {
    }

    const QString& MacroPath() const { return FMacroPath; }
    int Step() const { return FStep; }
    const QString& StepText() const { return FStepText; }

private:
    QString FMacroPath;
    int FStep;
    QString FStepText;
};

// The commands of a macro step; the identifiers are also the text a form
// stream holds. A stored byte outside 0..8 stays what it is.
enum TMacroCmd : std::uint8_t {
    mcNotify = 0,
    mcExecute = 1,
    mcSelect = 2,
    mcMouseToControl = 3,
    mcMouseToPoint = 4,
    mcMouseDown = 5,
    mcMouseUp = 6,
    mcSleep = 7,
    mcRepaint = 8,
};

// SelectDocIndex values that navigate instead of naming a document.
constexpr int diNone = -1;
constexpr int diBack = -2;
constexpr int diPrev = -3;
constexpr int diNext = -4;
constexpr int diDown = -5;
constexpr int diUp = -6;
constexpr int diUpNext = -7;

// One step of a live macro. Its control, design point and method arguments are
// containers that hold names and bind them against the form that ultimately
// owns the step.
class TMacroItem : public TOwnedObjectCollectionItem {
public:
    explicit TMacroItem(platform::TCollection& collection);
    ~TMacroItem() override;

    TMacroCmd Cmd() const { return FCmd; }
    void SetCmd(TMacroCmd cmd);
    std::uint32_t mSeconds() const { return FmSeconds; }
    void SetmSeconds(std::uint32_t mSeconds);
    int SelectDocIndex() const { return FSelectDocIndex; }
    void SetSelectDocIndex(int selectDocIndex);

    TComponentContainer& Control() const { return *FControl; }
    TExecuteContainer& Method() const { return *FMethod; }
    TComponentContainer& Point() const { return *FPoint; }
    TNotifyContainer& Notify() const { return *FNotify; }
    // Each copies the given container's name into the item's own container.
    void SetControl(const TPropContainer& control);
    void SetMethod(const TPropContainer& method);
    void SetPoint(const TPropContainer& point);
    void SetNotify(const TPropContainer& notify);

    // The document whose macro holds this step; none outside a collection or
    // for a collection without owner.
    TDoc* OwnerDoc() const;

    // Carries out the step with its argument as currently bound.
    virtual void Perform();
    virtual bool UsesControl() const;
    // Binds the argument again, checks it and performs the step when it is
    // valid; the result says whether it was.
    virtual bool CheckAndPerform();
    // The greatest SelectDocIndex that names a document.
    virtual int MaxSelectDocIndex() const;
    virtual bool UsesmSeconds() const;
    virtual bool UsesPoint() const;
    virtual bool UsesSelectDocIndex() const;

    // Glides the pointer to Point, read in client coordinates of this step's
    // owner form.
    void MoveCursorToPoint(const TDesignPoint& point) const;

    QString GetDisplayName() const override;

protected:
    void AssignTo(TPersistent* dest) const override;

private:
    bool Rebind(TPropContainer& container) const;
    void PerformSelect();

    TMacroCmd FCmd = mcNotify;
    std::uint32_t FmSeconds = 0;
    int FSelectDocIndex = diNone;
    // Declared in creation order; destroyed in the reverse one.
    std::unique_ptr<TExecuteContainer> FMethod;
    std::unique_ptr<TNotifyContainer> FNotify;
    std::unique_ptr<TComponentContainer> FPoint;
    std::unique_ptr<TComponentContainer> FControl;
};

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

// The identifier a form stream holds for Cmd; empty outside 0..8.
QByteArray MacroCmdIdent(TMacroCmd cmd);
// The command a stored identifier names, matched without regard to case;
// none for an identifier that names no command.
std::optional<TMacroCmd> MacroCmdOf(QByteArrayView ident);
// What a stream is told of an identifier that names no command.
QString NoMacroCommand(QByteArrayView ident);
// What a stored step holds, as one table.
std::span<const TStoredProperty<TFilerMacroItem>> MacroItemProperties();

// A macro: the steps of one document, played in order.
class TCustomMacro : public TOwnedObjectCollection {
public:
    explicit TCustomMacro(TOwnerRef owner);

    TMacroItem* Items(int index) const;
    TMacroItem* Add();

    // Performs every step in order; raises EInvalidArgument at the first step
    // whose argument is not valid. Steps already performed stay performed.
    // Returns quietly before the next step once the playback device reports a
    // stop request.
    void Play();

    // The owning document's name path and the name of the property that holds
    // this macro; the class name when there is no such path.
    QString GetNamePath() const override;

private:
    // Expires with the macro, so a play notices when a step freed it.
    std::shared_ptr<int> FLife = std::make_shared<int>(0);
};

// The macro every document creates four times.
class TMacro : public TCustomMacro {
public:
    explicit TMacro(TDoc* owner);
};

// The flat macro that carries steps through a form stream.
class TFilerMacro : public platform::TCollection {
public:
    TFilerMacro();

    TFilerMacroItem* Items(int index) const;
    TFilerMacroItem* Add();
};

} // namespace courseware
