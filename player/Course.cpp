/*
 * Runs a TCourseReading against a stage and turns a fault it returns into a thrown error. The
 * second check looks at the stage that ReadOnto has just worked on, so the two calls keep this
 * order.
 */
#include "player/Course.h"

#include "player/CourseReading.h"

namespace player {

ECourseError::ECourseError(int line, const QString& what)
    : platform::Exception(line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(what) : what)
    , FLine(line)
    , FWhat(what)
{
}

QString BodyTooLongFault(qsizetype size)
{
    return QStringLiteral("the RTF body of %1 bytes is longer than the %2 bytes a document may hold")
        .arg(size)
        .arg(MaxRtfBodySize);
}

void ReadCourse(const QByteArray& file, TStage& stage)
{
    const TCourseReading reading(file);
    if (const auto caught = reading.ReadOnto(stage))
        throw reading.Error(*caught);
    if (const auto refused = reading.RefusedOnOpen(stage))
        throw reading.Error(*refused);
}

} // namespace player
