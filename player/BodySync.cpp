#include "player/BodySync.h"

#include "course/BodySource.h"
#include "course/BodyValue.h"
#include "course/CourseFileWrite.h"
#include "course/CourseLimits.h"
#include "forms/FormStream.h"
#include "forms/FormTextParser.h"
#include "platform/BoundedFile.h"
#include "player/PlayerWindow.h"
#include "player/StatusLine.h"

#include <QFileInfo>

#include <optional>
#include <vector>

namespace player {

namespace {

// The documents' body values of a course in the text form; none for a
// binary course or one that does not read now (its reload tells why).
// Checked, the whole text form must read first: so it must before any byte
// of it is changed, while a course just opened from Content has read.
std::optional<std::vector<course::TBodyValue>> BodyValuesOf(const QByteArray& content, bool checked = true)
{
    if (content.startsWith(platform::FormSignature))
        return std::nullopt;
    try {
        if (checked)
            platform::ObjectTextToBinary(QByteArrayView(content));
        return course::FindBodyValues(content);
    } catch (const platform::Exception&) {
        return std::nullopt;
    }
}

}  // namespace

TBodySync::TBodySync(TPlayerWindow& window, TStatusLine& status, QObject* parent)
    : QObject(parent)
    , FWindow(window)
    , FStatus(status)
{
    FSettle.setSingleShot(true);
    FSettle.setInterval(SettleMs);
    connect(&FSettle, &QTimer::timeout, this, &TBodySync::SetBodies);
    connect(&FWatcher, &QFileSystemWatcher::fileChanged, this, &TBodySync::Event);
    // A folder tells when a file is renamed over a body's file, and when the
    // course itself is saved with a name added.
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, this, &TBodySync::Event);
}

void TBodySync::Follow(const QString& path, const QByteArray& content)
{
    const std::optional<std::vector<course::TBodyValue>> documents = BodyValuesOf(content, false);
    QStringList names;
    if (documents)
        for (const course::TBodyValue& document : *documents)
            if (!document.Sources.empty())
                names << document.Sources.front().second;
    bool added = false;
    for (const QString& name : names)
        added = added || !FNames.contains(name);
    const bool sameCourse = path == FPath;
    Stop();
    FPath = path;
    FNames = names;
    if (names.isEmpty())
        return;
    FFiles = course::NamedBodyFiles(path, *documents);
    QStringList folders{QFileInfo(path).absolutePath()};
    for (const QString& file : FFiles)
        if (!folders.contains(QFileInfo(file).absolutePath()))
            folders << QFileInfo(file).absolutePath();
    FWatcher.addPaths(folders);
    if (!FFiles.isEmpty())
        FWatcher.addPaths(FFiles);
    if (sameCourse && added)
        FSettle.start();
}

void TBodySync::Stop()
{
    if (!FWatcher.files().isEmpty())
        FWatcher.removePaths(FWatcher.files());
    if (!FWatcher.directories().isEmpty())
        FWatcher.removePaths(FWatcher.directories());
    FSettle.stop();
    FPath.clear();
    FNames.clear();
    FFiles.clear();
}

void TBodySync::Event()
{
    // A file renamed over a body's file is another file: its watch is new.
    for (const QString& file : FFiles)
        if (!FWatcher.files().contains(file) && QFileInfo(file).isFile())
            FWatcher.addPath(file);
    FSettle.start();
}

void TBodySync::SetBodies()
{
    if (FNames.isEmpty() || FPath != FWindow.CoursePath())
        return;
    const platform::TBoundedFile file = platform::ReadBoundedFile(FPath, course::MaxCourseFileSize);
    if (file.Status != platform::TBoundedFile::Read)
        return;
    const std::optional<std::vector<course::TBodyValue>> documents = BodyValuesOf(file.Data);
    if (!documents)
        return;
    const QString name = QFileInfo(FPath).fileName();
    const course::TNamedBodies bodies = course::SetNamedBodies(FPath, file.Data, *documents);
    if (!bodies.Faults.empty()) {
        QStringList lines;
        for (const course::TCourseFault& fault : bodies.Faults)
            lines << course::FaultLine(fault);
        Tell(QStringLiteral("Тексты из файлов не записаны в «%1»").arg(name), lines.join(u'\n'));
        return;
    }
    if (bodies.Changed == 0) {
        Tell(QString(), QString());
        return;
    }
    if (const std::optional<QString> fault = course::WriteCourseFile(FPath, bodies.Text)) {
        Tell(QStringLiteral("Тексты из файлов не записаны в «%1»").arg(name), *fault);
        return;
    }
    FTold.clear();
    // The course is read here at once; its own watch then finds no change.
    FWindow.Reload();
}

void TBodySync::Tell(const QString& what, const QString& faults)
{
    // Only a fault of its own is cleared: one of the course's stays.
    if (what.isEmpty() && (FTold.isEmpty() || FStatus.Fault() != FTold))
        return;
    FStatus.SetFault(what, faults);
    FTold = faults;
}

}  // namespace player
