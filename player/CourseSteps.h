#pragma once

#include "course/CourseReading.h"

#include <QElapsedTimer>
#include <QString>

#include <optional>

namespace player {

class TStatusLine;

// Reads a large course in steps that keep the window answering: once the
// reader has made FirstStepAt objects, every StepMs of reading and checking
// the status line tells how far it has got and the event loop runs what has
// come meanwhile, the old course's stage staying shown and usable. A course of
// fewer objects is read in one go, as it always was. Cancel ends the reading
// at its next step, by throwing TCancelled out of the reader.
class TCourseSteps {
public:
    static constexpr int FirstStepAt = 4000;
    static constexpr int StepMs = 40;

    struct TCancelled {};

    // Name is the course file's name, as the progress tells it.
    TCourseSteps(TStatusLine& status, QString name);
    ~TCourseSteps();
    TCourseSteps(const TCourseSteps&) = delete;
    TCourseSteps& operator=(const TCourseSteps&) = delete;

    // What the opening calls after each object the reader made and between
    // the parts of the reading and the check.
    void Step(const course::TReadingProgress& progress);
    // One more step once the opening has ended, before the course is shown:
    // what the reading had made of the course file is freed by then.
    void StepAgain()
    {
        if (FLast)
            Step(*FLast);
    }
    void Cancel() { FCancelled = true; }
    bool Cancelled() const { return FCancelled; }
    // Whether the event loop has run during the reading.
    bool Stepped() const { return FSteps > 0; }

private:
    TStatusLine& FStatus;
    QString FName;
    // What the status line told before the progress took its place.
    QString FInfoBefore;
    QElapsedTimer FSinceStep;
    std::optional<course::TReadingProgress> FLast;
    int FSteps = 0;
    bool FCancelled = false;
};

}  // namespace player
