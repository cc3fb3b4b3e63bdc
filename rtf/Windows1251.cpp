#include "rtf/Windows1251.h"

#include <array>
#include <cstdint>

namespace platform {

namespace {

// The characters of the code page's bytes 0x80 to 0xFF. The lower half is
// ASCII. 0x98 has no letter of its own and stands for the C1 control U+0098,
// as the system's converters have it.
constexpr std::array<char16_t, 128> Upper{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

// The byte of each character of the upper half, by a search over the sorted
// pairs: built once at compile time.
struct TByteOf {
    char16_t Char;
    std::uint8_t Byte;
};

constexpr std::array<TByteOf, 128> SortedByChar()
{
    std::array<TByteOf, 128> pairs{};
    for (std::size_t i = 0; i < Upper.size(); ++i)
        pairs[i] = {Upper[i], static_cast<std::uint8_t>(0x80 + i)};
    for (std::size_t i = 1; i < pairs.size(); ++i)
        for (std::size_t j = i; j > 0 && pairs[j].Char < pairs[j - 1].Char; --j) {
            const TByteOf t = pairs[j];
            pairs[j] = pairs[j - 1];
            pairs[j - 1] = t;
        }
    return pairs;
}

constexpr std::array<TByteOf, 128> ByChar = SortedByChar();

// -1 when the character has no byte.
int ByteOf(char16_t c)
{
    if (c < 0x80)
        return c;
    std::size_t low = 0;
    std::size_t high = ByChar.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (ByChar[middle].Char < c)
            low = middle + 1;
        else
            high = middle;
    }
    return low < ByChar.size() && ByChar[low].Char == c ? ByChar[low].Byte : -1;
}

}  // namespace

// A fixed table, not the system's converter: the code page is all stored
// texts use, and loading a converter costs start-up time and about 1 MB.
QString FromWindows1251(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte < 0x80 ? char16_t(byte) : Upper[byte - 0x80]);
    }
    return text;
}

std::optional<QByteArray> ToWindows1251(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (QChar c : text) {
        const int byte = ByteOf(c.unicode());
        if (byte < 0)
            return std::nullopt;
        *out++ = static_cast<char>(byte);
    }
    return bytes;
}

bool AppendWindows1251(QStringView text, QByteArray& bytes)
{
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    char* out = bytes.data() + start;
    for (QChar c : text) {
        const int byte = ByteOf(c.unicode());
        if (byte < 0) {
            bytes.resize(out - bytes.data());
            return false;
        }
        *out++ = static_cast<char>(byte);
    }
    return true;
}

bool AppendWindows1251(QByteArrayView utf8, QByteArray& bytes)
{
    const qsizetype start = bytes.size();
    // Never more bytes than the UTF-8 has.
    bytes.resize(start + utf8.size());
    char* out = bytes.data() + start;
    auto continuation = [&utf8](qsizetype at) {
        return at < utf8.size() && (static_cast<uchar>(utf8[at]) & 0xC0) == 0x80 ? static_cast<uchar>(utf8[at]) & 0x3F
                                                                                 : -1;
    };
    bool ok = true;
    for (qsizetype i = 0; i < utf8.size() && ok;) {
        const auto lead = static_cast<uchar>(utf8[i]);
        int code = -1;
        if (lead < 0x80) {
            code = lead;
            i += 1;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            const int second = continuation(i + 1);
            code = second < 0 ? -1 : ((lead & 0x1F) << 6) | second;
            i += 2;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            const int second = continuation(i + 1);
            const int third = continuation(i + 2);
            code = second < 0 || third < 0 ? -1 : ((lead & 0x0F) << 12) | (second << 6) | third;
            // Overlong forms and surrogates are no characters.
            if (code < 0x800 || (code >= 0xD800 && code < 0xE000))
                code = -1;
            i += 3;
        }
        const int byte = code < 0 ? -1 : ByteOf(static_cast<char16_t>(code));
        if (byte < 0)
            ok = false;
        else
            *out++ = static_cast<char>(byte);
    }
    bytes.resize(out - bytes.data());
    return ok;
}

QString NoWindows1251Byte(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView character = text.mid(i, length);
        if (!ToWindows1251(character)) {
            const char32_t code = length == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
            return QStringLiteral("'%1' (U+%2)")
                .arg(character,
                     QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        }
        i += length;
    }
    return {};
}

}  // namespace platform
