#include "tools/forms/FormsTool.h"

#include "platform/BoundedFile.h"
#include "platform/FormStream.h"
#include "platform/FormTextFormatter.h"
#include "platform/FormTextParser.h"
#include "platform/RtfReader.h"
#include "player/Course.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QSaveFile>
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

// The pieces of an RTF value are indented as the formatter indents a
// document's RTF in a course: stage, document set, List, item, RTF.
constexpr int RtfPieceIndent = 10;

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

// The file's bytes, or none with the message printed. No input of the tool
// is read past the size of the largest course.
std::optional<QByteArray> ReadInput(const QString& name)
{
    platform::TBoundedFile in = platform::ReadBoundedFile(name, player::MaxCourseFileSize);
    switch (in.Status) {
    case platform::TBoundedFile::Read:
        return std::move(in.Data);
    case platform::TBoundedFile::TooLarge:
        Fail(QStringLiteral("%1: the file is larger than %2 MB, more than a course may be")
                 .arg(name)
                 .arg(player::MaxCourseFileSize / (1024 * 1024)));
        return std::nullopt;
    case platform::TBoundedFile::Failed:
        break;
    }
    Fail(QStringLiteral("%1: %2").arg(name, in.Error));
    return std::nullopt;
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
    const std::optional<QByteArray> input = ReadInput(inName);
    if (!input)
        return 1;

    QByteArray output;
    try {
        output = toText ? platform::ObjectBinaryToText(*input) : platform::ObjectTextToBinary(QByteArrayView(*input));
    } catch (const platform::EReadError& error) {
        return Fail(QStringLiteral("%1: offset %2: %3").arg(inName).arg(error.Offset()).arg(error.What()));
    } catch (const platform::EParserError& error) {
        return Fail(QStringLiteral("%1: line %2: %3").arg(inName).arg(error.Line()).arg(error.What()));
    } catch (const platform::Exception& error) {
        return Fail(QStringLiteral("%1: %2").arg(inName, error.Message()));
    }

    // The output appears under its name only once it is complete.
    QSaveFile out(outName);
    if (!out.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("%1: %2").arg(outName, out.errorString()));
    if (out.write(output) != output.size() || !out.commit())
        return Fail(QStringLiteral("%1: %2").arg(outName, out.errorString()));
    return 0;
}

int Check(const char* programName, const QString& courseName)
{
    const TGuiApplication application(programName);
    if (!application.Usable())
        return Fail(QStringLiteral("checking a course needs a widget application"));
    const std::optional<QByteArray> course = ReadInput(courseName);
    if (!course)
        return 1;
    QStringList listing;
    const std::vector<player::TCourseFault> faults = player::CheckCourse(*course, &listing);
    for (const QString& line : listing)
        Print(stdout, line);
    for (const player::TCourseFault& fault : faults)
        Print(stderr, fault.Line > 0 ? QStringLiteral("%1: line %2: %3").arg(courseName).arg(fault.Line).arg(fault.Message)
                                     : QStringLiteral("%1: %2").arg(courseName, fault.Message));
    return faults.empty() ? 0 : 1;
}

int RtfBody(const char* programName, const QString& rtfName)
{
    const TGuiApplication application(programName);
    if (!application.Usable())
        return Fail(QStringLiteral("reading RTF needs a GUI application"));
    const std::optional<QByteArray> rtf = ReadInput(rtfName);
    if (!rtf)
        return 1;
    // A body the player would refuse is refused here too.
    if (const std::optional<QString> fault = player::RtfBodyFault(*rtf))
        return Fail(QStringLiteral("%1: %2").arg(rtfName, *fault));
    QTextDocument document;
    const QStringList problems = platform::ReadRtf(*rtf, document).Problems;
    if (!problems.isEmpty())
        return Fail(QStringLiteral("%1: %2%3")
                        .arg(rtfName, problems.front(),
                             problems.size() > 1 ? QStringLiteral(" (and %1 more)").arg(problems.size() - 1) : QString()));
    const QByteArrayList pieces = platform::StringValuePieces(*rtf);
    const QByteArray joint = " +\n" + QByteArray(RtfPieceIndent, ' ');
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
