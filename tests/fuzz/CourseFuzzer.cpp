// A course file, text or binary, read as the player reads it and checked as
// paltsekhod-forms check does. Neither shows a message box: every fault comes
// back as an error or a fault with its line. ReadCourse refuses a course with
// exactly CheckCourse's faults, and a text course's faults lie on its lines.
#include "FuzzTarget.h"
#include "QtFuzzEnvironment.h"

#include "course/CourseCheck.h"
#include "course/CourseReading.h"
#include "course/Stage.h"
#include "forms/FormStream.h"

#include <algorithm>
#include <optional>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    MakeQtFuzzEnvironment(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const int shownBefore = ShownMessages();

    std::vector<course::TCourseFault> readFaults;
    {
        course::TStage stage;
        try {
            course::ReadCourse(file, stage);
        } catch (const course::ECourseError& error) {
            readFaults = error.Faults();
        }
    }
    course::TCourseOutline outline;
    const std::vector<course::TCourseFault> faults = course::CheckCourse(file, &outline);

    if (ShownMessages() != shownBefore)
        FuzzFailure("reading or checking a course showed a message");
    if (readFaults != faults)
        FuzzFailure("ReadCourse and CheckCourse tell different faults");
    const bool binary = file.startsWith(QByteArrayView(platform::FormSignature));
    const int lines = static_cast<int>(file.count('\n')) + 1;
    for (const course::TCourseFault& fault : faults) {
        if (binary ? fault.Line != 0 : fault.Line < 1 || fault.Line > lines)
            FuzzFailure("a fault lies outside the course's lines");
        if (fault.Message.isEmpty())
            FuzzFailure("a fault without a message");
    }
    return 0;
}
