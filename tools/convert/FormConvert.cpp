/*
 * Reads one file whole into memory, converts it between a binary component stream and its text
 * form, and writes the result. Each step runs only if the one before it succeeded. Any failure
 * passes its message to the caller's callback and comes back as an empty result or exit code 1, so
 * nothing here prints by itself.
 */
#include "tools/convert/FormConvert.h"

#include "forms/FormStream.h"
#include "forms/FormTextFormatter.h"
#include "forms/FormTextParser.h"
#include "platform/BoundedFile.h"
#include "platform/Exception.h"

#include <QFileInfo>
#include <QSaveFile>

#include <utility>

namespace tools {

std::optional<QByteArray> ReadInput(const QString& name, qint64 limit, const TFail& fail, const QString& what)
{
    platform::TBoundedFile in = platform::ReadBoundedFile(name, limit);
    switch (in.Status) {
    case platform::TBoundedFile::Read: return std::move(in.Data);
    case platform::TBoundedFile::TooLarge:
        // The limit is told in whole megabytes, rounded down: 64 * 1024 * 1024 bytes gives 64.
        fail(QStringLiteral("%1: файл больше %2 МБ, а %3 не бывает таким большим")
                 .arg(name)
                 .arg(limit / (1024 * 1024))
                 .arg(what));
        return std::nullopt;
    case platform::TBoundedFile::Failed: break;
    }
    // The system's own words say why a file that is there does not read.
    fail(QFileInfo::exists(name) ? QStringLiteral("%1: файл не прочитан: %2").arg(name, in.Error)
                                 : QStringLiteral("%1: такого файла нет").arg(name));
    return std::nullopt;
}

int ConvertForm(bool toText, const QString& inName, const QString& outName, qint64 limit, const TFail& fail)
{
    const std::optional<QByteArray> input = ReadInput(inName, limit, fail);
    if (!input)
        return 1;

    QByteArray output;
    try {
        output = toText ? platform::ObjectBinaryToText(*input) : platform::ObjectTextToBinary(QByteArrayView(*input));
    } catch (const platform::EReadError& error) {
        // A fault in the binary form is placed by its offset, one in the text form by its line.
        // The first matching handler wins, so the general one has to stay last.
        fail(QStringLiteral("%1: смещение %2: %3").arg(inName).arg(error.Offset()).arg(error.What()));
        return 1;
    } catch (const platform::EParserError& error) {
        fail(QStringLiteral("%1: строка %2: %3").arg(inName).arg(error.Line()).arg(error.What()));
        return 1;
    } catch (const platform::Exception& error) {
        fail(QStringLiteral("%1: %2").arg(inName, error.Message()));
        return 1;
    }

    QSaveFile out(outName);
    // QSaveFile writes to a temporary file and commit() renames it to the target. A short write
    // skips the commit, so an existing file keeps its old contents.
    if (!out.open(QIODevice::WriteOnly) || out.write(output) != output.size() || !out.commit()) {
        fail(QStringLiteral("%1: файл не записан: %2").arg(outName, out.errorString()));
        return 1;
    }
    return 0;
}

}  // namespace tools
