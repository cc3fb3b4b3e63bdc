/*
 * Reads a bounded prefix of a regular file and reports failure as a value, never by a partial
 * text. On Unix the kind is taken from the opened descriptor, so the kind checked and the bytes
 * read belong to the same file; elsewhere the path is checked first and then opened as a stream.
 * Bytes stays empty on an error or another kind, so callers look at Error, then Type, then Bytes.
 */
#include "trainer/RegularFile.h"

#if defined(__unix__) || defined(__APPLE__)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fstream>
#endif

namespace trainer {

#if defined(__unix__) || defined(__APPLE__)

namespace {

std::filesystem::file_type TypeOf(mode_t mode)
{
    using std::filesystem::file_type;
    if (S_ISREG(mode))
        return file_type::regular;
    if (S_ISDIR(mode))
        return file_type::directory;
    if (S_ISFIFO(mode))
        return file_type::fifo;
    if (S_ISSOCK(mode))
        return file_type::socket;
    if (S_ISCHR(mode))
        return file_type::character;
    if (S_ISBLK(mode))
        return file_type::block;
    return file_type::unknown;
}

std::error_code LastError()
{
    // errno is overwritten by later calls, so this must run straight after the one that failed.
    return {errno, std::generic_category()};
}

}  // namespace

TRegularFile ReadRegularFile(const std::filesystem::path& path, std::size_t limit)
{
    TRegularFile result;
    int fd = -1;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        result.Error = LastError();
        return result;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        result.Error = LastError();
    else
        result.Type = TypeOf(opened.st_mode);
    // O_NONBLOCK was wanted for the open alone; a regular file gets it cleared before reading. If
    // F_GETFL fails, the second fcntl is skipped and errno still tells of the first.
    const int flags = result.Error ? -1 : ::fcntl(fd, F_GETFL);
    if (!result.Error && result.Type == std::filesystem::file_type::regular
        && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0))
        result.Error = LastError();
    if (!result.Error && result.Type == std::filesystem::file_type::regular) {
        // With a limit of 10, a 25-byte file gives 11 bytes, which shows the caller that it is too
        // large.
        result.Bytes.resize(limit + 1);
        std::size_t got = 0;
        while (got < result.Bytes.size()) {
            // A read may return less than was asked, so the loop goes on until the buffer is full
            // or the end is reached.
            const ssize_t n = ::read(fd, result.Bytes.data() + got, result.Bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result.Error = LastError();
                break;
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        result.Bytes.resize(result.Error ? 0 : got);
    }
    ::close(fd);
    return result;
}

#else

// Where no FIFO blocks an open, the kind the file system tells is enough.
TRegularFile ReadRegularFile(const std::filesystem::path& path, std::size_t limit)
{
    TRegularFile result;
    result.Type = std::filesystem::status(path, result.Error).type();
    if (result.Error || result.Type != std::filesystem::file_type::regular)
        return result;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        result.Error = std::make_error_code(std::errc::permission_denied);
        return result;
    }
    result.Bytes.resize(limit + 1);
    file.read(result.Bytes.data(), static_cast<std::streamsize>(result.Bytes.size()));
    // A file shorter than the buffer sets the eof and fail bits, which is the usual case; only the
    // bad bit means a broken read.
    if (file.bad())
        result.Error = std::make_error_code(std::errc::io_error);
    result.Bytes.resize(result.Error ? 0 : static_cast<std::size_t>(file.gcount()));
    return result;
}

#endif

}  // namespace trainer
