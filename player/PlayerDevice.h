#pragma once

#include "platform/Exception.h"
#include "platform/PlaybackDevice.h"
#include "player/DrawnPointer.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QEventLoop;

namespace player {

// A pointer step the drawn pointer cannot carry out; the message names it.
class EPointerStep : public platform::Exception {
public:
    using Exception::Exception;
};

// The pointer, clock and waits of a play in the player: the real pointer, or
// a pointer drawn over the window where the real one cannot be moved, the
// real clock, and waits that keep the window alive. A wait runs a local event loop
// until its time is up, so the window repaints and timers tick while the
// input guard holds back the user's input; a stop request ends every wait at
// once and tells the library to end the play.
class TPlayerDevice final : public platform::IPlaybackDevice {
public:
    QPoint CursorPos() const override;
    void SetCursorPos(QPoint position) override;
    void Sleep(std::uint32_t milliseconds) override;
    std::int64_t Now() const override;
    bool StopRequested() const override { return FStopRequested; }
    void StepStarting(const QString& macroPath, int index, const QString& step) override;
    void BringIntoView(const QWidget& widget, QRect area) override;

    // Tells a fault of the running step where it lies: from the macro's name
    // path, the step (from 0), its text and what went wrong, the line shown.
    using TStepPlacer =
        std::function<QString(const QString& macroPath, int step, const QString& stepText, const QString& what)>;
    void SetStepPlacer(TStepPlacer placer) { FStepPlacer = std::move(placer); }

    // Glides Pointer instead of the system's pointer; none for the system's.
    // A move the drawn pointer cannot show raises EPointerStep.
    void SetDrawnPointer(TDrawnPointer* pointer) { FDrawn = pointer; }

    // Ends every running wait; the play ends before its next step.
    void RequestStop();
    // Lets the next play run.
    void ClearStop() { FStopRequested = false; }

    // Whether the innermost thing running is a wait (and not a step that a
    // wait's timer started); only then is the user's input held back.
    bool Waiting() const { return FWaiting; }
    // Sets it and returns what it was, for a play started inside a wait.
    bool SetWaiting(bool waiting);

private:
    QPointer<TDrawnPointer> FDrawn;
    // The step running, as an error names it.
    QString FMacroPath;
    int FStepIndex = -1;
    QString FStepText;
    TStepPlacer FStepPlacer;
    // A fault of the running step, placed.
    QString StepFault(const QString& what) const;
    bool FStopRequested = false;
    bool FWaiting = false;
    // The local loops of the running waits, innermost last.
    std::vector<QEventLoop*> FWaits;
};

}  // namespace player
