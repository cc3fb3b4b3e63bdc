#pragma once
// Writing a course file that the author works on: never one the author may
// not write, and its mode and owner as they were.

#include <QByteArray>
#include <QString>

#include <optional>

namespace course {

// Why the file at Path may not be written, whoever runs the program (root
// included): it is no regular file, or no write bit of its mode is set, or
// the system refuses. None for a file that may be written or does not exist.
[[nodiscard]] std::optional<QString> WriteRefused(const QString& path);

// Writes Data as the whole file at Path: a new file renamed over the old one
// where that keeps its owner, else in place; the old file's mode either way.
// Returns why it could not, nothing written then.
[[nodiscard]] std::optional<QString> WriteCourseFile(const QString& path, const QByteArray& data);

}  // namespace course
