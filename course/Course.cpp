#include "course/Course.h"

#include "course/CourseReading.h"

namespace course {

ECourseError::ECourseError(int line, const QString& what)
    : platform::Exception(line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(what) : what)
    , FLine(line)
    , FWhat(what)
{
}

void ReadCourse(const QByteArray& file, TStage& stage)
{
    const TCourseReading reading(file);
    if (const auto caught = reading.ReadOnto(stage))
        throw reading.Error(*caught);
}

} // namespace course
