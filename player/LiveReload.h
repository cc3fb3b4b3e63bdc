#pragma once

#include "platform/BoundedFile.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace player {

// Watches the open course's file and tells when its content has changed.
// An editor may save in place or write a new file and rename it over the old
// one (which ends a watch on the old file), and either may come as a burst of
// events: the watch is renewed on every event, the events are let settle, and
// only a content that differs from the last one seen counts as a change.
class TLiveReload : public QObject {
    Q_OBJECT

public:
    // How long events must stop before the file is read.
    static constexpr int SettleMs = 150;

    explicit TLiveReload(QObject* parent = nullptr);

    // Watches Path, whose content is now Content; an empty path stops watching.
    void Watch(const QString& path, const QByteArray& content);
    const QString& Path() const { return FPath; }
    // Whether events have come that are still settling.
    bool Pending() const { return FSettle.isActive(); }

signals:
    // File is what was read, so that the change is not read a second time.
    void Changed(const platform::TBoundedFile& file);

private:
    void Renew();
    void Settled();

    QFileSystemWatcher FWatcher;
    QTimer FSettle;
    QString FPath;
    QByteArray FDigest;
};

}  // namespace player
