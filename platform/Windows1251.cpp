#include "platform/Windows1251.h"

#include "platform/Exception.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

namespace {

constexpr char CodePage[] = "windows-1251";

// Qt finds the code page through ICU; without it every stored text would be
// lost, so its absence is an error rather than an empty result.
template <typename TConverter>
void CheckConverter(const TConverter& converter)
{
    if (!converter.isValid())
        throw Exception(QStringLiteral("The Windows-1251 code page is not available"));
}

} // namespace

QString FromWindows1251(QByteArrayView bytes)
{
    QStringDecoder decoder(CodePage, QStringConverter::Flag::Stateless);
    CheckConverter(decoder);
    return decoder(bytes);
}

std::optional<QByteArray> ToWindows1251(QStringView text)
{
    QStringEncoder encoder(CodePage, QStringConverter::Flag::Stateless);
    CheckConverter(encoder);
    QByteArray bytes = encoder(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

} // namespace platform
