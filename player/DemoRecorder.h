#pragma once

#include "course/DemoTarget.h"
#include "course/MacroDemoText.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace course {
class TStage;
}  // namespace course

namespace player {

// Records the author's clicks on the stage's controls as the steps a
// demonstration plays: the pointer to the control, the button down, the
// button up, and a pause longer than LeastPauseMs before a step as a wait of
// that long, rounded to PauseStepMs. Nothing else is recorded; the clicks act
// as they always do.
class TDemoRecorder : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 LeastPauseMs = 300;
    static constexpr qint64 PauseStepMs = 100;

    // Stage gives the open course's stage or none; Idle says whether the
    // author's input is the author's own (no play runs); Clock gives
    // milliseconds, a steady clock when none is given.
    TDemoRecorder(std::function<course::TStage*()> stage, std::function<bool()> idle,
                  std::function<qint64()> clock = {}, QObject* parent = nullptr);
    ~TDemoRecorder() override;

    void SetClock(std::function<qint64()> clock) { FClock = std::move(clock); }

    // Starting drops the steps recorded before.
    void Start();
    void Stop();
    bool Recording() const { return FRecording; }
    const std::vector<course::TDemoStep>& Steps() const { return FSteps; }

signals:
    void StepsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Add(courseware::TMacroCmd cmd, const QString& control);

    std::function<course::TStage*()> FStage;
    std::function<bool()> FIdle;
    std::function<qint64()> FClock;
    QElapsedTimer FSteady;
    bool FRecording = false;
    std::vector<course::TDemoStep> FSteps;
    qint64 FLastStep = 0;
    // The control the button went down on, which its release belongs to.
    QString FDown;
};

// Why a demonstration cannot be written into the course file at Path, as far
// as its form tells before anything is recorded: a binary course. None when
// it is text, or cannot be read (which the write then tells).
[[nodiscard]] std::optional<QString> DemoCannotBeWritten(const QString& path);

// The course file's text with Steps written into the demonstration of
// Target's document as the file has it now, or why it cannot be: a binary
// course, a file that does not read, a document that is gone or cannot be
// told apart. Before is the file as it was read.
struct TDemoText {
    std::optional<QString> Fault;
    QByteArray Before;
    QByteArray After;
};
[[nodiscard]] TDemoText DemoText(const QString& path, const course::TDemoTarget& target,
                                 const std::vector<course::TDemoStep>& steps, course::TDemoWrite how);

// Writes Steps into the course file at Path as DemoText gives them, every
// other byte of the file as it was, its mode and owner kept; a file that may
// not be written is left alone. The fault says why nothing was written.
[[nodiscard]] TDemoText WriteDemoToCourse(const QString& path, const course::TDemoTarget& target,
                                          const std::vector<course::TDemoStep>& steps,
                                          course::TDemoWrite how = course::TDemoWrite::Replace);

}  // namespace player
