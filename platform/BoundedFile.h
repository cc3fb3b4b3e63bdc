#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// A file from outside, read no further than a limit.
struct TBoundedFile {
    enum TStatus {
        Read,      // Data holds the whole file
        TooLarge,  // the file holds more than the limit; Data is empty
        Failed,    // the file could not be opened or read; Error says why
    };
    TStatus Status = Failed;
    QByteArray Data;
    QString Error;
};

// Reads the file at Path whole when it holds at most Limit bytes. A regular
// file larger than that is refused before a byte of it is read; a pipe or a
// device (which tells no size) is read in small pieces and refused as soon as
// it gives more than Limit bytes, so /dev/zero costs no more than Limit.
[[nodiscard]] TBoundedFile ReadBoundedFile(const QString& path, qint64 limit);

}  // namespace platform
