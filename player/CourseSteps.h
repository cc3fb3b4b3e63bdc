#pragma once

#include <QElapsedTimer>
#include <QString>

namespace player {

class TStatusLine;

// Reads a large course in steps that keep the window answering: once the
// reader has made FirstStepAt objects, every StepMs of reading the status
// line tells how far it has got and the event loop runs what has come
// meanwhile, the old course's stage staying shown and usable. A course of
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

    // What the reader calls after each object it made.
    void ObjectMade(int objects, qint64 position, qint64 size);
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
    int FSteps = 0;
    bool FCancelled = false;
};

}  // namespace player
