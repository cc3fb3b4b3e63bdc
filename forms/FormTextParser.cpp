/*
 * Turns the text form into the binary stream in one pass by recursive descent. TParser keeps one
 * token in hand, chooses a method by its type, and that method writes to the TWriter at once, so
 * the order of the writer calls is the order of the bytes and no tree is built. Text given as
 * characters goes straight to TParser; text given as bytes is first checked as UTF-8, because the
 * lexer takes that for granted. On the way Mark fills the line map, and a parse error hands out
 * what was written so far.
 */
#include "forms/FormTextParser.h"

#include "forms/FormWriter.h"
#include "rtf/Windows1251.h"

#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <utility>

namespace platform {

void TFormTextLines::Add(qint64 offset, int line)
{
    // A second line for the same offset replaces the first, which keeps the starts strictly
    // ascending for the binary search in LineAt.
    if (!FStarts.empty() && FStarts.back().first == offset)
        FStarts.back().second = line;
    else
        FStarts.emplace_back(offset, line);
}

int TFormTextLines::LineAt(qint64 offset) const
{
    const auto after = std::upper_bound(FStarts.begin(), FStarts.end(), offset,
                                        [](qint64 value, const auto& start) { return value < start.first; });
    return after == FStarts.begin() ? 0 : std::prev(after)->second;
}

namespace {

// Serves one text once, as lexer and writer only move forward. String tokens come with their place
// only, so their characters must be taken through AppendPiece, and the text has to outlive the
// parser. An empty callback is stored as null, since calling an empty std::function would throw.
class TParser {
public:
    // Text: characters (QStringView) or valid UTF-8 (QByteArrayView).
    template <typename TText>
    TParser(TText text, TFormTextLines* lines, const TTextParsed* parsed = nullptr)
        : FLexer(text, TFormLexer::StringPlaceOnly)
        , FCurrent(FLexer.Next())
        , FLines(lines)
        , FParsed(parsed != nullptr && *parsed ? parsed : nullptr)
        , FSize(text.size())
    {}

    QByteArray Run(QByteArray* before)
    {
        // Only a parse error fills Before; an exception of another type, such as one thrown by the
        // progress callback, passes through and leaves it as it was.
        try {
            return Run();
        } catch (const EParserError&) {
            if (before != nullptr)
                *before = FWriter.Data();
            throw;
        }
    }

private:
    QByteArray Run()
    {
        // Marked before the signature, so that offset 0 already has a line. The word "object" is
        // consumed here because ParseObject starts at the name after it, for the root as for a
        // child.
        Mark(Peek());
        ExpectKeyword(u"object", "«object»");
        FWriter.WriteSignature();
        ParseObject(0);
        // Without this check, anything after the root's "end" would be dropped silently.
        if (Peek().Type != TFormTokenType::EndOfText)
            Fail("конец текста после корневого объекта", Peek());
        return FWriter.Data();
    }

    // The token in hand; the text is lexed as it is parsed, one token ahead.
    const TFormToken& Peek() const { return FCurrent; }
    TFormToken Advance()
    {
        // The next token is lexed before the current one is given out. A character that starts no
        // token is therefore reported before the value in front of it has been written.
        TFormToken token = std::exchange(FCurrent, FLexer.Next());
        return token;
    }

    // What the writer writes next stands for Token.
    void Mark(const TFormToken& token)
    {
        // Position is the offset of the next byte, so a mark made after its write would fall on
        // the following part.
        if (FLines != nullptr)
            FLines->Add(FWriter.Position(), token.Line);
    }

    [[noreturn]] void Fail(const QString& expected, const TFormToken& found) const
    {
        throw EParserError(found.Line, QStringLiteral("ожидается %1, а стоит %2").arg(expected, DescribeToken(found)));
    }
    [[noreturn]] void Fail(const char* expected, const TFormToken& found) const
    {
        Fail(QString::fromUtf8(expected), found);
    }

    // The lexer knows no keywords, so a word is reserved only where a method asks for it: "item"
    // is an ordinary property name inside an object. Case does not matter, OBJECT reads as
    // "object".
    bool IsKeyword(const TFormToken& token, QStringView keyword) const
    {
        return token.Type == TFormTokenType::Identifier && token.Text.compare(keyword, Qt::CaseInsensitive) == 0;
    }

