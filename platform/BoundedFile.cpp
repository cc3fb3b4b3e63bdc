#include "platform/BoundedFile.h"

#include <QFile>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

constexpr qint64 PieceSize = 64 * 1024;

TBoundedFile Failure(const QFile& file)
{
    return {TBoundedFile::Failed, {}, file.errorString()};
}

}  // namespace

TBoundedFile ReadBoundedFile(const QString& path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Failure(file);
    if (!file.isSequential() && file.size() > limit)
        return {TBoundedFile::TooLarge, {}, {}};
    QByteArray data;
    data.reserve(static_cast<qsizetype>(std::min(file.isSequential() ? PieceSize : file.size(), limit)));
    for (;;) {
        // One byte past the limit tells a file that is too large.
        const qint64 wanted = std::min(PieceSize, limit + 1 - data.size());
        const qsizetype before = data.size();
        data.resize(before + static_cast<qsizetype>(wanted));
        const qint64 got = file.read(data.data() + before, wanted);
        if (got < 0)
            return Failure(file);
        data.resize(before + static_cast<qsizetype>(got));
        if (data.size() > limit)
            return {TBoundedFile::TooLarge, {}, {}};
        if (got == 0)
            break;
    }
    return {TBoundedFile::Read, std::move(data), {}};
}

}  // namespace platform
