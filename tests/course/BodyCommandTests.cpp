/*
 * Runs the forms tool's body, bodies and rtf-body commands on files in a temporary folder and
 * judges them by exit code, messages and the bytes left in the course. A test writes the course
 * and the sources, runs the tool, then reads the course back. FindBodyValues gives the offsets of
 * the RTF values, so that the bytes around them can be compared before and after, and BodyOf turns
 * a value back into RTF bytes for the RTF reader. A refusal must leave the course byte for byte as
 * it was.
 */
#include "common/FormsToolTest.h"
#include "common/OddPlaces.h"
#include "course/BodyValue.h"
#include "forms/FormTextLexer.h"
#include "forms/FormTextParser.h"
#include "rtf/RtfReader.h"
#include "rtf/Windows1251.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextDocument>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// paltsekhod-forms body, run as a teacher runs it: without a display.
using FormsTool = tests::FormsToolTest;

QByteArray CourseText()
{
    QFile file(QStringLiteral(PALTSEKHOD_TEST_DATA "/course.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The bytes of a document's RTF value.
QByteArray BodyOf(const QByteArray& text, const course::TBodyValue& document)
{
    QByteArray rtf;
    // ValueBegin is -1 for a document without an RTF property, and sliced() needs a range inside
    // the text, so callers pass a document that has a value.
    const QByteArray value = text.sliced(document.ValueBegin, document.ValueEnd - document.ValueBegin);
    // The course is UTF-8 while the RTF it holds is Windows-1251, so the value is lexed as Unicode
    // and its strings are turned back to one byte per letter. Tokens of other kinds, such as the +
    // between pieces, add nothing: 'a' + #13#10 gives the three bytes a, CR, LF.
    for (const TFormToken& token : LexFormText(QString::fromUtf8(value))) {
        if (token.Type == TFormTokenType::String)
            rtf += ToWindows1251(token.Text).value_or("?");
        else if (token.Type == TFormTokenType::CharCode)
            rtf += static_cast<char>(token.Number);
    }
    return rtf;
}

// Setting a body: the course file changes in that value alone, keeps its mode
// and passes the check; the RTF is what the reader shows as the source meant.
TEST_F(FormsTool, BodySetsOneDocumentsBodyFromMarkdownTextOrRtfAndNothingElse)
{
    const QByteArray original = CourseText();
    Write("course.txt", original);
    // Mode 0640 is not what a new file usually gets, so a tool that swapped in a new file without
    // copying the mode would show at the end of the test.
    ASSERT_TRUE(QFile::setPermissions(PathOf("course.txt"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    Write("lesson.md", "# Левая рука\n\n- мизинец на **Ф**\n- безымянный на Ы\n");
    // The arrow has no byte in Windows-1251, so the RTF has to carry it by an escape for the
    // reader to show it.
    Write("note.txt", "Первая строка.\n\nВторая → строка.\n");
    // The header names code page 1251, but the Russian letters here are UTF-8 bytes. The reader
    // must still show them as words, so the tool has to convert them on the way in.
    Write("utf8.rtf", "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 Правая рука\\par}");

    struct TCase {
        const char* Doc;
        const char* File;
        const char* Shows;  // a line the reader shows
        int Document;       // counted from 0
    };
    // Three ways to name a document: by title, by number from 1 (so 3 is index 2) and by title in
    // other letter case. The cases run on one file in turn, so a later case starts from the course
    // the one before it left.
    const TCase cases[] = {
        {"Пальцы левой руки", "lesson.md", "• мизинец на Ф", 1},
        {"3", "note.txt", "Вторая → строка.", 2},
        {"введение", "utf8.rtf", "Правая рука", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        const QByteArray before = Contents("course.txt");
        TRun run = Run({"body", PathOf("course.txt"), QString::fromUtf8(c.Doc), PathOf(c.File)});
        ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        EXPECT_TRUE(run.Errors.isEmpty() && run.Output.isEmpty()) << run.Errors.toStdString();
        const QByteArray after = Contents("course.txt");
        // A new value has a new length, so offsets past it shift. The old text is cut by the old
        // offsets and the new text by the new ones before the two are compared.
        const std::vector<course::TBodyValue> was = course::FindBodyValues(before);
        const std::vector<course::TBodyValue> now = course::FindBodyValues(after);
        ASSERT_EQ(now.size(), was.size());
        // Everything outside the value set is as it was, byte for byte.
        const course::TBodyValue& wasSet = was[static_cast<std::size_t>(c.Document)];
        const course::TBodyValue& nowSet = now[static_cast<std::size_t>(c.Document)];
        if (wasSet.ValueBegin >= 0) {
            EXPECT_EQ(after.first(nowSet.ValueBegin), before.first(wasSet.ValueBegin));
            EXPECT_EQ(after.sliced(nowSet.ValueEnd), before.sliced(wasSet.ValueEnd));
        } else {
            // A new RTF property, on lines of its own before the item's end.
            const qsizetype lineStart = before.lastIndexOf('\n', wasSet.ItemEnd) + 1;
            EXPECT_EQ(after.first(lineStart), before.first(lineStart));
            EXPECT_TRUE(after.sliced(lineStart).startsWith(nowSet.Indent + "RTF ="));
            // The 1 steps over the line feed that ends the inserted value; what follows must be
            // the old line with the item's end and the rest.
            EXPECT_EQ(after.sliced(nowSet.ValueEnd + 1), before.sliced(lineStart));
        }
        TRun check = Run({"check", PathOf("course.txt")});
        EXPECT_EQ(check.ExitCode, 0) << check.Errors.toStdString();

        const course::TBodyValue& body = now[static_cast<std::size_t>(c.Document)];
        ASSERT_GE(body.ValueBegin, 0);
        const QByteArray rtf = BodyOf(after, body);
        // The value may be written as quoted pieces joined by +. Finding the bytes in one run in
        // the binary form shows that the pieces join without a gap or an extra byte.
        EXPECT_TRUE(ObjectTextToBinary(QByteArrayView(after)).contains(rtf)) << "the value reads as these bytes";
        QTextDocument shown;
        EXPECT_TRUE(ReadRtf(rtf, shown).Clean());
        // toPlainText() puts a line feed between paragraphs, and contains() on the list wants a
        // whole line to match, so the bullet and the dropped bold marks are checked as well.
        EXPECT_TRUE(shown.toPlainText().split(QLatin1Char('\n')).contains(QString::fromUtf8(c.Shows)))
            << shown.toPlainText().toStdString();
    }
    // The mask 0x7077 keeps the owner, group and other bits. It drops the user bits, which tell
    // what the current user may do and so depend on who runs the test.
    EXPECT_EQ(QFile::permissions(PathOf("course.txt")) & QFileDevice::Permissions(0x7077),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files).size(), 4) << "no temporary file left beside the course";
}

TEST_F(FormsTool, BodyRefusesWithAMessageAndLeavesTheCourseAsItWas)
{
    const QByteArray text = CourseText();
    Write("course.txt", text);
    Write("course.bin", ObjectTextToBinary(QByteArrayView(text)));
    Write("lesson.md", "# Урок\n");
    Write("latin1.txt", "caf\xE9\n");
    // 70000 letters take 140000 bytes in this file and at least 70000 in the RTF, past the 65536
    // that a document may hold.
    Write("big.md",
          QByteArray(70000, 'x').replace(QByteArray("x"), QByteArray("\xD1\x8F")));  // я, one byte each in RTF
    Write("not.rtf", "plain words\n");
    // Written as UTF-8, and one byte of it is not.
    const QByteArray broken = "{\\rtf1\\ansi\\ansicpg1251 Текст урока\xFF, дальше снова UTF-8: Привет\\par}";
    Write("broken.rtf", broken);
    // D0 opens a two-byte letter and the space after it cannot close one, so the offset expected
    // below is that of D0 itself: the byte count of the text before it.
    Write("broken.md", "# Урок\n\nмизинец на \xD0 Ф\n");
    const QByteArray course = QFile::encodeName(PathOf("course.txt"));
    struct TCase {
        QStringList Arguments;
        // A part of the message, looked up with contains(). The space after an offset keeps 3 from
        // matching 30.
        QByteArray Error;
    };
    const TCase cases[] = {
        {{"body", PathOf("course.bin"), "1", PathOf("lesson.md")},
         QFile::encodeName(PathOf("course.bin")) + " — курс в двоичном виде; сначала переведите его в текстовый"},
        {{"body", PathOf("course.txt"), "Заключение", PathOf("lesson.md")},
         course
             + ": документа «Заключение» нет; документы курса:\n  1 Введение\n  2 Пальцы левой руки\n  3 Пальцы правой руки\n"},
        {{"body", PathOf("course.txt"), "4", PathOf("lesson.md")}, course + ": документа «4» нет"},
        {{"body", PathOf("course.txt"), "1", PathOf("missing.md")},
         QFile::encodeName(PathOf("missing.md")) + ": такого файла нет"},
        {{"body", PathOf("course.txt"), "1", PathOf("latin1.txt")}, "latin1.txt: не текст в UTF-8: на смещении 3 "},
        {{"body", PathOf("course.txt"), "1", PathOf("broken.md")},
         "broken.md: не текст в UTF-8: на смещении " + QByteArray::number(QByteArray("# Урок\n\nмизинец на ").size())
             + " "},
        {{"body", PathOf("course.txt"), "1", PathOf("broken.rtf")},
         "broken.rtf: файл RTF записан в UTF-8, но на смещении " + QByteArray::number(broken.indexOf('\xFF')) + " "},
        {{"body", PathOf("course.txt"), "1", PathOf("not.rtf")}, "not.rtf: не RTF"},
        {{"body", PathOf("course.txt"), "1", PathOf("big.md")}, "big.md: текст документа (RTF) в "},
        {{"body", PathOf("course.txt"), "1"}, "Использование: "},
    };
    for (const TCase& c : cases) {
        TRun run = Run(c.Arguments);
        // With four arguments the command starts work and fails with 1; the case with three is a
        // usage fault and gives 2.
        EXPECT_EQ(run.ExitCode, c.Arguments.size() == 4 ? 1 : 2) << c.Arguments.join(' ').toStdString();
        EXPECT_TRUE(run.Errors.contains(c.Error)) << run.Errors.toStdString();
        EXPECT_EQ(Contents("course.txt"), text);
    }
}

// rtf-body prints nothing of an RTF file whose UTF-8 breaks, and takes one
// that starts after spaces and line ends, as body does.
TEST_F(FormsTool, RtfBodyAndBodyAgreeOnWhatAnRtfFileIs)
{
    // C0 cannot occur in UTF-8, and good text stands before it. Empty output therefore shows that
    // the file is judged whole before a byte is printed.
    const QByteArray broken = "{\\rtf1\\ansi Текст урока\xC0\\par}";
    Write("broken.rtf", broken);
    const TRun refused = Run({"rtf-body", PathOf("broken.rtf")});
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_TRUE(refused.Errors.contains("на смещении " + QByteArray::number(broken.indexOf('\xC0')) + " "))
        << refused.Errors.toStdString();
    EXPECT_TRUE(refused.Output.isEmpty());

    Write("course.txt", CourseText());
    Write("spaced.rtf", " \r\n\t{\\rtf1\\ansi Ряд\\par}");
    const TRun printed = Run({"rtf-body", PathOf("spaced.rtf")});
    EXPECT_EQ(printed.ExitCode, 0) << printed.Errors.toStdString();
    const TRun set = Run({"body", PathOf("course.txt"), "1", PathOf("spaced.rtf")});
    EXPECT_EQ(set.ExitCode, 0) << set.Errors.toStdString();
}

// What is no regular file, or a link to one, is refused unread by every
// command, whichever argument it is, with a word for what it is; a FIFO
// without a writer must not hold the tool (Run waits for it, boundedly).
TEST_F(FormsTool, EveryInputFromAnOddPlaceIsRefusedAtOnceAndNamed)
{
    Write("course.txt", CourseText());
    Write("lesson.md", "# Урок\n");
    const tests::TOddPlaces odd{QDir(Folder.path())};
    for (const tests::TOddPlace& place : odd.Places) {
        // The argument lists put the odd place in as the sole input, as the course and as the
        // source of a body. In the sixth list the course is a good file, and the check after the
        // loops shows that it was not touched.
        for (const QStringList& arguments :
             {QStringList{"check", place.Path}, QStringList{"text", place.Path, PathOf("out")},
              QStringList{"binary", place.Path, PathOf("out")}, QStringList{"rtf-body", place.Path},
              QStringList{"body", place.Path, "1", PathOf("lesson.md")},
              QStringList{"body", PathOf("course.txt"), "1", place.Path}, QStringList{"bodies", place.Path}}) {
            SCOPED_TRACE(arguments.join(' ').toStdString());
            const TRun run = Run(arguments);
            EXPECT_EQ(run.ExitCode, 1);
            EXPECT_TRUE(run.Errors.contains(QFile::encodeName(place.Path) + ": файл не прочитан: " + place.Said))
                << run.Errors.toStdString();
            EXPECT_TRUE(run.Output.isEmpty());
            // text and binary name an output file; a refused input must not leave one behind, not
            // even an empty one.
            EXPECT_FALSE(QFile::exists(PathOf("out")));
        }
    }
    EXPECT_EQ(Contents("course.txt"), CourseText());
}

TEST_F(FormsTool, BodyNeverWritesACourseWithoutWritePermissionWhoeverRunsIt)
{
    // The tests may run as root, whom the system lets write any file: the
    // tool must refuse by the file's mode itself.
    const QByteArray text = CourseText();
    Write("course.txt", text);
    Write("lesson.md", "# Урок\n");
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(PathOf("course.txt"), readOnly));
    TRun run = Run({"body", PathOf("course.txt"), "1", PathOf("lesson.md")});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Errors.contains(QFile::encodeName(PathOf("course.txt")) + ": ")) << run.Errors.toStdString();
    EXPECT_EQ(Contents("course.txt"), text);
    EXPECT_EQ(QFile::permissions(PathOf("course.txt")) & QFileDevice::Permissions(0x7077), readOnly);
}

// The course with its three documents naming their texts in comments: on the
// title's line, on the item's own line and on a line of its own; CR LF ends.
int LineOf(const QByteArray& text, const char* part)
{
    // Counts from 1: the line feeds before the first match, plus one. A CR LF pair holds one line
    // feed, so both kinds of line end count alike. The part must occur in the text.
    return static_cast<int>(text.first(text.indexOf(part)).count('\n')) + 1;
}

QByteArray NamingCourse()
{
    QByteArray text = CourseText();
    text.replace("Title = 'Введение'", "Title = 'Введение' // текст: intro.md");
    // Capitals and two spaces in the marker, and a name with a folder and Russian letters, must be
    // read like the plain form.
    text.replace("      item\n        Title = 'Пальцы левой руки'",
                 "      item // ТЕКСТ:  уроки/левая.md\n        Title = 'Пальцы левой руки'");
    text.replace("        Title = 'Пальцы правой руки'\n",
                 "        Title = 'Пальцы правой руки'\n        // текст: right.md\n");
    // Every document has a value to set, so that what lies outside is the same.
    text.replace("        MacroPrev = <>\n      end", "        MacroPrev = <>\n        RTF = ''\n      end");
    // This comes last, since the patterns above are written with bare line feeds and would no
    // longer match.
    text.replace("\n", "\r\n");
    return text;
}

TEST_F(FormsTool, BodiesSetsEveryNamedBodyAtOnceOrTellsEachFaultAndWritesNothing)
{
    const QByteArray original = NamingCourse();
    Write("course.txt", original);
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("уроки")));
    Write("intro.md", "# Введение\n");
    Write("уроки/левая.md", "3. третий\n4. четвёртый\n");
    const int missingLine = LineOf(original, "// текст: right.md");
    TRun run = Run({"bodies", PathOf("course.txt")});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Errors, "paltsekhod-forms: " + QFile::encodeName(PathOf("course.txt")) + ": строка "
                              + QByteArray::number(missingLine) + ": нет файла текста «right.md»\n");
    EXPECT_EQ(Contents("course.txt"), original) << "nothing written while one file is missing";

    Write("right.md", "Правая рука.\n");
    run = Run({"bodies", PathOf("course.txt")});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QByteArray after = Contents("course.txt");
    const std::vector<course::TBodyValue> documents = course::FindBodyValues(after);
    ASSERT_EQ(documents.size(), 3u);
    // The second source starts its list at 3, so 4 before the second item shows that the start
    // number was kept.
    const char* shows[] = {"Введение", "4. четвёртый", "Правая рука."};
    QByteArray outside = after;
    // Goes from the last value to the first: removing bytes shifts what lies after them, while the
    // offsets still to be used lie before.
    for (std::size_t i = documents.size(); i-- > 0;) {
        QTextDocument shown;
        EXPECT_TRUE(ReadRtf(BodyOf(after, documents[i]), shown).Clean());
        EXPECT_TRUE(shown.toPlainText().contains(QString::fromUtf8(shows[i]))) << shown.toPlainText().toStdString();
        outside.remove(documents[i].ValueBegin, documents[i].ValueEnd - documents[i].ValueBegin);
    }
    // Outside the values written, every byte stays: the comments, the CR LF.
    QByteArray originalOutside = original;
    const std::vector<course::TBodyValue> before = course::FindBodyValues(original);
    for (std::size_t i = before.size(); i-- > 0;)
        originalOutside.remove(before[i].ValueBegin, before[i].ValueEnd - before[i].ValueBegin);
    EXPECT_EQ(outside, originalOutside);
    EXPECT_EQ(after.count("\n"), after.count("\r\n")) << "every line end still CR LF";
}

TEST_F(FormsTool, BodiesTakesOnlyRegularFilesInTheCoursesFolder)
{
    QTemporaryDir outside;
    QFile::copy(QStringLiteral("/dev/null"), outside.filePath(QStringLiteral("x.md")));
    // The link's name lies in the course's folder but its target does not, so a look at the name
    // alone would let it through.
    QFile::link(outside.filePath(QStringLiteral("x.md")), PathOf("link.md"));
    ASSERT_EQ(mkfifo(QFile::encodeName(PathOf("fifo.md")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("folder.md")));
    struct TCase {
        const char* Name;
        const char* Says;
    };
    const TCase cases[] = {
        {"/etc/hostname", "без «/» в начале"},
        {"../x.md", "«..» в имени не годится"},
        {"a/../../x.md", "«..» в имени не годится"},
        {"link.md", "ведёт за пределы папки курса"},
        {"fifo.md", "не обычный файл"},
        {"folder.md", "не обычный файл"},
        {"", "нет имени файла"},
    };
    // A name is put into the first document's comment in a fresh copy of the course, so names do
    // not pile up. The tool must answer with the line of that comment and the reason, and leave
    // the file alone.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QByteArray text = CourseText();
        text.replace("Title = 'Введение'", QByteArray("Title = 'Введение' // текст: ") + c.Name);
        Write("course.txt", text);
        // Hangs here, on the FIFO, if it were opened.
        TRun run = Run({"bodies", PathOf("course.txt")});
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Errors.contains(": строка " + QByteArray::number(LineOf(text, "// текст:")) + ": "))
            << run.Errors.toStdString();
        EXPECT_TRUE(run.Errors.contains(c.Says)) << run.Errors.toStdString();
        EXPECT_EQ(Contents("course.txt"), text);
    }
}

}  // namespace
