#include "tools/forms/FormsTool.h"

#include "course/Course.h"
#include "platform/FormTextFormatter.h"
#include "platform/RtfCodePages.h"
#include "platform/RtfReader.h"
#include "tools/convert/FormConvert.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr char ToolName[] = "paltsekhod-forms";

int Fail(const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", ToolName, message.toLocal8Bit().constData());
    return 1;
}

int Usage()
{
    std::fprintf(stderr, "usage: %s text IN OUT | binary IN OUT | check COURSE | rtf-body FILE.rtf\n", ToolName);
    return 2;
}

void Print(FILE* stream, const QString& line)
{
    std::fprintf(stream, "%s\n", line.toLocal8Bit().constData());
}

// No input of the tool is read past the size of the largest course.
std::optional<QByteArray> ReadInput(const QString& name)
{
    return tools::ReadInput(name, course::MaxCourseFileSize, [](const QString& message) { Fail(message); });
}

// Checking a course lays out its widgets and its RTF bodies, which takes a
// GUI application. The tool makes one on the offscreen platform, so that it
// runs without a display; one that exists already (a test's) is used as it is.
// Without a runtime folder Qt warns on standard error, which carries the
// tool's own messages, so a private one stands in.
class TGuiApplication {
public:
    explicit TGuiApplication(const char* programName)
        : FProgramName(programName != nullptr ? programName : ToolName)
    {
        if (QCoreApplication::instance() != nullptr)
            return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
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
        FApplication.reset();
        if (FRuntimeDir)
            qunsetenv("XDG_RUNTIME_DIR");
    }
    TGuiApplication(const TGuiApplication&) = delete;
    TGuiApplication& operator=(const TGuiApplication&) = delete;

    bool Usable() const { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

private:
    QByteArray FProgramName;
    std::optional<QTemporaryDir> FRuntimeDir;
    // QApplication keeps references to both while it lives.
    int FArgc = 1;
    char* FArgv[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> FApplication;
};

int Convert(bool toText, const QString& inName, const QString& outName)
{
    return tools::ConvertForm(toText, inName, outName, course::MaxCourseFileSize, [](const QString& message) { Fail(message); });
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
        lines << QStringLiteral("document %1 %2:").arg(macro.Document).arg(macro.Name);
        for (const course::TCheckedStep& step : macro.Steps)
            lines << QStringLiteral("  ")
                         + (step.KnownCommand ? step.Text : QStringLiteral("(unknown command %1)").arg(step.Text));
    }
    return lines;
}

int Check(const char* programName, const QString& courseName)
{
    const TGuiApplication application(programName);
    if (!application.Usable())
        return Fail(QStringLiteral("checking a course needs a widget application"));
    const std::optional<QByteArray> course = ReadInput(courseName);
    if (!course)
        return 1;
    course::TCourseOutline outline;
    const std::vector<course::TCourseFault> faults = course::CheckCourse(*course, &outline);
    for (const QString& line : Listing(outline))
        Print(stdout, line);
    for (const course::TCourseFault& fault : faults)
        Print(stderr, QStringLiteral("%1: %2").arg(courseName, course::FaultLine(fault)));
    // A stage too large for a small screen plays, so it is a warning only.
    if (const std::optional<QString> warning = course::StageFitFault(outline.StageWidth, outline.StageHeight))
        Print(stderr, QStringLiteral("%1: warning: %2").arg(courseName, *warning));
    return faults.empty() ? 0 : 1;
}

int RtfBody(const char* programName, const QString& rtfName)
{
    const TGuiApplication application(programName);
    if (!application.Usable())
        return Fail(QStringLiteral("reading RTF needs a GUI application"));
    std::optional<QByteArray> rtf = ReadInput(rtfName);
    if (!rtf)
        return 1;
    if (std::optional<QByteArray> converted = platform::RtfFromUtf8(*rtf)) {
        Print(stderr, QStringLiteral("%1: read as UTF-8 text").arg(rtfName));
        rtf = std::move(converted);
    }
    // A body the player would refuse is refused here too.
    if (const std::optional<QString> fault = course::RtfBodyFault(*rtf))
        return Fail(QStringLiteral("%1: %2").arg(rtfName, *fault));
    QTextDocument document;
    const QStringList problems = platform::ReadRtf(*rtf, document).Problems;
    if (!problems.isEmpty())
        return Fail(QStringLiteral("%1: %2%3")
                        .arg(rtfName, problems.front(),
                             problems.size() > 1 ? QStringLiteral(" (and %1 more)").arg(problems.size() - 1) : QString()));
    const QByteArrayList pieces = platform::StringValuePieces(*rtf);
    const QByteArray joint = " +\n" + QByteArray(course::RtfValueIndent, ' ');
    const QByteArray value = pieces.join(joint) + '\n';
    std::fwrite(value.constData(), 1, static_cast<std::size_t>(value.size()), stdout);
    return std::ferror(stdout) ? Fail(QStringLiteral("cannot write to standard output")) : 0;
}

} // namespace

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
    return Usage();
}
