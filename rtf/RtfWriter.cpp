#include "rtf/RtfWriter.h"

#include "rtf/Windows1251.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <md4c.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Where the list format keeps the number its list starts at: the toolkit's
// Markdown reader numbers every list from 1 whatever its source says.
constexpr int ListStartProperty = QTextFormat::UserProperty + 1;

// Half-points of body text and of headings by their level.
constexpr int BodyHalfPoints = 24;
int HeadingHalfPoints(int level)
{
    switch (level) {
    case 1: return 36;
    case 2: return 32;
    case 3: return 28;
    default: return 26;
    }
}

// The fonts: 0 the proportional default, 1 the fixed one for code. The
// family names are the ones the desktop maps to its metric-compatible fonts.
constexpr char Header[] = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
                          "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}{\\f1\\fmodern\\fcharset204 Courier New;}}\r\n";

void AppendText(QByteArray& out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'\\': out += "\\\\"; continue;
        case u'{': out += "\\{"; continue;
        case u'}': out += "\\}"; continue;
        case u'\t': out += "\\tab "; continue;
        case QChar::LineSeparator: out += "\\line "; continue;
        case QChar::ObjectReplacementCharacter: continue;  // a picture
        default: break;
        }
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        if (c < 0x20)
            continue;
        // Letters of the code page as their bytes: a course's text form shows
        // them as themselves, and a Cyrillic body takes a quarter of the
        // room that \'xx escapes would.
        if (const std::optional<QByteArray> byte = ToWindows1251(text.sliced(i, 1)); byte && byte->size() == 1) {
            out += *byte;
            continue;
        }
        // A signed 16-bit number per UTF-16 unit, a surrogate pair as two;
        // '?' is the one fallback character the reader skips.
        out += "\\u" + QByteArray::number(static_cast<qint16>(c)) + '?';
    }
}

bool IsFixedPitch(const QTextCharFormat& format)
{
    if (format.fontFixedPitch())
        return true;
    const QStringList families = format.fontFamilies().toStringList();
    return !families.isEmpty() && families.front().compare(QLatin1String("monospace"), Qt::CaseInsensitive) == 0;
}

// What leads a list item: its number as the list counts, or a bullet.
void AppendListMarker(QByteArray& out, const QTextBlock& block)
{
    const QTextList* list = block.textList();
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare:
    case QTextListFormat::ListStyleUndefined:
        // The first space ends the control word; the second is the text's.
        out += "\\bullet  ";
        break;
    case QTextListFormat::ListDecimal:
        if (const QVariant start = list->format().property(ListStartProperty); start.isValid()) {
            const QTextListFormat format = list->format();
            AppendText(out, format.numberPrefix() + QString::number(start.toLongLong() + list->itemNumber(block))
                                + (format.numberSuffix().isEmpty() ? QStringLiteral(".") : format.numberSuffix()));
            out += ' ';
            break;
        }
        [[fallthrough]];
    default:
        AppendText(out, list->itemText(block));
        out += ' ';
        break;
    }
    switch (block.blockFormat().marker()) {
    case QTextBlockFormat::MarkerType::Checked: out += "[x] "; break;
    case QTextBlockFormat::MarkerType::Unchecked: out += "[ ] "; break;
    case QTextBlockFormat::MarkerType::NoMarker: break;
    }
}

void AppendParagraph(QByteArray& out, const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    const int heading = format.headingLevel();
    out += "\\pard\\plain";
    const QTextList* list = block.textList();
    const int indent = format.indent() + (list != nullptr ? list->format().indent() : 0);
    if (indent > 0)
        out += "\\li" + QByteArray::number(360 * indent);
    if (heading > 0)
        out += "\\sb120\\sa120";
    else
        out += list != nullptr ? "\\sa60" : "\\sa120";
    out += "\\f0\\fs" + QByteArray::number(heading > 0 ? HeadingHalfPoints(heading) : BodyHalfPoints);
    if (heading > 0)
        out += "\\b";
    out += ' ';
    if (list != nullptr)
        AppendListMarker(out, block);
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextFragment piece = fragment.fragment();
        if (!piece.isValid())
            continue;
        const QTextCharFormat chars = piece.charFormat();
        QByteArray words;
        if (IsFixedPitch(chars))
            words += "\\f1";
        if (heading == 0 && chars.fontWeight() >= QFont::DemiBold)
            words += "\\b";
        if (chars.fontItalic())
            words += "\\i";
        // Links come as their text: the underline the Markdown reader gives
        // them would only say "click here" where nothing can be clicked.
        if (chars.fontUnderline() && !chars.isAnchor())
            words += "\\ul";
        if (chars.fontStrikeOut())
            words += "\\strike";
        if (words.isEmpty()) {
            AppendText(out, piece.text());
            continue;
        }
        out += '{' + words + ' ';
        AppendText(out, piece.text());
        out += '}';
    }
    out += "\\par\r\n";
}

