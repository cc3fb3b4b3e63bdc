// Decoding the bytes of RTF text with the code page their font names.
#include "rtf/RtfCodePages.h"

#include "rtf/RtfDocumentBuilder.h"
#include "rtf/RtfReader.h"
#include "rtf/Windows1251.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace platform {

// A character set outside the list gives 0, which CodePageOf and CommitFontEntry replace with
// FDocumentCodePage.
int CodePageOfCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
    }
}

// A negative Font stands for the document's default font. A font missing from the table, or one
// whose charset names no code page, leaves the choice to FDocumentCodePage.
int TRtfDocumentBuilder::CodePageOf(const TCharProps& props) const
{
    const auto font = FFonts.find(props.Font < 0 ? FDefaultFont : props.Font);
    const int codePage = font == FFonts.end() ? 0 : CodePageOfCharset(font->second.Charset);
    return codePage ? codePage : FDocumentCodePage;
}

// The bytes of a run are decoded together, so that a multi-byte character whose bytes came in
// separate tokens stays whole. They must be decoded before FRunCodePage changes, which is why
// PrepareRun flushes first.
void TRtfDocumentBuilder::DecodeRunBytes()
{
    if (!FRunBytes.isEmpty()) {
        FRunText += Decode(FRunBytes, FRunCodePage);
        FRunBytes.clear();
    }
}

QString TRtfDocumentBuilder::Decode(const QByteArray& bytes, int codePage)
{
    if (bytes.isEmpty())
        return {};
    // The code page of nearly every document: a table, no converter loaded.
    if (codePage == 1251)
        return FromWindows1251(bytes);
    QStringDecoder& decoder = DecoderFor(codePage);
    // The decoder is shared by all runs of its code page: a lead byte left at the end of one run
    // must not join the first byte of the next.
    decoder.resetState();
    return decoder.decode(bytes);
}

// Tries the names "windows-N" and "cpN", then falls back to Latin-1. The fallback is kept under
// the same number, so an unknown code page is reported once and not for every run.
QStringDecoder& TRtfDocumentBuilder::DecoderFor(int codePage)
{
    auto found = FDecoders.find(codePage);
    if (found == FDecoders.end()) {
        QStringDecoder decoder(("windows-" + QByteArray::number(codePage)).constData());
        if (!decoder.isValid())
            decoder = QStringDecoder(("cp" + QByteArray::number(codePage)).constData());
        if (!decoder.isValid()) {
            FProblems.Report(
                FOffset, QStringLiteral("кодовая страница %1 неизвестна; её байты читаются как Latin-1").arg(codePage));
            decoder = QStringDecoder(QStringDecoder::Latin1);
        }
        found = FDecoders.emplace(codePage, std::move(decoder)).first;
    }
    return found->second;
}

namespace {

// The length of the valid UTF-8 sequence at Bytes[At], or 0.
qsizetype Utf8SequenceAt(QByteArrayView bytes, qsizetype at)
{
    // Plain char may be signed, and a byte such as 0xD0 would then compare as negative.
    const auto byte = [&](qsizetype i) { return static_cast<uchar>(bytes[i]); };
    const uchar lead = byte(at);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    char32_t code = 0;
    char32_t least = 0;
    // C0 and C1 could begin only overlong forms, and F5 and above only codes past U+10FFFF, so
    // they are refused as lead bytes along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the data is invalid; the test also keeps the loop below
    // within Bytes.
    if (at + length > bytes.size())
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // The lead byte alone does not rule out every bad form: E0 80 80 gives code 0, below the least
    // 0x800 of three bytes, and ED A0 80 gives the surrogate 0xD800.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

// Each valid sequence is at least one byte long, so the loop moves on until it meets a fault or
// the end. Empty input is valid.
std::optional<qsizetype> InvalidUtf8Offset(QByteArrayView bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = Utf8SequenceAt(bytes, at);
        if (length == 0)
            return at;
        at += length;
    }
    return std::nullopt;
}

// After an invalid byte the scan goes on from the very next one, so each such byte counts singly.
// The Windows-1251 word "Привет" (CF F0 E8 E2 E5 F2) on its own counts six invalid bytes and no
// valid sequence, and so is not taken for broken UTF-8.
std::optional<qsizetype> BrokenUtf8RtfOffset(QByteArrayView file)
{
    std::optional<qsizetype> first;
    qsizetype valid = 0;
    qsizetype invalid = 0;
    for (qsizetype at = 0; at < file.size();) {
        const qsizetype length = Utf8SequenceAt(file, at);
        if (length == 0) {
            if (!first)
                first = at;
            ++invalid;
            ++at;
            continue;
        }
        // ASCII is the same in both encodings and says nothing for either, so it is not counted.
        if (length > 1)
            ++valid;
        at += length;
    }
    if (!first)
        return std::nullopt;
    const bool declared = file.startsWith("\xEF\xBB\xBF") || file.indexOf("\\ansicpg65001") >= 0;
    // Without a declaration a tie gives none: valid sequences must outnumber the invalid bytes.
    return declared || valid > invalid ? first : std::nullopt;
}

bool StartsAsRtf(QByteArrayView data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    qsizetype start = 0;
    while (start < data.size()
           && (data[start] == ' ' || data[start] == '\t' || data[start] == '\r' || data[start] == '\n'))
        ++start;
    return data.sliced(start).startsWith("{\\rtf");
}

std::optional<QByteArray> RtfFromUtf8(const QByteArray& file)
{
    const bool byteOrderMark = file.startsWith("\xEF\xBB\xBF");
    const QByteArray rtf = byteOrderMark ? file.sliced(3) : file;
    const bool ascii = std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<uchar>(c) < 0x80; });
    // Plain ASCII reads the same under the code pages of RTF, so the file needs replacing only to
    // drop its byte order mark.
    if (ascii)
        return byteOrderMark ? std::optional<QByteArray>(rtf) : std::nullopt;
    // Stateless makes a sequence cut short at the end of the file an error, where a stateful
    // decoder would hold it for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(rtf);
    if (utf8.hasError())
        return std::nullopt;
    static const QRegularExpression codePage(QStringLiteral(R"(\\ansicpg(\d+))"));
    const QRegularExpressionMatch declared = codePage.match(text);
    // Only bytes of the declared code page may be written raw, since the builder decodes them with
    // it later; under any other declaration each character beyond ASCII becomes an escape.
    const bool cyrillic = declared.hasMatch() && declared.captured(1) == QLatin1String("1251");
    QByteArray bytes;
    bytes.reserve(rtf.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            bytes.append(static_cast<char>(c.unicode()));
            continue;
        }
        if (cyrillic) {
            if (const std::optional<QByteArray> byte = ToWindows1251(QStringView(&c, 1))) {
                bytes.append(*byte);
                continue;
            }
        }
        // The Unicode escape takes a signed 16-bit number; a character past
        // the BMP goes as its two surrogates. The question mark stands in for
        // readers without the escape.
        bytes.append("\\u" + QByteArray::number(static_cast<qint16>(c.unicode())) + '?');
    }
    return bytes;
}

}  // namespace platform
