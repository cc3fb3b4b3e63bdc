/*
 * Turns the file that a document's comment names into an RTF body and sets it into the course's
 * text form. SetNamedBodies drives the work: for each document that names a source it has the name
 * resolved to a path inside the course's folder, the file read and converted by its content and
 * suffix, and the result checked as a body. Failures travel back as an empty optional with the
 * reason in a fault string. The text is changed only after every named document has passed, so one
 * fault leaves the whole course as given.
 */
#include "course/BodySource.h"

#include "course/RtfBody.h"
#include "platform/BoundedFile.h"
#include "rtf/RtfCodePages.h"
#include "rtf/RtfWriter.h"
#include "rtf/Windows1251.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace course {

namespace {

// A body's source is read no further than this: far more than any file that
// makes a body of MaxRtfBodySize.
constexpr qint64 MaxBodySourceSize = 4 * 1024 * 1024;

// Content decides first and the suffix second: bytes that start as RTF are taken as RTF whatever
// the file is called, and only the rest are told apart by name.
std::optional<QByteArray> ReadBody(const QString& path, QString& fault)
{
    const platform::TBoundedFile file = platform::ReadBoundedFile(path, MaxBodySourceSize);
    if (file.Status == platform::TBoundedFile::TooLarge) {
        fault = QStringLiteral("файл больше %1 МБ, такого текста у документа не бывает")
                    .arg(MaxBodySourceSize / (1024 * 1024));
        return std::nullopt;
    }
    if (file.Status == platform::TBoundedFile::Failed) {
        // The system's own words say why a file that is there does not read.
        fault = QFileInfo::exists(path) ? QStringLiteral("файл не прочитан: %1").arg(file.Error)
                                        : QStringLiteral("такого файла нет");
        return std::nullopt;
    }
    const QByteArray& bytes = file.Data;
    if (platform::StartsAsRtf(bytes)) {
        bool utf8 = false;
        return RtfFileBody(bytes, fault, utf8);
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Without this refusal a .rtf file with other content would fall through and be set as plain
    // text.
    if (suffix == QLatin1String("rtf")) {
        fault = QStringLiteral("не RTF: файл RTF начинается с {\\rtf");
        return std::nullopt;
    }
    // A zero byte is valid UTF-8, so the test after this one would let it pass.
    if (bytes.contains('\0')) {
        fault = QStringLiteral("не текст: в файле нулевой байт");
        return std::nullopt;
    }
    if (const std::optional<qsizetype> offset = platform::InvalidUtf8Offset(bytes)) {
        fault = QStringLiteral("не текст в UTF-8: на смещении %1 байты не UTF-8; сохраните файл в UTF-8").arg(*offset);
        return std::nullopt;
    }
    // The suffix was lowered above, so "INTRO.MD" counts as Markdown too; any other suffix, or
    // none, means plain text.
    if (suffix == QLatin1String("md") || suffix == QLatin1String("markdown"))
        return platform::MarkdownToRtf(bytes);
    return platform::PlainTextToRtf(bytes);
}

}  // namespace

// On a refusal readAsUtf8 is left as the caller had it, so it means something only when a body
// comes back.
std::optional<QByteArray> RtfFileBody(const QByteArray& bytes, QString& fault, bool& readAsUtf8)
{
    if (const std::optional<qsizetype> offset = platform::BrokenUtf8RtfOffset(bytes)) {
        fault = QStringLiteral("файл RTF записан в UTF-8, но на смещении %1 байты не UTF-8; сохраните файл в UTF-8")
                    .arg(*offset);
        return std::nullopt;
    }
    std::optional<QByteArray> converted = platform::RtfFromUtf8(bytes);
    readAsUtf8 = converted.has_value();
    return converted ? std::move(*converted) : bytes;
}

// A broken bound is reported ahead of the reader's problems; with neither, the Bound returned is
// itself empty, which means no fault.
std::optional<QString> BodyFault(const QByteArray& rtf)
{
    const TRtfBodyCheck body = CheckRtfBody(rtf);
    if (body.Bound || body.Problems.isEmpty())
        return body.Bound;
    return ProblemSummary(body.Problems);
}

// The name is judged as text first and on the disk afterwards, so a malformed name is refused
// without the file system being asked.
std::optional<QString> BodySourcePath(const QString& coursePath, const QString& name, QString& fault)
{
    // A backslash or a drive would mean another place on another system.
    if (name.isEmpty()) {
        fault = QStringLiteral("после «текст:» нет имени файла");
        return std::nullopt;
    }
    if (name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':'))) {
        fault = QStringLiteral("файл текста «%1» должен лежать в папке курса: имя пишут от неё, без «/» в начале, "
                               "без «\\» и «:»")
                    .arg(name);
        return std::nullopt;
    }
    // Whole parts are compared, so "a/../b.md" is refused while "notes..md" passes.
    if (name.split(QLatin1Char('/')).contains(QLatin1String(".."))) {
        fault =
            QStringLiteral("файл текста «%1» должен лежать в папке курса или ниже: «..» в имени не годится").arg(name);
        return std::nullopt;
    }
    const QDir folder = QFileInfo(coursePath).absoluteDir();
    const QString path = folder.filePath(name);
    const QFileInfo file(path);
    if (!file.exists()) {
        fault = QStringLiteral("нет файла текста «%1»").arg(name);
        return std::nullopt;
    }
    if (!file.isFile()) {
        fault = QStringLiteral("«%1» — не обычный файл (папка, канал или устройство)").arg(name);
        return std::nullopt;
    }
    // A link may point anywhere: what it reaches must lie in the folder too.
    const QString root = folder.canonicalPath() + QLatin1Char('/');
    // The slash that ends root matters: for a folder "/c/one" it keeps "/c/one2/a.md" from
    // matching as a prefix.
    if (!file.canonicalFilePath().startsWith(root)) {
        fault = QStringLiteral("файл текста «%1» ведёт за пределы папки курса").arg(name);
        return std::nullopt;
    }
    return path;
}

