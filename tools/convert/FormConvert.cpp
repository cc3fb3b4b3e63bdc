#include "tools/convert/FormConvert.h"

#include "platform/Exception.h"
#include "platform/FormStream.h"
#include "platform/FormTextFormatter.h"
#include "platform/FormTextParser.h"

#include <QFile>
#include <QSaveFile>

namespace tools {

std::optional<QByteArray> ReadInput(const QString& name, const TFail& fail)
{
    QFile in(name);
    if (!in.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("%1: %2").arg(name, in.errorString()));
        return std::nullopt;
    }
    QByteArray input = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        fail(QStringLiteral("%1: %2").arg(name, in.errorString()));
        return std::nullopt;
    }
    return input;
}

int ConvertForm(bool toText, const QString& inName, const QString& outName, const TFail& fail)
{
    const std::optional<QByteArray> input = ReadInput(inName, fail);
    if (!input)
        return 1;

    QByteArray output;
    try {
        output = toText ? platform::ObjectBinaryToText(*input) : platform::ObjectTextToBinary(QByteArrayView(*input));
    } catch (const platform::EReadError& error) {
        fail(QStringLiteral("%1: offset %2: %3").arg(inName).arg(error.Offset()).arg(error.What()));
        return 1;
    } catch (const platform::EParserError& error) {
        fail(QStringLiteral("%1: line %2: %3").arg(inName).arg(error.Line()).arg(error.What()));
        return 1;
    } catch (const platform::Exception& error) {
        fail(QStringLiteral("%1: %2").arg(inName, error.Message()));
        return 1;
    }

    QSaveFile out(outName);
    if (!out.open(QIODevice::WriteOnly) || out.write(output) != output.size() || !out.commit()) {
        fail(QStringLiteral("%1: %2").arg(outName, out.errorString()));
        return 1;
    }
    return 0;
}

}  // namespace tools
