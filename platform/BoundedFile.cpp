/*
 * Reads files up to a size limit and overwrites existing ones in place, in both cases regular
 * files only. The two reading functions share ReadRegular and differ in whether a longer file is
 * refused or cut off. TFileToWrite judges the path in its constructor, and WriteWhole then relies
 * on that result; on Unix it writes through the descriptor opened there, elsewhere it opens the
 * path again. Failures come back as a status or an error text, not as exceptions.
 */
#include "platform/BoundedFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

constexpr qint64 PieceSize = 64 * 1024;

TBoundedFile Failure(QString error)
{
    return {TBoundedFile::Failed, {}, std::move(error)};
}

enum class TKind { Regular, Folder, Fifo, Socket, Device, Other };

QString NotRegular(TKind kind)
{
    switch (kind) {
    case TKind::Folder: return QStringLiteral("это папка, а не обычный файл");
    case TKind::Fifo: return QStringLiteral("это канал (FIFO), а не обычный файл");
    case TKind::Socket: return QStringLiteral("это сокет, а не обычный файл");
    case TKind::Device: return QStringLiteral("это устройство, а не обычный файл");
    case TKind::Regular:
    case TKind::Other: break;
    }
    return QStringLiteral("это не обычный файл");
}

#ifdef Q_OS_UNIX

TKind Kind(mode_t mode)
{
    if (S_ISREG(mode))
        return TKind::Regular;
    if (S_ISDIR(mode))
        return TKind::Folder;
    if (S_ISFIFO(mode))
        return TKind::Fifo;
    if (S_ISSOCK(mode))
        return TKind::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return TKind::Device;
    return TKind::Other;
}

// Closes the descriptor on every way out of a function. Copying is deleted because two owners
// would close the same number twice, by which time it may belong to another file.
class TDescriptor {
public:
    explicit TDescriptor(int fd)
        : FFd(fd)
    {}
    ~TDescriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Fd() const { return FFd; }

private:
    int FFd;
};

// The kind is looked at before the file is opened, so that no device is
// opened at all, and again on what was opened, so that a file swapped for a
// FIFO in between is refused too. O_NONBLOCK keeps the open of a FIFO from
// waiting for a writer.
TBoundedFile ReadRegular(const QString& path, qint64 limit, bool tooLargeIsRead)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    // stat follows symbolic links, so a link to a regular file counts as regular.
    if (::stat(name.constData(), &before) != 0)
        return Failure(qt_error_string(errno));
    if (const TKind kind = Kind(before.st_mode); kind != TKind::Regular)
        return Failure(NotRegular(kind));
    int fd = -1;
    // A signal may interrupt the open, which is then simply tried again. O_NOCTTY keeps a terminal
    // from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of programs
    // started later.
    do
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return Failure(qt_error_string(errno));
    const TDescriptor file(fd);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        return Failure(qt_error_string(errno));
    if (const TKind kind = Kind(opened.st_mode); kind != TKind::Regular)
        return Failure(NotRegular(kind));
    // Non-blocking mode was wanted for the open alone, so it is taken off before reading.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return Failure(qt_error_string(errno));
    // Spares reading a file that is already known to be too large; the loop still counts for
    // itself, as the size can change.
    if (opened.st_size > limit && !tooLargeIsRead)
        return {TBoundedFile::TooLarge, {}, {}};
    QByteArray data;
    // The limit caps the reservation however large the file claims to be, and the extra byte
    // leaves room for the probe past the end.
    data.reserve(static_cast<qsizetype>(std::min<qint64>(opened.st_size, limit) + 1));
    for (;;) {
        // One byte past the limit tells a file that has grown since fstat.
        const qint64 wanted = std::min(PieceSize, limit + (tooLargeIsRead ? 0 : 1) - data.size());
        if (wanted <= 0)
            break;
        const qsizetype before = data.size();
        // The buffer is enlarged before the read and cut back to what arrived, also after an
        // interruption, because its size serves as the count of bytes read.
        data.resize(before + static_cast<qsizetype>(wanted));
        const ssize_t got = ::read(fd, data.data() + before, static_cast<std::size_t>(wanted));
        if (got < 0 && errno == EINTR) {
            data.resize(before);
            continue;
        }
        if (got < 0)
            return Failure(qt_error_string(errno));
        data.resize(before + static_cast<qsizetype>(got));
        if (data.size() > limit)
            return {TBoundedFile::TooLarge, {}, {}};
        if (got == 0)
            break;
    }
    return {TBoundedFile::Read, std::move(data), {}};
}

#else

// Without FIFOs that block an open, the kind told by the file system is enough.
TBoundedFile ReadRegular(const QString& path, qint64 limit, bool tooLargeIsRead)
{
    const QFileInfo info(path);
    // A path that does not exist passes this test, so that the open below supplies the error text.
    if (info.exists() && !info.isFile())
        return Failure(NotRegular(info.isDir() ? TKind::Folder : TKind::Other));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Failure(file.errorString());
    if (file.isSequential())
        return Failure(NotRegular(TKind::Other));
    if (file.size() > limit && !tooLargeIsRead)
        return {TBoundedFile::TooLarge, {}, {}};
    // Asks for one byte more than the limit, as above, to notice a file that grew after its size
    // was taken.
    QByteArray data = file.read(std::min(file.size(), limit) + (tooLargeIsRead ? 0 : 1));
    if (file.error() != QFileDevice::NoError)
        return Failure(file.errorString());
    if (data.size() > limit)
        return {TBoundedFile::TooLarge, {}, {}};
    return {TBoundedFile::Read, std::move(data), {}};
}

