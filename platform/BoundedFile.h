#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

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

// A file from outside that is about to be written over, opened before
// anything is known of it, so that what is judged is what was opened: a link
// is followed, as a reading follows it, and a FIFO, a socket, a device or a
// folder is refused, in Russian words that name it, before a byte goes to it
// (a FIFO and a device are never opened for writing at all). Missing: there
// is no file at Path, which a writer may make.
class TFileToWrite {
public:
    enum TStatus { Missing, Regular, Refused };

    explicit TFileToWrite(const QString& path);
    ~TFileToWrite();
    TFileToWrite(const TFileToWrite&) = delete;
    TFileToWrite& operator=(const TFileToWrite&) = delete;

    TStatus Status() const { return FStatus; }
    // Refused: why.
    const QString& Error() const { return FError; }
    // Regular: whether any write bit of its mode is set, and whether it was
    // opened to be written (root opens what has none); where not, Error
    // says why.
    bool AnyWriteBit() const { return FAnyWriteBit; }
    bool Writable() const { return FWritable; }

    // Regular: writes Data as the whole file through what was opened, not
    // truncated first, so that a write that fails leaves the old bytes past
    // it; returns why it could not.
    [[nodiscard]] std::optional<QString> WriteWhole(const QByteArray& data);

private:
    QString FPath;
    TStatus FStatus = Refused;
    QString FError;
    bool FAnyWriteBit = false;
    bool FWritable = false;
    int FFd = -1;
};

}  // namespace platform
