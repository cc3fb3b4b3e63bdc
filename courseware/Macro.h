#pragma once
// A macro: the steps of one document, and the flat macro a form stream holds.

#include "courseware/FilerMacroItem.h"
#include "courseware/FilerSup.h"
#include "courseware/MacroCommands.h"
#include "courseware/MacroItem.h"
#include "platform/Collection.h"

#include <QString>

#include <memory>

namespace courseware {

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
        : EInvalidArgument(message)
        , FMacroPath(std::move(macroPath))
        , FStep(step)
        , FStepText(std::move(stepText))
    {}

    const QString& MacroPath() const { return FMacroPath; }
    int Step() const { return FStep; }
    const QString& StepText() const { return FStepText; }

private:
    QString FMacroPath;
    int FStep;
    QString FStepText;
};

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

}  // namespace courseware