#endif

}  // namespace

TBoundedFile ReadBoundedFile(const QString& path, qint64 limit)
{
    return ReadRegular(path, limit, false);
}

TBoundedFile ReadFileStart(const QString& path, qint64 count)
{
    // The file's length is no obstacle here: at most Count bytes are returned, and fewer when the
    // file is shorter.
    return ReadRegular(path, count, true);
}

#ifdef Q_OS_UNIX

namespace {

// On failure errno is that of the last open, so the caller must read it before making another
// system call.
int OpenRetried(const char* path, int flags)
{
    int fd = -1;
    do
        fd = ::open(path, flags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

// Where the system has O_PATH, the kind is told by a descriptor that opens
// nothing, so that no device and no FIFO is ever opened to be written; only
// then is the file opened for writing, and that descriptor must be the same
// regular file.
TFileToWrite::TFileToWrite(const QString& path)
    : FPath(path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat judged {};
#ifdef O_PATH
    const int probe = OpenRetried(name.constData(), O_PATH | O_CLOEXEC);
    if (probe < 0) {
        if (errno == ENOENT)
            FStatus = Missing;
        else
            FError = qt_error_string(errno);
        return;
    }
    const TDescriptor probed(probe);
    if (::fstat(probe, &judged) != 0) {
        FError = qt_error_string(errno);
        return;
    }
    if (const TKind kind = Kind(judged.st_mode); kind != TKind::Regular) {
        FError = NotRegular(kind);
        return;
    }
#endif
    // Neither creates nor truncates: a missing file stays missing, and the contents are untouched
    // until WriteWhole.
    const int fd = OpenRetried(name.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Saved at once, because the stat below may overwrite errno.
    const int cause = errno;
    struct stat opened {};
    if (fd < 0) {
        if (cause == ENOENT) {
            FStatus = Missing;
        } else if (::stat(name.constData(), &opened) == 0 && Kind(opened.st_mode) != TKind::Regular) {
            // A socket cannot be opened, a folder not for writing.
            FError = NotRegular(Kind(opened.st_mode));
        } else if (cause == EACCES || cause == EPERM || cause == EROFS) {
            // A regular file the system does not let us write.
            FStatus = Regular;
            FError = qt_error_string(cause);
        } else {
            FError = qt_error_string(cause);
        }
        return;
    }
    // Stored before the remaining checks, so that the destructor closes it even when one of them
    // returns early.
    FFd = fd;
    if (::fstat(fd, &opened) != 0) {
        FError = qt_error_string(errno);
        return;
    }
    if (const TKind kind = Kind(opened.st_mode); kind != TKind::Regular) {
        FError = NotRegular(kind);
        return;
    }
#ifdef O_PATH
    // Device and inode together identify a file. The probe is still open at this point, so its
    // inode number cannot have been given to a new file.
    if (opened.st_dev != judged.st_dev || opened.st_ino != judged.st_ino) {
        FError = QStringLiteral("файл подменили, пока его открывали");
        return;
    }
#endif
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        FError = qt_error_string(errno);
        return;
    }
    FStatus = Regular;
    FWritable = true;
    // Taken from the mode, not from the open: a privileged user can open a file for writing that
    // has no write bit at all.
    FAnyWriteBit = (opened.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

TFileToWrite::~TFileToWrite()
{
    if (FFd >= 0)
        ::close(FFd);
}

std::optional<QString> TFileToWrite::WriteWhole(const QByteArray& data)
{
    // Nothing is written unless every check in the constructor passed; the reason found there is
    // returned. An empty result means success.
    if (!FWritable)
        return FError;
    qsizetype done = 0;
    while (done < data.size()) {
        // Each write names its own offset, so a partial write continues where it stopped and a
        // later call starts at 0 again.
        const ssize_t wrote = ::pwrite(FFd, data.constData() + done, static_cast<std::size_t>(data.size() - done),
                                       static_cast<off_t>(done));
        if (wrote < 0 && errno == EINTR)
            continue;
        // A write of nothing is reported as a full disk, as repeating it could loop forever.
        if (wrote <= 0)
            return qt_error_string(wrote < 0 ? errno : ENOSPC);
        done += wrote;
    }
    // Cuts off what is left of a longer old file: 400 bytes written over 1000 leave 400. fsync
    // then reports errors that show up only when the data reaches the disk.
    if (::ftruncate(FFd, static_cast<off_t>(data.size())) != 0 || ::fsync(FFd) != 0)
        return qt_error_string(errno);
    return std::nullopt;
}

#else

TFileToWrite::TFileToWrite(const QString& path)
    : FPath(path)
{
    const QFileInfo info(path);
    // A link whose target is gone does not count as missing; it goes on to the next test and is
    // refused as not regular.
    if (!info.exists() && !info.isSymLink()) {
        FStatus = Missing;
        return;
    }
    if (!info.isFile()) {
        FError = NotRegular(info.isDir() ? TKind::Folder : TKind::Other);
        return;
    }
    FStatus = Regular;
    FWritable = info.isWritable();
    FAnyWriteBit = (info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) != 0;
}

TFileToWrite::~TFileToWrite() = default;

std::optional<QString> TFileToWrite::WriteWhole(const QByteArray& data)
{
    if (!FWritable)
        return FError;
    QFile file(FPath);
    // ReadWrite opens without truncating, so the resize after the write is what removes the rest
    // of a longer old file.
    if (!file.open(QIODevice::ReadWrite) || file.write(data) != data.size() || !file.resize(data.size())
        || !file.flush())
        return file.errorString();
    return std::nullopt;
}

#endif

}  // namespace platform
