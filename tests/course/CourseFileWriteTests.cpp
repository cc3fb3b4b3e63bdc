#include "common/OddPlaces.h"
#include "course/CourseFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a path is, told without following it, and where a link leads.
struct TEntry {
    mode_t Type = 0;
    QString Target;
    bool operator==(const TEntry&) const = default;
};

TEntry EntryAt(const QString& path)
{
    struct stat entry {};
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0)
        return {};
    return {entry.st_mode & S_IFMT, QFileInfo(path).symLinkTarget()};
}

// A FIFO, a socket, a device, a folder and a link to each: refused by what
// opening them gives, in words that name it, and left as they were: no FIFO
// or device gets a byte and none is replaced by a file of the course.
TEST(CourseFileWrite, NoFileFromAnOddPlaceIsWrittenOrReplaced)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const tests::TOddPlaces odd{QDir(folder.path())};
    for (const tests::TOddPlace& place : odd.Places) {
        SCOPED_TRACE(place.Path.toStdString());
        const TEntry before = EntryAt(place.Path);
        const std::optional<QString> refused = course::WriteCourseFile(place.Path, "object Stage1: TStage\nend\n");
        ASSERT_TRUE(refused.has_value());
        EXPECT_TRUE(refused->contains(QString::fromUtf8(place.Said))) << refused->toStdString();
        EXPECT_EQ(course::WriteRefused(place.Path), refused);
        EXPECT_EQ(EntryAt(place.Path), before) << "the entry is left as it was";
    }
    // A FIFO with a reader waiting on it still gets nothing.
    const QString fifo = odd.Places[0].Path;
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(course::WriteCourseFile(fifo, "bytes").has_value());
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing reached the FIFO";
    ::close(reader);
}

// A regular file is written whole, also through a link to it, a shorter text
// leaves nothing of the longer one, and a new file is made; one without a
// write bit is refused whoever runs the tests (root too).
TEST(CourseFileWrite, ARegularFileIsWrittenWholeAndOneWithoutAWriteBitIsNot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("test.course"));
    EXPECT_EQ(course::WriteCourseFile(path, "a longer first text\n"), std::nullopt);
    EXPECT_EQ(Contents(path), "a longer first text\n");
    const QString link = QDir(folder.path()).filePath(QStringLiteral("link.course"));
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_EQ(course::WriteCourseFile(link, "short\n"), std::nullopt);
    EXPECT_EQ(Contents(link), "short\n");

    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const std::optional<QString> refused = course::WriteCourseFile(path, "third\n");
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->toStdString(), "файл защищён от записи");
    EXPECT_EQ(Contents(path), "short\n");
}

}  // namespace
