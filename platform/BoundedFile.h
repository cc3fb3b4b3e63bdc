#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// A file from outside, read no further than a limit.
struct TBoundedFile {
    enum TStatus {
        Read,      // Data holds the whole file
        TooLarge,  // the file holds more than the limit; Data is empty
        Failed,    // the file could not be opened or read, or is no regular file; Error says why
    };
    TStatus Status = Failed;
    QByteArray Data;
    QString Error;
};

// Reads the file at Path whole when it holds at most Limit bytes. Only a
// regular file is read (a link is followed): a folder, a FIFO, a socket or a
// device is refused before a byte of it is read, in Russian words that name
// what it is, and the file is opened so that nothing waits for a writer at
// the other end; a file larger than Limit is refused unread.
[[nodiscard]] TBoundedFile ReadBoundedFile(const QString& path, qint64 limit);

// The first Count bytes of the regular file at Path, or all of it where it
// holds fewer; refused as ReadBoundedFile refuses, never TooLarge.
[[nodiscard]] TBoundedFile ReadFileStart(const QString& path, qint64 count);

}  // namespace platform