    void ExpectKeyword(QStringView keyword, const char* expected)
    {
        if (!IsKeyword(Peek(), keyword))
            Fail(expected, Peek());
        Advance();
    }

    TFormToken Expect(TFormTokenType type, const QString& expected)
    {
        if (Peek().Type != type)
            Fail(expected, Peek());
        return Advance();
    }

    // Names hold ASCII letters, digits, '_' and '.', which are their own bytes.
    QByteArray Name(const TFormToken& token) const
    {
        // The stream holds a name's length in one byte, hence 255. The writer has a limit of its
        // own, but only here is the line known.
        if (token.Text.size() > 255)
            throw EParserError(token.Line, QStringLiteral("имя «%1…» длиннее 255 знаков").arg(token.Text.left(20)));
        return token.Text.toLatin1();
    }

    // Bounds the recursion and so the call stack. Objects, collections and lists share one count;
    // the root has depth 0, so the deepest level allowed is MaxFormNesting - 1.
    void Nest(int depth, const TFormToken& at) const
    {
        if (depth >= MaxFormNesting)
            throw EParserError(at.Line, QStringLiteral("значения вложены глубже %1 уровней").arg(MaxFormNesting));
    }

    // Entered with "object" already consumed and left with the matching "end" consumed. The layout
    // is that of TWriter::WriteComponent: class name, object name, properties, Null, children,
    // Null.
    void ParseObject(int depth)
    {
        Nest(depth, Peek());
        // Called before anything of this object is written. Objects and collection items share the
        // counter, which runs only when there is a callback.
        if (FParsed != nullptr)
            (*FParsed)(++FObjects, Peek().Start, FSize);
        Mark(Peek());
        const TFormToken first = Expect(TFormTokenType::Identifier, QStringLiteral("имя класса после «object»"));
        // Whether the first name is the class shows only at the next token. "object Panel1:
        // TPanel" moves Panel1 to the object name and reads TPanel as the class; "object TPanel"
        // leaves the object name empty, which is written as a zero length.
        QByteArray className = Name(first);
        QByteArray objectName;
        if (Peek().Type == TFormTokenType::Colon) {
            Advance();
            objectName = className;
            className = Name(Expect(TFormTokenType::Identifier, QStringLiteral("имя класса после «:»")));
        }
        FWriter.WriteName(className);
        FWriter.WriteName(objectName);

        while (Peek().Type == TFormTokenType::Identifier && !IsKeyword(Peek(), u"object") && !IsKeyword(Peek(), u"end"))
            ParseProperty(depth);
        // This Null has no token of its own and takes the line of whatever ended the properties.
        // It is written before that token is checked, so after an error here the partial stream
        // still has a closed property list.
        Mark(Peek());
        FWriter.WriteListEnd();
        bool hasChildren = false;
        while (IsKeyword(Peek(), u"object")) {
            Advance();
            ParseObject(depth + 1);
            hasChildren = true;
        }
        // Properties come before the child objects.
        if (!IsKeyword(Peek(), u"end"))
            Fail(hasChildren ? "«object» или «end»" : "свойство, «object» или «end»", Peek());
        Mark(Advance());
        FWriter.WriteListEnd();
    }

    void ParseProperty(int depth)
    {
        const TFormToken name = Advance();
        Mark(name);
        // The name is written before "=" is looked for, so an error there leaves a name without a
        // value at the end of the partial stream.
        FWriter.WritePropName(Name(name));
        Expect(TFormTokenType::Equals, QStringLiteral("«=» после свойства %1").arg(name.Text));
        ParseValue(depth);
    }

