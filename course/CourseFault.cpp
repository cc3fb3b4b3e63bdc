/*
 * Turns faults into text, one line each, and throws them together as one exception's message.
 */
#include "course/CourseFault.h"

#include <QStringList>

namespace course {

namespace {

QString FaultLines(const std::vector<TCourseFault>& faults)
{
    QStringList lines;
    for (const TCourseFault& fault : faults)
        lines << FaultLine(fault);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

QString FaultLine(const TCourseFault& fault)
{
    QString line;
    if (fault.Line > 0)
        line = QStringLiteral("строка %1: ").arg(fault.Line);
    if (!fault.Where.isEmpty())
        line += fault.Where + QStringLiteral(": ");
    return line + fault.Message;
}

ECourseError::ECourseError(int line, const QString& what)
    : ECourseError(std::vector<TCourseFault>{{line, what}})
{}

// The base is built before FFaults, so the message is made before the list is moved from.
ECourseError::ECourseError(std::vector<TCourseFault> faults)
    : platform::Exception(FaultLines(faults))
    , FFaults(std::move(faults))
{
    // Line() and What() read the first fault, so the list needs one.
    Q_ASSERT(!FFaults.empty());
}

}  // namespace course
