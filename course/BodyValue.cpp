#include "course/BodyValue.h"

#include "forms/FormTextFormatter.h"
#include "forms/FormTextLexer.h"
#include "rtf/Windows1251.h"

#include <QStringView>

#include <algorithm>
#include <optional>

#include <vector>

namespace course {

namespace {

using platform::EParserError;
using platform::TFormToken;
using platform::TFormTokenType;

bool IsWord(const TFormToken& token, const char* word)
{
    return token.Type == TFormTokenType::Identifier
           && token.Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// UTF-16 offsets of one text to UTF-8 byte offsets, asked in rising order.
class TByteOffsets {
public:
    TByteOffsets(QStringView text, qsizetype bom)
        : FText(text)
        , FBytes(bom)
    {}

    // Each call goes on from where the last one stopped, which keeps the whole walk linear. A
    // position lower than an earlier one would get the later one's offset.
    qsizetype Of(qsizetype position)
    {
        for (; FPosition < position; ++FPosition) {
            const char16_t c = FText[FPosition].unicode();
            // A surrogate pair is four bytes in UTF-8, all counted at its high half. With no mark,
            // the position after "Я=" is 2 in UTF-16 and 3 in bytes, as Я takes two.
            FBytes += c < 0x80 ? 1 : c < 0x800 ? 2 : QChar::isHighSurrogate(c) ? 4 : QChar::isLowSurrogate(c) ? 0 : 3;
        }
        return FBytes;
    }

private:
    QStringView FText;
    qsizetype FPosition = 0;
    qsizetype FBytes;
};

// The walk: a stack of what is open (objects, collections, items) and the
// properties of each, read just far enough to step over their values.
class TWalker {
public:
    TWalker(QStringView text, qsizetype bom)
        : FLexer(text)
        , FText(text)
        , FOffsets(text, bom)
    {
        Advance();
    }

    // Moves the list out, so a walker serves for one run.
    std::vector<TBodyValue> Run()
    {
        ReadObject();
        return std::move(FDocuments);
    }

private:
    void Advance() { FToken = FLexer.Next(); }

    [[noreturn]] void Expected(const QString& what) const
    {
        throw EParserError(FToken.Line,
                           QStringLiteral("ожидается %1, а стоит %2").arg(what, platform::DescribeToken(FToken)));
    }

    void Take(TFormTokenType type, const QString& what)
    {
        if (FToken.Type != type)
            Expected(what);
        Advance();
    }

    QString TakeIdentifier()
    {
        if (FToken.Type != TFormTokenType::Identifier)
            Expected(QStringLiteral("имя"));
        QString name = FToken.Text;
        Advance();
        return name;
    }

    // object|inherited|inline Name: Class [index] ... end
    void ReadObject()
    {
        if (!IsWord(FToken, "object") && !IsWord(FToken, "inherited") && !IsWord(FToken, "inline"))
            Expected(QStringLiteral("«object»"));
        Advance();
        QString className = TakeIdentifier();
        if (FToken.Type == TFormTokenType::Colon) {
            Advance();
            className = TakeIdentifier();
        }
        if (FToken.Type == TFormTokenType::OpenBracket) {
            Advance();
            Take(TFormTokenType::Integer, QStringLiteral("номер объекта"));
            Take(TFormTokenType::CloseBracket, QStringLiteral("']'"));
        }
        const bool docs = className.compare(QLatin1String("TDocs"), Qt::CaseInsensitive) == 0;
        while (!IsWord(FToken, "end")) {
            if (IsWord(FToken, "object") || IsWord(FToken, "inherited") || IsWord(FToken, "inline"))
                ReadObject();
            else
                ReadProperty(docs ? TOwner::Docs : TOwner::Other, nullptr);
        }
        Advance();
    }

    enum class TOwner { Docs, Other, Document };

    // Name = value; Document is the body being filled when the property
    // belongs to an item of the document set's List.
    // Cmd, where given, receives the value of a Cmd property.
    void ReadProperty(TOwner owner, TBodyValue* document, QString* cmd = nullptr)
    {
        const TFormToken name = FToken;
        TakeIdentifier();
        const TFormToken equals = FToken;
        Take(TFormTokenType::Equals, QStringLiteral("'='"));
        if (FToken.Type == TFormTokenType::LessThan) {
            const bool demo = document != nullptr && IsWord(name, "MacroDemo");
            std::vector<TItemSpan> items;
            const qsizetype end = ReadCollection(
                owner == TOwner::Docs && name.Text.compare(QLatin1String("List"), Qt::CaseInsensitive) == 0,
                demo ? &items : nullptr);
            if (demo) {
                document->DemoBegin = FOffsets.Of(equals.End);
                document->DemoItems.clear();
                for (const TItemSpan& item : items)
                    document->DemoItems.push_back({FOffsets.Of(item.Begin), FOffsets.Of(item.End), item.Cmd});
                document->DemoEnd = FOffsets.Of(end);
            }
            return;
        }
        if (FToken.Type == TFormTokenType::String || FToken.Type == TFormTokenType::CharCode) {
            const qsizetype valueStart = equals.End;
            QString text;
            qsizetype valueEnd = ReadString(text);
            if (document != nullptr && IsWord(name, "Title"))
                document->Title = text;
            if (document != nullptr && IsWord(name, "RTF")) {
                document->ValueBegin = FOffsets.Of(valueStart);
                document->ValueEnd = FOffsets.Of(valueEnd);
                document->Rtf = text;
            }
            return;
        }
        if (FToken.Type == TFormTokenType::OpenParen || FToken.Type == TFormTokenType::OpenBracket) {
            SkipBracketed();
            return;
        }
        if (FToken.Type == TFormTokenType::Identifier || FToken.Type == TFormTokenType::Integer) {
            if (cmd != nullptr && FToken.Type == TFormTokenType::Identifier && IsWord(name, "Cmd"))
                *cmd = FToken.Text;
            if (document != nullptr && FToken.Type == TFormTokenType::Integer && IsWord(name, "Level"))
                document->Level = static_cast<int>(std::clamp<qint64>(FToken.Number, -1, 0x7FFFFFFF));
            Advance();
            return;
        }
        Expected(QStringLiteral("значение"));
    }

    // Quoted pieces and #NNN codes, joined by '+'; returns where it ends.
    qsizetype ReadString(QString& text)
    {
        qsizetype end = FToken.End;
        for (;;) {
            while (FToken.Type == TFormTokenType::String || FToken.Type == TFormTokenType::CharCode) {
                if (FToken.Type == TFormTokenType::String) {
                    text += FToken.Text;
                } else if (FToken.Number >= 0 && FToken.Number < 256) {
                    const char byte = static_cast<char>(FToken.Number);
                    text += platform::FromWindows1251(QByteArrayView(&byte, 1));
                }
                end = FToken.End;
                Advance();
            }
            if (FToken.Type != TFormTokenType::Plus)
                return end;
            Advance();
            if (FToken.Type != TFormTokenType::String && FToken.Type != TFormTokenType::CharCode)
                Expected(QStringLiteral("строка после «+»"));
        }
    }

    // Steps over a list or set by depth, counting round and square brackets together. For ((1)
    // [2]) the depth goes 1, 2, 1, 2, 1, 0, and the token after the last bracket is then current.
    void SkipBracketed()
    {
        int depth = 0;
        do {
            if (FToken.Type == TFormTokenType::OpenParen || FToken.Type == TFormTokenType::OpenBracket)
                ++depth;
            else if (FToken.Type == TFormTokenType::CloseParen || FToken.Type == TFormTokenType::CloseBracket)
                --depth;
            else if (FToken.Type == TFormTokenType::EndOfText)
                Expected(QStringLiteral("')' or ']'"));
            Advance();
        } while (depth > 0);
    }

    // An item of a collection in the text, as positions in it.
    struct TItemSpan {
        qsizetype Begin;
        qsizetype End;
        QString Cmd;
    };

    // < item ... end item ... end >; returns where the '>' ends, and in Items,
    // where given, where each item stands.
    qsizetype ReadCollection(bool documents, std::vector<TItemSpan>* items = nullptr)
    {
        Advance();
        while (FToken.Type != TFormTokenType::GreaterThan) {
            if (!IsWord(FToken, "item"))
                Expected(QStringLiteral("«item» или «>»"));
            TItemSpan span{LineEndBefore(FToken.Start), 0, {}};
            TBodyValue document;
            document.Line = FToken.Line;
            std::vector<platform::TFormComment> comments;
            if (documents)
                FLexer.CollectComments(&comments);
            Advance();
            bool indentKnown = false;
            while (!IsWord(FToken, "end")) {
                if (documents && !indentKnown) {
                    document.Indent = IndentOf(FToken.Start);
                    indentKnown = true;
                }
                ReadProperty(documents ? TOwner::Document : TOwner::Other, documents ? &document : nullptr,
                             items != nullptr ? &span.Cmd : nullptr);
            }
            span.End = FToken.End;
            if (items != nullptr)
                items->push_back(std::move(span));
            if (documents) {
                FLexer.CollectComments(nullptr);
                for (const platform::TFormComment& comment : comments)
                    if (std::optional<QString> source = BodySourceOf(comment.Text))
                        document.Sources.emplace_back(comment.Line, std::move(*source));
                if (!indentKnown)
                    document.Indent = IndentOf(FToken.Start) + "  ";
                document.ItemEnd = FOffsets.Of(FToken.Start);
                FDocuments.push_back(std::move(document));
            }
            Advance();
        }
        const qsizetype end = FToken.End;
        Advance();
        return end;
    }

    // Where the line end before the spaces and tabs that lead up to Position
    // begins; Position itself where something else stands before it.
    qsizetype LineEndBefore(qsizetype position) const
    {
        qsizetype start = position;
        while (start > 0 && (FText[start - 1] == u' ' || FText[start - 1] == u'\t'))
            --start;
        if (start > 0 && FText[start - 1] == u'\n')
            --start;
        else
            return position;
        if (start > 0 && FText[start - 1] == u'\r')
            --start;
        return start;
    }

    // The spaces and tabs that lead the line Position is on.
    QByteArray IndentOf(qsizetype position) const
    {
        qsizetype start = position;
        while (start > 0 && FText[start - 1] != u'\n')
            --start;
        QByteArray indent;
        for (qsizetype i = start; i < position && (FText[i] == u' ' || FText[i] == u'\t'); ++i)
            indent += static_cast<char>(FText[i].unicode());
        return indent;
    }

    platform::TFormLexer FLexer;
    QStringView FText;
    TByteOffsets FOffsets;
    TFormToken FToken;
    std::vector<TBodyValue> FDocuments;
};

// How wide a piece may grow before it is cut, in the characters the text form
// spells: well under the formatter's own width, so that a control word that
// follows still fits and the formatter never cuts a piece again.
constexpr qsizetype RtfPieceWidth = 44;

// How many characters the text form spells a byte with.
qsizetype SpelledWidth(char c)
{
    // Where char is signed, Cyrillic bytes are negative and would all pass the test for less than
    // 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'')
        return 2;
    // Five is a code with the quotes that close and reopen the string around it, as in '#10'.
    return byte < 0x20 || byte == 0x7F || byte == 0x98 || byte == 0xA0 || byte == 0xAD ? 5 : 1;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Just past the control word or symbol that starts at Start, a backslash.
qsizetype ControlEnd(QByteArrayView rtf, qsizetype start)
{
    // Returns an index no greater than the size, even for a lone backslash at the end or a cut-off
    // hex escape. "\fs24 text" gives 6, the delimiting space included, and "\'e0" gives 4.
    qsizetype i = start + 1;
    if (i >= rtf.size())
        return i;
    if (!IsLetter(rtf[i]))
        return rtf[i] == '\'' ? qMin(rtf.size(), i + 3) : i + 1;
    while (i < rtf.size() && IsLetter(rtf[i]))
        ++i;
    if (i < rtf.size() && rtf[i] == '-')
        ++i;
    while (i < rtf.size() && rtf[i] >= '0' && rtf[i] <= '9')
        ++i;
    if (i < rtf.size() && rtf[i] == ' ')
        ++i;
    return i;
}

}  // namespace

std::optional<QString> BodySourceOf(const QString& comment)
{
    static const QString Lead = QStringLiteral("текст:");
    const QString text = comment.trimmed();
    if (!text.startsWith(Lead, Qt::CaseInsensitive))
        return std::nullopt;
    return text.sliced(Lead.size()).trimmed();
}

std::vector<TBodyValue> FindBodyValues(QByteArrayView textForm)
{
    const qsizetype bom = textForm.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // TWalker keeps only views of this string, so it must outlive the walk.
    const QString text = QString::fromUtf8(textForm.sliced(bom));
    return TWalker(text, bom).Run();
}

// Goes token by token, remembers the latest good place to cut, and cuts there once the next token
// would make the stretch too wide. The stretches put together are the input again, byte for byte.
QByteArrayList RtfValuePieces(QByteArrayView rtf)
{
    // Widths of the bytes before each place, so a stretch's width is a difference.
    std::vector<qsizetype> before(static_cast<std::size_t>(rtf.size()) + 1, 0);
    for (qsizetype i = 0; i < rtf.size(); ++i)
        before[static_cast<std::size_t>(i) + 1] = before[static_cast<std::size_t>(i)] + SpelledWidth(rtf[i]);
    auto width = [&before](qsizetype from, qsizetype to) {
        return before[static_cast<std::size_t>(to)] - before[static_cast<std::size_t>(from)];
    };

    QByteArrayList pieces;
    qsizetype start = 0;
    qsizetype lastCut = 0;  // the latest place after start where a piece may end
    // Setting both marks to the same place means that the new stretch has no place to cut yet.
    auto cut = [&](qsizetype at) {
        pieces += platform::StringValuePieces(rtf.sliced(start, at - start));
        start = lastCut = at;
    };
    for (qsizetype i = 0; i < rtf.size();) {
        // A control word or symbol, with its delimiting space, or one byte.
        const qsizetype next = rtf[i] == '\\' ? ControlEnd(rtf, i) : i + 1;
        // With a space as byte 40 and a long word after it, the 45th byte would pass 44, so the
        // cut falls at 40 and the word moves whole to the next piece.
        if (width(start, next) > RtfPieceWidth && lastCut > start)
            cut(lastCut);
        i = next;
        if (rtf[i - 1] == '\n') {
            cut(i);
            continue;
        }
        // Without any such place, 60 plain letters are cut into stretches of 45 and 15: the limit
        // is noticed only once it is passed.
        if (i < rtf.size() && (rtf[i] == '\\' || rtf[i] == '{' || rtf[i] == '}' || rtf[i - 1] == ' '))
            lastCut = i;
        else if (width(start, i) > RtfPieceWidth && lastCut == start)
            lastCut = i;  // a stretch with no better place is cut after a whole token
    }
    // Empty RTF never enters the loop, so this call has StringValuePieces spell an empty string.
    // RTF that ends in a line feed is already cut and gets no empty piece at its end.
    if (start < rtf.size() || pieces.isEmpty())
        cut(rtf.size());
    return pieces;
}

QByteArray WithBody(QByteArrayView textForm, const TBodyValue& document, QByteArrayView rtf)
{
    const QByteArray lineEnd = textForm.contains("\r\n") ? "\r\n" : "\n";
    const QByteArray pieceIndent = document.Indent + "  ";
    const QByteArrayList pieces = RtfValuePieces(rtf);
    const QByteArray value =
        pieces.size() == 1 ? ' ' + pieces.front() : lineEnd + pieceIndent + pieces.join(" +" + lineEnd + pieceIndent);
    return WithItemValue(textForm, document, document.ValueBegin, document.ValueEnd, "RTF", value);
}

QByteArray WithItemValue(QByteArrayView textForm, const TBodyValue& document, qsizetype begin, qsizetype end,
                         QByteArrayView name, QByteArrayView value)
{
    const QByteArray lineEnd = textForm.contains("\r\n") ? "\r\n" : "\n";
    QByteArray out;
    out.reserve(textForm.size() + value.size() + name.size() + 8);
    // An existing value is replaced in place, and Name is not used.
    if (begin >= 0) {
        out += textForm.first(begin);
        out += value;
        out += textForm.sliced(end);
        return out;
    }
    // A new last property of the item, on a line of its own.
    qsizetype lineStart = document.ItemEnd;
    while (lineStart > 0 && (textForm[lineStart - 1] == ' ' || textForm[lineStart - 1] == '\t'))
        --lineStart;
    // Where only blanks stand before 'end', the property goes in at the start of that line, so
    // 'end' keeps its own indentation. Otherwise it goes in just before 'end': "Title = 'a' end"
    // becomes "Title = 'a' RTF = 'b' end".
    const bool ownLine = lineStart == 0 || textForm[lineStart - 1] == '\n';
    out += textForm.first(ownLine ? lineStart : document.ItemEnd);
    if (ownLine)
        out += document.Indent;
    out += name;
    out += " =";
    out += value;
    out += ownLine ? lineEnd : QByteArray(" ");
    out += textForm.sliced(ownLine ? lineStart : document.ItemEnd);
    return out;
}

}  // namespace course
