#include "course/CourseFileWrite.h"

#include "platform/BoundedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace course {

namespace {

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

// Why the opened file may not be written over.
std::optional<QString> Refusal(const platform::TFileToWrite& file)
{
    if (file.Status() == platform::TFileToWrite::Missing)
        return std::nullopt;
    if (file.Status() == platform::TFileToWrite::Refused)
        return file.Error();
    // The mode is read here, not left to the system: it lets root write anything.
    if (!file.AnyWriteBit() || !file.Writable())
        return QStringLiteral("файл защищён от записи");
    return std::nullopt;
}

}  // namespace

std::optional<QString> WriteRefused(const QString& path)
{
    return Refusal(platform::TFileToWrite(path));
}

std::optional<QString> WriteCourseFile(const QString& path, const QByteArray& data)
{
    // Judged by what was opened, and written through it where it is written
    // in place, so that nothing swapped in between receives the bytes.
    platform::TFileToWrite file(path);
    if (std::optional<QString> refused = Refusal(file))
        return refused;
    const QFileInfo info(path);
    const bool exists = file.Status() == platform::TFileToWrite::Regular;
    if (exists && !NewFileKeepsOwner(info))
        return file.WriteWhole(data);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
        return out.errorString();
    if (exists)
        out.setPermissions(info.permissions());
    if (!out.commit())
        return out.errorString();
    return std::nullopt;
}

}  // namespace course
