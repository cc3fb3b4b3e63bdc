#pragma once
// Writing a course file that a tool or the player has changed.

#include <QByteArray>
#include <QString>

#include <optional>

namespace course {

// Why the course file at Path may not be written, or none. A file whose mode
// gives no one the right to write it is refused whoever asks, an
// administrator too, who the system would let write it all the same.
std::optional<QString> CourseWriteRefused(const QString& path);

// Replaces the course file at Path with Text whole, or leaves it as it was:
// none, or why not (in the teacher's words). Its mode stays.
std::optional<QString> WriteCourseFile(const QString& path, const QByteArray& text);

}  // namespace course
