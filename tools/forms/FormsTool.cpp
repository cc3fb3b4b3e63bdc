#include "tools/forms/FormsTool.h"

#include "course/BodySource.h"
#include "course/BodyValue.h"
#include "course/CourseCheck.h"
#include "course/CourseFileWrite.h"
#include "course/CourseLimits.h"
#include "course/LibraryText.h"
#include "course/RtfBody.h"
#include "forms/FormStream.h"
#include "forms/FormTextFormatter.h"
#include "forms/FormTextLexer.h"
#include "forms/FormTextParser.h"
#include "rtf/RtfCodePages.h"
#include "rtf/RtfReader.h"
#include "tools/convert/FormConvert.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr char ToolName[] = "paltsekhod-forms";

// Returns the exit code for a failure, so that a command can print and leave in one statement.
// Where it serves as a message callback the code is dropped, and the caller returns 1 itself.
int Fail(const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", ToolName, message.toLocal8Bit().constData());
    return 1;
}

int Usage()
{
    std::fprintf(stderr,
                 "Использование: %s text ВХОД ВЫХОД | binary ВХОД ВЫХОД | check КУРС | rtf-body ФАЙЛ.rtf "
                 "| body КУРС ДОКУМЕНТ ФАЙЛ | bodies КУРС; подробнее: %s --help\n",
                 ToolName, ToolName);
    return 2;
}

void Print(FILE* stream, const QString& line)
{
    std::fprintf(stream, "%s\n", line.toLocal8Bit().constData());
}

// No input of the tool is read past the size of the largest course.
std::optional<QByteArray> ReadInput(const QString& name, const QString& what = QStringLiteral("курс"))
{
    return tools::ReadInput(
        name, course::MaxCourseFileSize, [](const QString& message) { Fail(message); }, what);
}