QString DecodeUtf8(QByteArrayView utf8)
{
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);
    return QString::fromUtf8(utf8);
}

}  // namespace

QByteArray WriteRtf(const QTextDocument& document)
{
    QByteArray out = Header;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The Markdown reader leaves an empty block for a rule or a picture.
        if (block.length() <= 1 && block.textList() == nullptr)
            continue;
        AppendParagraph(out, block);
    }
    out += "}\r\n";
    return out;
}

namespace {

// The first number of every numbered list, in the order the lists open, from
// the same Markdown parser the toolkit reads with and with the same flags.
std::vector<unsigned> OrderedListStarts(const QByteArray& utf8, unsigned flags)
{
    std::vector<unsigned> starts;
    MD_PARSER parser{};
    parser.flags = flags;
    parser.enter_block = [](MD_BLOCKTYPE type, void* detail, void* userdata) {
        if (type == MD_BLOCK_OL)
            static_cast<std::vector<unsigned>*>(userdata)->push_back(static_cast<MD_BLOCK_OL_DETAIL*>(detail)->start);
        return 0;
    };
    parser.leave_block = [](MD_BLOCKTYPE, void*, void*) { return 0; };
    parser.enter_span = [](MD_SPANTYPE, void*, void*) { return 0; };
    parser.leave_span = [](MD_SPANTYPE, void*, void*) { return 0; };
    parser.text = [](MD_TEXTTYPE, const MD_CHAR*, MD_SIZE, void*) { return 0; };
    if (md_parse(utf8.constData(), static_cast<MD_SIZE>(utf8.size()), &parser, &starts) != 0)
        starts.clear();
    return starts;
}

// Gives each numbered list of the document the first number its source gave
// it. The toolkit makes one list per source list, in the same order.
void KeepListStarts(QTextDocument& document, const std::vector<unsigned>& starts)
{
    std::vector<QTextList*> lists;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextList* list = block.textList();
        if (list != nullptr && list->format().style() == QTextListFormat::ListDecimal
            && std::find(lists.begin(), lists.end(), list) == lists.end())
            lists.push_back(list);
    }
    // Where the two counts differ, the lists cannot be told apart safely:
    // they keep the toolkit's numbers.
    if (lists.size() != starts.size())
        return;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        QTextListFormat format = lists[i]->format();
        format.setProperty(ListStartProperty, static_cast<qlonglong>(starts[i]));
        lists[i]->setFormat(format);
    }
}

}  // namespace

QByteArray MarkdownToRtf(QByteArrayView utf8)
{
    const QString text = DecodeUtf8(utf8);
    const auto features =
        QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub | QTextDocument::MarkdownNoHTML);
    QTextDocument document;
    document.setMarkdown(text, features);
    // The toolkit's feature flags are the parser's own.
    KeepListStarts(document, OrderedListStarts(text.toUtf8(), static_cast<unsigned>(features.toInt())));
    return WriteRtf(document);
}

QByteArray PlainTextToRtf(QByteArrayView utf8)
{
    QString text = DecodeUtf8(utf8);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QTextDocument document;
    QTextCursor cursor(&document);
    bool first = true;
    static const QRegularExpression blankLines(QStringLiteral("\\n[ \\t]*\\n\\s*"));
    for (QString paragraph : text.split(blankLines, Qt::SkipEmptyParts)) {
        paragraph = paragraph.trimmed();
        if (paragraph.isEmpty())
            continue;
        if (!first)
            cursor.insertBlock();
        first = false;
        cursor.insertText(paragraph.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator)));
    }
    return WriteRtf(document);
}

}  // namespace platform
