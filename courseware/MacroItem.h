#pragma once

#include "courseware/FilerSup.h"
#include "courseware/MacroCommands.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace courseware {

class TDesignPoint;
class TDoc;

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
    [[nodiscard]] virtual bool CheckAndPerform();
    // The greatest SelectDocIndex that names a document.
    virtual int MaxSelectDocIndex() const;
    virtual bool UsesmSeconds() const;
    virtual bool UsesPoint() const;
    virtual bool UsesSelectDocIndex() const;

    // The container of the control or design point the command names; none
    // for a command whose argument is no component.
    TComponentContainer* ComponentArgument() const;

    // Glides the pointer to Point, read in client coordinates of this step's
    // owner form.
    void MoveCursorToPoint(const TDesignPoint& point) const;

    QString GetDisplayName() const override;

protected:
    void AssignTo(TPersistent* dest) const override;

private:
    // The container that holds an argument of this kind; none for a number.
    TPropContainer* Argument(TMacroArg arg) const;
    QString ArgumentText(TMacroArg arg) const;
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

}  // namespace courseware
