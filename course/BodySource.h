#pragma once
// The file a document's comment names as its body's source ("// текст:
// intro.md"), confined to regular files in the course's folder and below it.

#include <QString>

#include <optional>

namespace course {

// The path of Name beside the course file CoursePath, or none with Fault set
// (in the teacher's words): an absolute name, a ".." part, a name that leads
// out of the course's folder through a link, a file that is missing or that
// is no regular file (a folder, a FIFO, a device).
std::optional<QString> BodySourcePath(const QString& coursePath, const QString& name, QString& fault);

}  // namespace course
