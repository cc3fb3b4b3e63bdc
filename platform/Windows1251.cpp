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

namespace {

bool IsAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool IsAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

// ASCII is the same in the code page; most stored texts (RTF above all) are
// ASCII, and opening a converter costs more than the conversion.
QString FromWindows1251(QByteArrayView bytes)
{
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(CodePage, QStringConverter::Flag::Stateless);
    CheckConverter(decoder);
    return decoder(bytes);
}

std::optional<QByteArray> ToWindows1251(QStringView text)
{
    if (IsAscii(text))
        return text.toLatin1();
    QStringEncoder encoder(CodePage, QStringConverter::Flag::Stateless);
    CheckConverter(encoder);
    QByteArray bytes = encoder(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

QString NoWindows1251Byte(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView character = text.mid(i, length);
        if (!ToWindows1251(character)) {
            const char32_t code = length == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
            return QStringLiteral("'%1' (U+%2)").arg(character, QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        }
        i += length;
    }
    return {};
}

} // namespace platform
