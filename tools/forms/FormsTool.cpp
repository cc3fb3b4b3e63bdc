#include "tools/forms/FormsTool.h"

#include "platform/FormStream.h"
#include "platform/FormTextFormatter.h"
#include "platform/FormTextParser.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <cstring>

namespace {

constexpr char ToolName[] = "paltsekhod-forms";

int Fail(const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", ToolName, message.toLocal8Bit().constData());
    return 1;
}

int Usage()
{
    std::fprintf(stderr, "usage: %s text IN OUT | binary IN OUT\n", ToolName);
    return 2;
}

} // namespace

int RunFormsTool(int argc, const char* const* argv)
{
    if (argc != 4)
        return Usage();
    const bool toText = std::strcmp(argv[1], "text") == 0;
    if (!toText && std::strcmp(argv[1], "binary") != 0)
        return Usage();
    const QString inName = QFile::decodeName(argv[2]);
    const QString outName = QFile::decodeName(argv[3]);

    QFile in(inName);
    if (!in.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("%1: %2").arg(inName, in.errorString()));
    const QByteArray input = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return Fail(QStringLiteral("%1: %2").arg(inName, in.errorString()));

    QByteArray output;
    try {
        output = toText ? platform::ObjectBinaryToText(input) : platform::ObjectTextToBinary(QByteArrayView(input));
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