    void ParseValue(int depth)
    {
        // A copy, because Advance replaces the token in hand while the identifier branch still
        // needs its text.
        const TFormToken token = Peek();
        Mark(token);
        switch (token.Type) {
        case TFormTokenType::Integer: FWriter.WriteInteger(Integer(Advance())); return;
        case TFormTokenType::String:
        case TFormTokenType::CharCode: FWriter.WriteString(ParseString()); return;
        case TFormTokenType::Identifier:
            Advance();
            if (IsKeyword(token, u"True"))
                FWriter.WriteBoolean(true);
            else if (IsKeyword(token, u"False"))
                FWriter.WriteBoolean(false);
            else if (IsKeyword(token, u"nil"))
                FWriter.WriteNil();
            else
                FWriter.WriteIdent(Name(token));
            return;
        // Lists and collections are entered with their opening sign still in hand and consume it
        // themselves; each goes one level deeper.
        case TFormTokenType::LessThan: ParseCollection(depth + 1); return;
        case TFormTokenType::OpenParen: ParseList(depth + 1); return;
        default: Fail("значение", token);
        }
    }

    qint32 Integer(const TFormToken& token) const
    {
        // Number has 64 bits, so the range can be tested before narrowing: -2147483648 passes,
        // 2147483648 does not.
        if (token.Number < std::numeric_limits<qint32>::min() || token.Number > std::numeric_limits<qint32>::max())
            throw EParserError(token.Line, QStringLiteral("число не умещается в 32 бита"));
        return static_cast<qint32>(token.Number);
    }

    // A quoted piece's characters, taken from the text between its quotes
    // (two quotes standing for one), as Windows-1251 bytes: a long string is
    // never copied as characters.
    void AppendPiece(const TFormToken& piece, QByteArray& bytes) const
    {
        if (FLexer.ReadsBytes()) {
            // Start and End include the quotes and are byte offsets here. For 'ab' at 10 to 14,
            // the inside starts at 11 and has 14 - 10 - 2 = 2 bytes.
            QByteArrayView inside = FLexer.Utf8().sliced(piece.Start + 1, piece.End - piece.Start - 2);
            for (;;) {
                // A byte search is enough, as UTF-8 uses no ASCII byte inside a longer sequence.
                // For it''s the quote is found at 2, the run is it' with one quote kept, and the
                // search goes on 4 bytes in, at s. The lexer lets quotes inside a string occur
                // only in pairs, so the second one is there to skip.
                const qsizetype quote = inside.indexOf('\'');
                const QByteArrayView run = quote < 0 ? inside : inside.first(quote + 1);
                if (!AppendWindows1251(run, bytes))
                    throw EParserError(piece.Line, QStringLiteral("в строке знак, которого нет в Windows-1251: %1")
                                                       .arg(NoWindows1251Byte(Utf8Text(run))));
                if (quote < 0)
                    return;
                inside = inside.sliced(quote + 2);
            }
        }
        // The same walk for text held as characters, where positions count UTF-16 units.
        QStringView inside = FLexer.Text().sliced(piece.Start + 1, piece.End - piece.Start - 2);
        for (;;) {
            const qsizetype quote = inside.indexOf(u'\'');
            const QStringView run = quote < 0 ? inside : inside.first(quote + 1);
            if (!AppendWindows1251(run, bytes))
                throw EParserError(
                    piece.Line,
                    QStringLiteral("в строке знак, которого нет в Windows-1251: %1").arg(NoWindows1251Byte(run)));
            if (quote < 0)
                return;
            inside = inside.sliced(quote + 2);
        }
    }

    // Quoted pieces and #NNN bytes follow each other directly or joined by '+'.
    QByteArray ParseString()
    {
        // Collects the pieces into one value: 'ab'#13 + 'c' gives the four bytes a, b, 13, c. A
        // #NNN goes in as the byte itself, without any conversion.
        QByteArray bytes;
        for (;;) {
            const TFormToken piece = Advance();
            if (piece.Type == TFormTokenType::CharCode) {
                if (piece.Number > 255)
                    throw EParserError(piece.Line,
                                       QStringLiteral("ожидается байт от #0 до #255, а стоит #%1").arg(piece.Number));
                bytes.append(static_cast<char>(piece.Number));
            } else {
                AppendPiece(piece, bytes);
            }
            const TFormTokenType next = Peek().Type;
            if (next == TFormTokenType::Plus) {
                Advance();
                if (Peek().Type != TFormTokenType::String && Peek().Type != TFormTokenType::CharCode)
                    Fail("строка после «+»", Peek());
            } else if (next != TFormTokenType::String && next != TFormTokenType::CharCode) {
                return bytes;
            }
        }
    }

