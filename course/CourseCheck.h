#pragma once

#include "course/Course.h"

namespace course {

// CheckCourse onto a stage the caller keeps: the stage the player shows.
std::vector<TCourseFault> CheckCourseOnto(const QByteArray& file, TStage& stage, TCourseOutline* outline);

} // namespace course
