#pragma once

#include "platform/Exception.h"

#include <QString>

#include <vector>

namespace course {

// One fault of a course, with its text line (0 when not known, as in the
// binary form, where the message names the byte offset instead).
struct TCourseFault {
    int Line = 0;
    QString Message;
    // Where in the course the fault lies, in the words a teacher reads: the
    // object, the document with its title, the step counted from 1, the
    // property; empty when no place is known.
    QString Where = {};

    // The same fault at the same line; Where follows from the two.
    bool operator==(const TCourseFault& other) const { return Line == other.Line && Message == other.Message; }
};

// A course that cannot be opened: every fault found in it, in the order of
// the file; Line and What are the first one's.
class ECourseError : public platform::Exception {
public:
    ECourseError(int line, const QString& what);
    explicit ECourseError(std::vector<TCourseFault> faults);

    int Line() const { return FFaults.front().Line; }
    const QString& What() const { return FFaults.front().Message; }
    const std::vector<TCourseFault>& Faults() const { return FFaults; }

private:
    std::vector<TCourseFault> FFaults;
};

// A fault as one line: "строка N: where: what", without the parts that are
// not known.
[[nodiscard]] QString FaultLine(const TCourseFault& fault);

}  // namespace course
