#pragma once

#include "platform/Exception.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace player {

class TStage;

// A course that cannot be read: what was wrong and, for a course in the text
// form, the text line it was found on (0 when no line is known, as in the
// binary form, where the message names the byte offset instead).
class ECourseError : public platform::Exception {
public:
    ECourseError(int line, const QString& what);

    int Line() const { return FLine; }
    const QString& What() const { return FWhat; }

private:
    int FLine;
    QString FWhat;
};

// Reads a course file, in the text form or the binary form of a component
// stream, onto Stage, whose class the file's root object must name. Every
// fault raises ECourseError; nothing is shown to the user meanwhile.
void ReadCourse(const QByteArray& file, TStage& stage);

// One fault that CheckCourse finds, with its text line (0 when not known).
struct TCourseFault {
    int Line = 0;
    QString Message;

    bool operator==(const TCourseFault&) const = default;
};

} // namespace player
