#pragma once
// How large a course and its parts may be, so that neither reading a course
// nor showing one of its documents can hold the program up.

#include <QtGlobal>

namespace course {

// A course file larger than this is refused before it is read, and a pipe or
// a device is read no further: the largest example course is a few kilobytes.
inline constexpr qint64 MaxCourseFileSize = 64 * 1024 * 1024;

// The player's document view lays a body out whole, in the window's own
// thread, when its document is shown; these bound what that may cost. A body
// longer than MaxRtfBodySize is refused, and so is one that could lay out
// taller than MaxRtfBodyHeight pixels (huge letters, wide spacing, empty
// paragraphs), reckoned from its paragraphs before any lay-out: past some 8
// million pixels the toolkit's lay-out stalls for minutes whatever the bytes.
inline constexpr qsizetype MaxRtfBodySize = 64 * 1024;
inline constexpr int MaxRtfBodyHeight = 4'000'000;

}  // namespace course