    void ParseCollection(int depth)
    {
        Nest(depth, Peek());
        Advance();
        FWriter.WriteValue(TValueType::Collection);
        // The end of the text needs no test of its own: it is no "item", so it fails below instead
        // of looping.
        while (Peek().Type != TFormTokenType::GreaterThan) {
            if (!IsKeyword(Peek(), u"item"))
                Fail("«item» или «>»", Peek());
            if (FParsed != nullptr)
                (*FParsed)(++FObjects, Peek().Start, FSize);
            Mark(Advance());
            // The number goes before the item's List tag with an integer tag of its own: "item
            // [3]" gives Int8, 3, List.
            if (Peek().Type == TFormTokenType::OpenBracket) {
                Advance();
                FWriter.WriteInteger(
                    Integer(Expect(TFormTokenType::Integer, QStringLiteral("номер элемента после «[»"))));
                Expect(TFormTokenType::CloseBracket, QStringLiteral("«]» после номера элемента"));
            }
            FWriter.WriteListBegin();
            // Only "end" is reserved here, as items have no child objects; "object" would be read
            // as a property name.
            while (Peek().Type == TFormTokenType::Identifier && !IsKeyword(Peek(), u"end"))
                ParseProperty(depth);
            if (!IsKeyword(Peek(), u"end"))
                Fail("свойство или «end»", Peek());
            Mark(Advance());
            FWriter.WriteListEnd();
        }
        Mark(Advance());
        FWriter.WriteListEnd();
    }

    void ParseList(int depth)
    {
        Nest(depth, Peek());
        Advance();
        FWriter.WriteListBegin();
        while (Peek().Type != TFormTokenType::CloseParen) {
            // ParseValue would refuse the end of the text too, but its message would not mention
            // the closing parenthesis.
            if (Peek().Type == TFormTokenType::EndOfText)
                Fail("значение или «)»", Peek());
            ParseValue(depth);
        }
        Mark(Advance());
        FWriter.WriteListEnd();
    }

    // Must stay declared before FCurrent: members are initialised in this order, and FCurrent
    // takes its first token from the lexer.
    TFormLexer FLexer;
    TFormToken FCurrent;
    TFormTextLines* FLines;
    const TTextParsed* FParsed;
    qsizetype FSize;
    int FObjects = 0;
    TWriter FWriter;
};

}  // namespace

QByteArray ObjectTextToBinary(QStringView text, TFormTextLines* lines, QByteArray* before)
{
    return TParser(text, lines).Run(before);
}

QByteArray ObjectTextToBinary(QByteArrayView utf8, TFormTextLines* lines, QByteArray* before, const TTextParsed& parsed)
{
    // Positions and size passed to the callback count from after this mark.
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);
    // The text is read as bytes, never as a copy in characters; it is checked
    // for UTF-8 first, a piece at a time, each ending before an ASCII byte so
    // that no sequence is cut.
    constexpr qsizetype Piece = 64 * 1024;
    bool valid = true;
    for (qsizetype start = 0; start < utf8.size() && valid;) {
        qsizetype end = std::min(start + Piece, utf8.size());
        while (end < utf8.size() && static_cast<uchar>(utf8[end]) >= 0x80)
            ++end;
        // Stateless makes a sequence broken off at the end of the piece an error instead of
        // something kept for the next call.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString decoded = decoder(utf8.sliced(start, end - start));
        valid = !decoder.hasError();
        start = end;
    }
    if (valid)
        return TParser(utf8, lines, &parsed).Run(before);
    // Line by line again, to report the line of the first byte that is not UTF-8.
    int line = 1;
    // A line break is never part of a longer sequence, so cutting there splits no character. The
    // break skips the increment, leaving Line at the faulty line.
    for (qsizetype start = 0; start < utf8.size(); ++line) {
        qsizetype end = utf8.indexOf('\n', start);
        end = end < 0 ? utf8.size() : end + 1;
        QStringDecoder lineDecoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString decoded = lineDecoder(utf8.sliced(start, end - start));
        if (lineDecoder.hasError())
            break;
        start = end;
    }
    throw EParserError(line, QStringLiteral("ожидается текст в UTF-8"));
}

}  // namespace platform