// Checking a course lays out its widgets and its RTF bodies, which takes a
// GUI application. The tool makes one on the offscreen platform, whatever
// QT_QPA_PLATFORM asks for, so that it runs without a display; one that exists
// already (a test's) is used as it is.
// Without a runtime folder Qt warns on standard error, which carries the
// tool's own messages, so a private one stands in.
class TGuiApplication {
public:
    explicit TGuiApplication(const char* programName)
        : FProgramName(programName != nullptr ? programName : ToolName)
    {
        if (QCoreApplication::instance() != nullptr)
            return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            FRuntimeDir.emplace();
            if (FRuntimeDir->isValid())
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(FRuntimeDir->path()));
        }
        FArgv[0] = FProgramName.data();
        FApplication = std::make_unique<QApplication>(FArgc, FArgv);
    }

    ~TGuiApplication()
    {
        // The application goes first, while its runtime folder still exists. The folder itself is
        // removed afterwards, when the member FRuntimeDir is destroyed.
        FApplication.reset();
        if (FRuntimeDir)
            qunsetenv("XDG_RUNTIME_DIR");
    }
    // FArgv points into this object's own FProgramName, and the application refers to both, so a
    // copy could not stand alone.
    TGuiApplication(const TGuiApplication&) = delete;
    TGuiApplication& operator=(const TGuiApplication&) = delete;

    bool Usable() const { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

private:
    QByteArray FProgramName;
    std::optional<QTemporaryDir> FRuntimeDir;
    // QApplication keeps references to both while it lives.
    int FArgc = 1;
    // The second entry is the null pointer that ends an argument list.
    char* FArgv[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> FApplication;
};

int Convert(bool toText, const QString& inName, const QString& outName)
{
    return tools::ConvertForm(toText, inName, outName, course::MaxCourseFileSize,
                              [](const QString& message) { Fail(message); });
}

// The outline, each document indented as the list places it and led by the
// level it was stored with, then every macro's steps.
QStringList Listing(const course::TCourseOutline& outline)
{
    QStringList lines;
    for (const course::TCheckedDocument& doc : outline.Documents)
        lines << QString(2 * doc.Level, QLatin1Char(' '))
                     + (QString::number(doc.StoredLevel) + QLatin1Char(' ') + doc.Title).trimmed();
    for (const course::TCheckedMacro& macro : outline.Macros) {
        lines << QStringLiteral("документ %1 %2:").arg(macro.Document).arg(macro.Name);
        for (const course::TCheckedStep& step : macro.Steps)
            lines << QStringLiteral("  ")
                         + (step.KnownCommand     ? step.Text
                            : step.Text.isEmpty() ? QStringLiteral("(без команды)")
                                                  : QStringLiteral("(неизвестная команда %1)").arg(step.Text));
    }
    return lines;
}

int Check(const char* programName, const QString& courseName)
{
    const TGuiApplication application(programName);
    if (!application.Usable())
        return Fail(QStringLiteral("для проверки курса нужно графическое приложение Qt"));
    const std::optional<QByteArray> course = ReadInput(courseName);
    if (!course)
        return 1;
    course::TCourseOutline outline;
    std::vector<course::TCourseFault> warnings;
    const std::vector<course::TCourseFault> faults = course::CheckCourse(*course, &outline, &warnings);
    for (const QString& line : Listing(outline))
        Print(stdout, line);
    for (const course::TCourseFault& fault : faults)
        Print(stderr, QStringLiteral("%1: %2").arg(courseName, course::FaultLine(fault)));
    // What plays but is likely a slip is told after the faults, and fails nothing.
    for (const course::TCourseFault& warning : warnings)
        Print(stderr, QStringLiteral("%1: предупреждение: %2").arg(courseName, course::FaultLine(warning)));
    return faults.empty() ? 0 : 1;
}

int RtfBody(const char* programName, const QString& rtfName)
{
    const TGuiApplication application(programName);
    if (!application.Usable())
        return Fail(QStringLiteral("для чтения RTF нужно графическое приложение Qt"));
    const std::optional<QByteArray> file = ReadInput(rtfName, QStringLiteral("текст документа"));
    if (!file)
        return 1;
    QString fault;
    bool utf8 = false;
    const std::optional<QByteArray> rtf = course::RtfFileBody(*file, fault, utf8);
    if (!rtf)
        return Fail(QStringLiteral("%1: %2").arg(rtfName, fault));
    if (utf8)
        Print(stderr, QStringLiteral("%1: прочитан как текст в UTF-8").arg(rtfName));
    // A body the player would refuse is refused here too.
    if (const std::optional<QString> fault = course::BodyFault(*rtf))
        return Fail(QStringLiteral("%1: %2").arg(rtfName, *fault));
    const QByteArrayList pieces = course::RtfValuePieces(*rtf);
    const QByteArray joint = " +\n" + QByteArray(course::RtfValueIndent, ' ');
    const QByteArray value = pieces.join(joint) + '\n';
    std::fwrite(value.constData(), 1, static_cast<std::size_t>(value.size()), stdout);
    return std::ferror(stdout) ? Fail(QStringLiteral("не удалось писать в стандартный вывод")) : 0;
}

// DOC names a document by its title, or by its number counted from 1.
const course::TBodyValue* FindDocument(const std::vector<course::TBodyValue>& documents, const QString& key,
                                       QString& fault)
{
    std::vector<std::size_t> titled;
    for (std::size_t i = 0; i < documents.size(); ++i)
        if (documents[i].Title == key)
            titled.push_back(i);
    if (titled.empty())
        for (std::size_t i = 0; i < documents.size(); ++i)
            if (documents[i].Title.compare(key, Qt::CaseInsensitive) == 0)
                titled.push_back(i);
    if (titled.size() == 1)
        return &documents[titled.front()];
    if (titled.size() > 1) {
        QStringList numbers;
        for (std::size_t i : titled)
            numbers << QString::number(i + 1);
        fault = QStringLiteral("документов с заголовком «%2» несколько (%1): назовите документ номером (%3)")
                    .arg(titled.size())
                    .arg(key, numbers.join(QLatin1String(", ")));
        return nullptr;
    }
    bool isNumber = false;
    const int number = key.toInt(&isNumber);
    if (isNumber && number >= 1 && static_cast<std::size_t>(number) <= documents.size())
        return &documents[static_cast<std::size_t>(number - 1)];
    if (documents.empty()) {
        fault = QStringLiteral("в курсе нет набора документов с документами");
        return nullptr;
    }
    QStringList titles;
    for (std::size_t i = 0; i < documents.size(); ++i)
        titles << QStringLiteral("  %1 %2").arg(i + 1).arg(documents[i].Title);
    fault = QStringLiteral("документа «%1» нет; документы курса:\n%2").arg(key, titles.join(QLatin1Char('\n')));
    return nullptr;
}

// A course in the text form and its documents' body values, or none with the
// fault told. The whole text form must read before any byte of it is changed.
std::optional<std::pair<QByteArray, std::vector<course::TBodyValue>>> ReadTextCourse(const QString& courseName)
{
    std::optional<QByteArray> course = ReadInput(courseName);
    if (!course)
        return std::nullopt;
    if (course->startsWith(QByteArrayView(platform::FormSignature))) {
        Fail(QStringLiteral("%1 — курс в двоичном виде; сначала переведите его в текстовый "
                            "(paltsekhod-forms text %1 КУРС.course) и задайте текст там")
                 .arg(courseName));
        return std::nullopt;
    }
    try {
        platform::ObjectTextToBinary(QByteArrayView(*course));
        std::vector<course::TBodyValue> documents = course::FindBodyValues(*course);
        return std::make_pair(std::move(*course), std::move(documents));
    } catch (const platform::EParserError& error) {
        Fail(QStringLiteral("%1: строка %2: %3").arg(courseName).arg(error.Line()).arg(error.What()));
    } catch (const platform::Exception& error) {
        Fail(QStringLiteral("%1: %2").arg(courseName, course::LibraryText(error.Message())));
    }
    return std::nullopt;
}

// Writes the course as the player's recorder does: never a file without write
// permission, whoever runs the tool, and with its mode and owner kept.
int WriteCourse(const QString& courseName, const QByteArray& text)
{
    if (const std::optional<QString> refused = course::WriteCourseFile(courseName, text))
        return Fail(QStringLiteral("%1: файл не записан: %2").arg(courseName, *refused));
    return 0;
}

// Runs Change on the course in the text form and its documents, within a GUI
// application, which reading RTF needs; 1 where the course does not read.
template <typename TChange>
int ChangeTextCourse(const char* programName, const QString& courseName, TChange change)
{
    const TGuiApplication application(programName);
    if (!application.Usable())
        return Fail(QStringLiteral("для чтения RTF нужно графическое приложение Qt"));
    const auto read = ReadTextCourse(courseName);
    if (!read)
        return 1;
    return change(read->first, read->second);
}

int Body(const char* programName, const QString& courseName, const QString& key, const QString& fileName)
{
    return ChangeTextCourse(programName, courseName,
                            [&](const QByteArray& course, const std::vector<course::TBodyValue>& documents) {
                                QString fault;
                                const course::TBodyValue* document = FindDocument(documents, key, fault);
                                if (document == nullptr)
                                    return Fail(QStringLiteral("%1: %2").arg(courseName, fault));
                                QString bodyFault;
                                const std::optional<QByteArray> rtf = course::BodyFromFile(fileName, bodyFault);
                                if (!rtf)
                                    return Fail(QStringLiteral("%1: %2").arg(fileName, bodyFault));

                                return WriteCourse(courseName, course::WithBody(course, *document, *rtf));
                            });
}

// Every body a document's comment names ("// текст: intro.md"), set in one
// write; any fault, each at its line, and nothing is written. A course whose
// bodies are in step with their files is left as it is.
int Bodies(const char* programName, const QString& courseName)
{
    return ChangeTextCourse(
        programName, courseName, [&](const QByteArray& course, const std::vector<course::TBodyValue>& documents) {
            const course::TNamedBodies bodies = course::SetNamedBodies(courseName, course, documents);
            for (const course::TCourseFault& fault : bodies.Faults)
                Fail(QStringLiteral("%1: строка %2: %3").arg(courseName).arg(fault.Line).arg(fault.Message));
            if (!bodies.Faults.empty())
                return 1;
            if (bodies.Named == 0)
                return Fail(QStringLiteral("%1: ни один документ не называет свой текст; "
                                           "напишите в его item комментарий вида "
                                           "// текст: intro.md")
                                .arg(courseName));
            return bodies.Changed > 0 ? WriteCourse(courseName, bodies.Text) : 0;
        });
}

}  // namespace

int RunFormsTool(int argc, const char* const* argv)
{
    if (argc < 2)
        return Usage();
    const char* command = argv[1];
    if (argc == 4 && (std::strcmp(command, "text") == 0 || std::strcmp(command, "binary") == 0))
        return Convert(std::strcmp(command, "text") == 0, QFile::decodeName(argv[2]), QFile::decodeName(argv[3]));
    if (argc == 3 && std::strcmp(command, "check") == 0)
        return Check(argv[0], QFile::decodeName(argv[2]));
    if (argc == 3 && std::strcmp(command, "rtf-body") == 0)
        return RtfBody(argv[0], QFile::decodeName(argv[2]));
    if (argc == 3 && std::strcmp(command, "bodies") == 0)
        return Bodies(argv[0], QFile::decodeName(argv[2]));
    if (argc == 5 && std::strcmp(command, "body") == 0)
        return Body(argv[0], QFile::decodeName(argv[2]), QString::fromLocal8Bit(argv[3]), QFile::decodeName(argv[4]));
    return Usage();
}