std::optional<QByteArray> BodyFromFile(const QString& path, QString& fault)
{
    std::optional<QByteArray> rtf = ReadBody(path, fault);
    if (!rtf)
        return std::nullopt;
    if (std::optional<QString> bodyFault = BodyFault(*rtf)) {
        fault = std::move(*bodyFault);
        return std::nullopt;
    }
    return rtf;
}

// The documents must have been found in this same textForm, since their offsets are used to cut
// it. A fault doesn't stop the loop, so one run reports the faults of all the documents.
TNamedBodies SetNamedBodies(const QString& coursePath, QByteArrayView textForm,
                            const std::vector<TBodyValue>& documents)
{
    TNamedBodies result;
    // The pointers refer to elements of documents, which stays unchanged for the whole call.
    std::vector<std::pair<const TBodyValue*, QByteArray>> bodies;
    for (const TBodyValue& document : documents) {
        if (document.Sources.empty())
            continue;
        ++result.Named;
        for (std::size_t i = 1; i < document.Sources.size(); ++i)
            result.Faults.push_back(
                {document.Sources[i].first, QStringLiteral("у документа «%1» второй «текст:»; у документа один текст, "
                                                           "первый назван в строке %2")
                                                .arg(document.Title)
                                                .arg(document.Sources.front().first)});
        const auto& [line, name] = document.Sources.front();
        QString fault;
        const std::optional<QString> path = BodySourcePath(coursePath, name, fault);
        const std::optional<QByteArray> rtf = path ? BodyFromFile(*path, fault) : std::nullopt;
        if (!rtf) {
            // A fault from reading lacks the file's name, so it is put in front; one from
            // resolving the path is passed on as it is.
            result.Faults.push_back({line, path ? QStringLiteral("%1: %2").arg(name, fault) : fault});
            continue;
        }
        // Written only where the value changes, so that a course already in
        // step keeps its bytes and its time.
        if (document.ValueBegin < 0 || platform::FromWindows1251(*rtf) != document.Rtf)
            bodies.emplace_back(&document, *rtf);
    }
    std::sort(result.Faults.begin(), result.Faults.end(),
              [](const TCourseFault& a, const TCourseFault& b) { return a.Line < b.Line; });
    result.Text = textForm.toByteArray();
    // Changed is still 0 here, even if some bodies were ready to be set.
    if (!result.Faults.empty())
        return result;
    result.Changed = static_cast<int>(bodies.size());
    // From the last document back, so that the offsets of those before hold.
    for (auto body = bodies.rbegin(); body != bodies.rend(); ++body)
        result.Text = WithBody(result.Text, *body->first, body->second);
    return result;
}

// A name that doesn't resolve is passed over and its fault dropped. Contents aren't read, so a
// file that would be refused as a body is still listed, and one named by two documents appears
// twice.
QStringList NamedBodyFiles(const QString& coursePath, const std::vector<TBodyValue>& documents)
{
    QStringList files;
    for (const TBodyValue& document : documents) {
        QString fault;
        if (!document.Sources.empty())
            if (std::optional<QString> path = BodySourcePath(coursePath, document.Sources.front().second, fault))
                files << QFileInfo(*path).absoluteFilePath();
    }
    return files;
}

}  // namespace course
