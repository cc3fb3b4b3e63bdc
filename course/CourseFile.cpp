/*
 * Refuses a write-protected course file, otherwise replaces it through a temporary file renamed
 * over it on commit.
 */
#include "course/CourseFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace course {

std::optional<QString> CourseWriteRefused(const QString& path)
{
    const QFileInfo file(path);
    const QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A missing file passes; mode 0444 leaves 0 under the mask, refused even where isWritable() is
    // true for root.
    if (file.exists() && (!file.isWritable() || (file.permissions() & anyWrite) == 0))
        return QStringLiteral("файл курса «%1» только для чтения; чтобы его менять, дайте право на запись "
                              "(chmod u+w) или скопируйте курс в свою папку")
            .arg(file.fileName());
    return std::nullopt;
}

std::optional<QString> WriteCourseFile(const QString& path, const QByteArray& text)
{
    if (std::optional<QString> refused = CourseWriteRefused(path))
        return refused;
    QSaveFile out(path);
    // A short write must stop before commit(): uncommitted, the temporary file is dropped and the
    // old course stays.
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        return QStringLiteral("файл курса «%1» не записан: %2").arg(QFileInfo(path).fileName(), out.errorString());
    return std::nullopt;
}

}  // namespace course
