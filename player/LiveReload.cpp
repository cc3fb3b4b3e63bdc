#include "player/LiveReload.h"

#include "course/CourseLimits.h"
#include "platform/BoundedFile.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace player {

namespace {

QByteArray Digest(const QByteArray& content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256);
}

}  // namespace

TLiveReload::TLiveReload(QObject* parent)
    : QObject(parent)
{
    FSettle.setSingleShot(true);
    FSettle.setInterval(SettleMs);
    connect(&FSettle, &QTimer::timeout, this, &TLiveReload::Settled);
    auto event = [this] {
        Renew();
        FSettle.start();
    };
    connect(&FWatcher, &QFileSystemWatcher::fileChanged, this, event);
    // The folder tells when a file is renamed over the course.
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, this, event);
}

void TLiveReload::Watch(const QString& path, const QByteArray& content)
{
    if (!FWatcher.files().isEmpty())
        FWatcher.removePaths(FWatcher.files());
    if (!FWatcher.directories().isEmpty())
        FWatcher.removePaths(FWatcher.directories());
    FSettle.stop();
    FPath = path;
    FDigest = Digest(content);
    if (path.isEmpty())
        return;
    FWatcher.addPath(QFileInfo(path).absolutePath());
    Renew();
}

void TLiveReload::Renew()
{
    // A file renamed over the course is another file: its watch is new.
    if (!FPath.isEmpty() && !FWatcher.files().contains(FPath) && QFileInfo::exists(FPath))
        FWatcher.addPath(FPath);
}

void TLiveReload::Settled()
{
    if (FPath.isEmpty())
        return;
    const platform::TBoundedFile file = platform::ReadBoundedFile(FPath, course::MaxCourseFileSize);
    // A file that is gone (between a delete and a rename) is no change yet.
    if (file.Status == platform::TBoundedFile::Failed && !QFileInfo::exists(FPath))
        return;
    const QByteArray digest = file.Status == platform::TBoundedFile::Read ? Digest(file.Data) : QByteArray();
    if (!digest.isEmpty() && digest == FDigest)
        return;
    FDigest = digest;
    emit Changed(file);
}

}  // namespace player
