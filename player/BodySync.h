#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace player {

class TPlayerWindow;
class TStatusLine;

// Keeps the open course's bodies in step with the files its documents name
// ("// текст: intro.md"), as paltsekhod-forms bodies does: when one of them,
// or anything in the course's folder, is saved, every named body that
// differs from its file is set into the course file and the course is read
// again. A file that is refused is a fault on the status line at its line,
// and then nothing is written; so is a course that may not be written.
class TBodySync : public QObject {
    Q_OBJECT

public:
    // How long events must stop before the files are read.
    static constexpr int SettleMs = 150;

    TBodySync(TPlayerWindow& window, TStatusLine& status, QObject* parent = nullptr);

    // The course at Path has been read with Content: the watch follows the
    // files it names now. A name the course did not name before is set at
    // once; a course just opened is left as it is until a file changes.
    void Follow(const QString& path, const QByteArray& content);
    void Stop();
    // The named files watched, and whether events are still settling.
    const QStringList& Files() const { return FFiles; }
    bool Pending() const { return FSettle.isActive(); }

    // Sets every named body that differs from its file into the course file
    // and reloads the course.
    void SetBodies();

private:
    void Event();
    void Tell(const QString& what, const QString& faults);

    TPlayerWindow& FWindow;
    TStatusLine& FStatus;
    QFileSystemWatcher FWatcher;
    QTimer FSettle;
    QString FPath;
    // The names the course's comments give, and those of them that are
    // files to be read.
    QStringList FNames;
    QStringList FFiles;
    // The fault this watch put on the status line, cleared once it is mended.
    QString FTold;
};

}  // namespace player
