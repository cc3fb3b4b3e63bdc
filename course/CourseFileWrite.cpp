#include "course/CourseFileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace course {

namespace {

constexpr QFile::Permissions AnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;

// Whether a file made in the folder of Info belongs to its owner and group,
// so that a new file renamed over it keeps them.
bool NewFileKeepsOwner(const QFileInfo& info)
{
    QTemporaryFile probe(info.absolutePath() + QStringLiteral("/.paltsekhod-XXXXXX"));
    if (!probe.open())
        return false;
    const QFileInfo made(probe.fileName());
    return made.ownerId() == info.ownerId() && made.groupId() == info.groupId();
}

std::optional<QString> WriteInPlace(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // Not truncated first: a write that fails leaves the old bytes past it.
    if (!file.open(QIODevice::ReadWrite) || file.write(data) != data.size() || !file.resize(data.size())
        || !file.flush())
        return file.errorString();
    return std::nullopt;
}

}  // namespace

std::optional<QString> WriteRefused(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    if (!info.isFile())
        return QStringLiteral("это не обычный файл");
    // The mode is read here, not left to the system: it lets root write anything.
    if ((info.permissions() & AnyWrite) == 0 || !info.isWritable())
        return QStringLiteral("файл защищён от записи");
    return std::nullopt;
}

std::optional<QString> WriteCourseFile(const QString& path, const QByteArray& data)
{
    if (std::optional<QString> refused = WriteRefused(path))
        return refused;
    const QFileInfo info(path);
    if (info.exists() && !NewFileKeepsOwner(info))
        return WriteInPlace(path, data);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
        return out.errorString();
    if (info.exists())
        out.setPermissions(info.permissions());
    if (!out.commit())
        return out.errorString();
    return std::nullopt;
}

}  // namespace course
