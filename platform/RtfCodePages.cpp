// Decoding the bytes of RTF text with the code page their font names.
#include "platform/RtfCodePages.h"

#include "platform/RtfDocumentBuilder.h"
#include "platform/RtfReader.h"
#include "platform/Windows1251.h"

#include <QStringDecoder>

#include <utility>

namespace platform {

// 0 stands for "no code page known" and makes CodePageOf fall back to the document's own.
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

bool IsUtf8Rtf(QByteArrayView rtf)
{
    // A byte order mark settles the question, and the bytes after it are not checked.
    if (rtf.startsWith("\xEF\xBB\xBF"))
        return true;
    bool pastAscii = false;
    for (char c : rtf)
        pastAscii = pastAscii || static_cast<unsigned char>(c) >= 0x80;
    // Pure ASCII reads the same either way, so it is left to pass through unconverted.
    if (!pastAscii)
        return false;
    // Stateless makes a sequence cut off at the end count as an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // Decoding runs only when the result becomes a QString, so this must come before hasError.
    const QString text = decoder(rtf);
    return !decoder.hasError();
}

QByteArray Utf8RtfToWindows1251(QByteArrayView rtf)
{
    if (!IsUtf8Rtf(rtf))
        return rtf.toByteArray();
    if (rtf.startsWith("\xEF\xBB\xBF"))
        rtf = rtf.sliced(3);
    const QString text = QString::fromUtf8(rtf);
    QByteArray out;
    out.reserve(rtf.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (const std::optional<QByteArray> byte = ToWindows1251(text.sliced(i, 1)); byte && byte->size() == 1) {
            out += *byte;
        } else {
            // The reader takes one fallback character after \uN, as RTF does
            // unless \uc says otherwise.
            out += "\\u" + QByteArray::number(static_cast<qint16>(c)) + '?';
        }
    }
    return out;
}

int TRtfDocumentBuilder::CodePageOf(const TCharProps& props) const
{
    // A negative font number selects the default font; a missing font or an unlisted charset ends
    // at the document's code page.
    const auto font = FFonts.find(props.Font < 0 ? FDefaultFont : props.Font);
    const int codePage = font == FFonts.end() ? 0 : CodePageOfCharset(font->second.Charset);
    return codePage ? codePage : FDocumentCodePage;
}

void TRtfDocumentBuilder::DecodeRunBytes()
{
    if (!FRunBytes.isEmpty()) {
        // The bytes are decoded together, which keeps two-byte characters whole, and with
        // FRunCodePage, so this has to run before that changes.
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
    // Decoders are reused between calls; the reset drops half a character left over from earlier
    // bytes.
    decoder.resetState();
    return decoder.decode(bytes);
}

QStringDecoder& TRtfDocumentBuilder::DecoderFor(int codePage)
{
    auto found = FDecoders.find(codePage);
    if (found == FDecoders.end()) {
        // Tries two spellings of the name: 437 is looked up as "windows-437", then as "cp437".
        QStringDecoder decoder(("windows-" + QByteArray::number(codePage)).constData());
        if (!decoder.isValid())
            decoder = QStringDecoder(("cp" + QByteArray::number(codePage)).constData());
        if (!decoder.isValid()) {
            FProblems.Report(FOffset, QStringLiteral("code page %1 is unknown; its bytes are read as Latin-1").arg(codePage));
            decoder = QStringDecoder(QStringDecoder::Latin1);
        }
        found = FDecoders.emplace(codePage, std::move(decoder)).first;
    }
    return found->second;
}

} // namespace platform
