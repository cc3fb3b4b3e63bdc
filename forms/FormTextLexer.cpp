/*
 * Cuts form text into tokens, from either UTF-16 text or UTF-8 bytes, as FBytes tells. Next skips
 * spaces and comments and picks a Lex method by the first character; that method fills the token
 * and moves FPosition past it. Lines are counted in SkipSpace alone, which works because no token
 * may contain a line end. Text that fits no token raises EParserError with its line. LexFormText
 * calls Next until the end and collects the tokens.
 */
#include "forms/FormTextLexer.h"

#include <QStringDecoder>

#include <algorithm>

namespace platform {

namespace {

// Larger than any 32-bit value, so that long digit runs cannot overflow.
constexpr qint64 OutOfRange = qint64(1) << 40;

// ASCII only. Other letters may stand in strings and comments, but elsewhere they fall through to
// LexSymbol and are refused.
bool IsLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

TFormToken TFormLexer::Next()
{
    SkipSpace();
    TFormToken token;
    token.Line = FLine;
    token.Start = token.End = FPosition;
    // At the end the token goes back with its initial type, which has to be EndOfText for the loop
    // in LexFormText to stop.
    if (AtEnd())
        return token;
    const QChar c = Peek();
    // A minus starts a number only with a digit right behind it; in "- 5" it goes to LexSymbol,
    // which refuses it.
    if (IsLetter(c))
        LexIdentifier(token);
    else if (IsDigit(c) || (c == u'-' && IsDigit(Peek(1))))
        LexInteger(token);
    else if (c == u'\'')
        LexString(token);
    else if (c == u'#')
        LexCharCode(token);
    else
        LexSymbol(token);
    token.End = FPosition;
    return token;
}

void TFormLexer::SkipSpace()
{
    while (!AtEnd()) {
        const QChar c = Peek();
        if (c == u'/' && Peek(1) == u'/') {
            SkipComment();
            continue;
        }
        // A line ends with LF, CR LF or a CR alone.
        if (c == u'\n' || (c == u'\r' && Peek(1) != u'\n'))
            ++FLine;
        else if (c != u' ' && c != u'\t' && c != u'\r')
            return;
        // In CR LF the CR is passed uncounted and the LF counts, so the pair makes one line.
        ++FPosition;
    }
}

// A comment runs to the end of its line and reads as nothing; the line end
// itself is left to count the line.
void TFormLexer::SkipComment()
{
    // The comment's text starts behind the two slashes, while FPosition still stands on the first
    // and walks over them.
    const qsizetype start = FPosition + 2;
    while (!AtEnd() && Peek() != u'\n' && Peek() != u'\r')
        ++FPosition;
    // Comments are collected only when the lexer was given a place for them.
    if (FComments != nullptr)
        FComments->push_back({FLine, Slice(start, FPosition - start)});
}

// A dot belongs to the name only when a letter follows: "Docs1.List" is one token, but "A.1" ends
// after "A". The loops do not test AtEnd, so they need Peek to give neither a letter nor a digit
// there.
void TFormLexer::LexIdentifier(TFormToken& token)
{
    const qsizetype start = FPosition;
    for (;;) {
        while (IsLetter(Peek()) || IsDigit(Peek()))
            ++FPosition;
        if (Peek() != u'.' || !IsLetter(Peek(1)))
            break;
        ++FPosition;
    }
    token.Type = TFormTokenType::Identifier;
    // A name is ASCII letters, digits, '_' and '.'.
    token.Text = FBytes ? QString::fromLatin1(FUtf8.sliced(start, FPosition - start))
                        : FText.sliced(start, FPosition - start).toString();
}

// Stops adding digits once the value reaches OutOfRange but still consumes them. The result then
// lies beyond 32 bits without overflowing 64, and the whole run stays one token.
qint64 TFormLexer::LexDigits()
{
    qint64 value = 0;
    while (IsDigit(Peek())) {
        if (value < OutOfRange)
            value = value * 10 + (Peek().unicode() - u'0');
        ++FPosition;
    }
    return value;
}

void TFormLexer::LexInteger(TFormToken& token)
{
    const bool negative = Peek() == u'-';
    if (negative)
        ++FPosition;
    token.Type = TFormTokenType::Integer;
    token.Number = negative ? -LexDigits() : LexDigits();
    // Refuses "12abc" here; it would otherwise split into a number and a name.
    if (IsLetter(Peek()))
        throw EParserError(FLine, QStringLiteral("ожидается пробел после числа, а стоит «%1»").arg(Peek()));
}

// A doubled quote stands for one. In 'it''s' the first run is "it"; then one quote is passed and
// the next run starts on the second, giving "'s".
void TFormLexer::LexString(TFormToken& token)
{
    ++FPosition;
    token.Type = TFormTokenType::String;
    for (;;) {
        if (AtEnd() || Peek() == u'\n' || Peek() == u'\r')
            throw EParserError(token.Line, QStringLiteral("ожидается закрывающая кавычка строки на той же строке"));
        if (Peek() == u'\'') {
            if (Peek(1) != u'\'') {
                ++FPosition;
                return;
            }
            ++FPosition;
        }
        // Copy the run up to the next quote or line end at once.
        const qsizetype start = FPosition++;
        // The first character of the run is already taken, since it may be the second quote of a
        // pair, at which this loop would stop.
        while (!AtEnd() && Peek() != u'\'' && Peek() != u'\n' && Peek() != u'\r')
            ++FPosition;
        // Without FStringText the string is only checked and measured, and Text stays empty. Runs
        // end at ASCII characters, so a slice never splits a UTF-8 character.
        if (FStringText)
            token.Text += Slice(start, FPosition - start);
    }
}

// Takes one code; "#13#10" gives two tokens, as the digits stop at the next "#".
void TFormLexer::LexCharCode(TFormToken& token)
{
    ++FPosition;
    if (!IsDigit(Peek()))
        throw EParserError(FLine, QStringLiteral("ожидается номер байта после «#»"));
    token.Type = TFormTokenType::CharCode;
    token.Number = LexDigits();
}

// Each slice is decoded by itself with no state carried over, and a leading U+FEFF is kept as a
// character, not dropped as a mark.
QString Utf8Text(QByteArrayView utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder(utf8);
}

QString TFormLexer::Slice(qsizetype start, qsizetype length) const
{
    return FBytes ? Utf8Text(FUtf8.sliced(start, length)) : FText.sliced(start, length).toString();
}

// Decodes the whole character for the error message, where a single byte would be unreadable. The
// lead byte gives the length: 0xD0 means 2 bytes, 0xE2 means 3. Text cut short is limited to what
// is left.
QString TFormLexer::CharacterHere() const
{
    if (!FBytes)
        return QString(Peek());
    const auto lead = static_cast<uchar>(FUtf8[FPosition]);
    const qsizetype length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return Utf8Text(FUtf8.sliced(FPosition, std::min(length, FSize - FPosition)));
}

void TFormLexer::LexSymbol(TFormToken& token)
{
    const QString here = CharacterHere();
    // As in a text of characters: its first UTF-16 unit.
    const QChar c = here.isEmpty() ? Peek() : here[0];
    switch (c.unicode()) {
    case u'=': token.Type = TFormTokenType::Equals; break;
    case u':': token.Type = TFormTokenType::Colon; break;
    case u'+': token.Type = TFormTokenType::Plus; break;
    case u'<': token.Type = TFormTokenType::LessThan; break;
    case u'>': token.Type = TFormTokenType::GreaterThan; break;
    case u'(': token.Type = TFormTokenType::OpenParen; break;
    case u')': token.Type = TFormTokenType::CloseParen; break;
    case u'[': token.Type = TFormTokenType::OpenBracket; break;
    case u']': token.Type = TFormTokenType::CloseBracket; break;
    default:
        throw EParserError(
            FLine, c.isPrint() ? QStringLiteral("неожиданный знак «%1»").arg(c)
                               : QStringLiteral("неожиданный знак U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
    }
    // One step is enough in both modes: the signs accepted above are all ASCII.
    ++FPosition;
}

EParserError::EParserError(int line, const QString& what)
    : Exception(QStringLiteral("строка %1: %2").arg(line).arg(what))
    , FLine(line)
    , FWhat(what)
{}

QString DescribeToken(const TFormToken& token)
{
    switch (token.Type) {
    case TFormTokenType::Identifier: return QStringLiteral("«%1»").arg(token.Text);
    case TFormTokenType::Integer: return QStringLiteral("число %1").arg(token.Number);
    case TFormTokenType::String: return QStringLiteral("строка в кавычках");
    case TFormTokenType::CharCode: return QStringLiteral("#%1").arg(token.Number);
    case TFormTokenType::Equals: return QStringLiteral("«=»");
    case TFormTokenType::Colon: return QStringLiteral("«:»");
    case TFormTokenType::Plus: return QStringLiteral("«+»");
    case TFormTokenType::LessThan: return QStringLiteral("«<»");
    case TFormTokenType::GreaterThan: return QStringLiteral("«>»");
    case TFormTokenType::OpenParen: return QStringLiteral("«(»");
    case TFormTokenType::CloseParen: return QStringLiteral("«)»");
    case TFormTokenType::OpenBracket: return QStringLiteral("«[»");
    case TFormTokenType::CloseBracket: return QStringLiteral("«]»");
    case TFormTokenType::EndOfText: return QStringLiteral("конец текста");
    }
    return {};
}

std::vector<TFormToken> LexFormText(QStringView text)
{
    TFormLexer lexer(text);
    std::vector<TFormToken> tokens;
    // The test comes after the push, so the end token is always the last one, and an empty text
    // gives that token alone.
    do
        tokens.push_back(lexer.Next());
    while (tokens.back().Type != TFormTokenType::EndOfText);
    return tokens;
}

}  // namespace platform
