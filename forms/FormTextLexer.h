#pragma once

#include "platform/Exception.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

namespace platform {

// Text that is not a valid text form: the line and what was expected there.
class EParserError : public Exception {
public:
    EParserError(int line, const QString& what);

    int Line() const { return FLine; }
    const QString& What() const { return FWhat; }

private:
    int FLine;
    QString FWhat;
};

enum class TFormTokenType {
    Identifier,  // a name, dotted parts allowed: Font.Name
    Integer,     // decimal, with an optional minus sign
    String,      // one quoted piece, '' standing for a quote
    CharCode,    // #NNN, one byte by number
    Equals,
    Colon,
    Plus,
    LessThan,
    GreaterThan,
    OpenParen,
    CloseParen,
    OpenBracket,
    CloseBracket,
    EndOfText,
};

struct TFormToken {
    TFormTokenType Type = TFormTokenType::EndOfText;
    int Line = 1;
    // Identifier: the name; String: the characters between the quotes.
    QString Text;
    // Integer and CharCode; anything beyond 32 bits is kept as a sentinel that
    // the parser reports as out of range.
    qint64 Number = 0;
    // Where the token lies in the text, in UTF-16 units: from its first
    // character to just past its last.
    qsizetype Start = 0;
    qsizetype End = 0;
};

// A comment as the lexer passed over it: its line and the text after "//".
struct TFormComment {
    int Line = 1;
    QString Text;
};

// UTF-8 as characters, a leading U+FEFF kept as one (QString::fromUtf8
// drops it as a byte order mark).
QString Utf8Text(QByteArrayView utf8);

// How a token reads in an error message: "'='", "the identifier Foo", ...
QString DescribeToken(const TFormToken& token);

// Reads a text form one token at a time, so that only the token in hand is
// kept however long the text is. "//" outside a string starts a comment that
// runs to the end of its line and reads as white space. Raises EParserError for a character that
// starts no token and for an unterminated string.
class TFormLexer {
public:
    // Whether a string token carries its characters in Text, or only its
    // place in the text (Start and End, quotes included), for a reader that
    // takes them from the text itself without a copy.
    enum TStrings { StringText, StringPlaceOnly };

    explicit TFormLexer(QStringView text, TStrings strings = StringText)
        : FText(text)
        , FSize(text.size())
        , FStringText(strings == StringText)
    {}
    // The same for text in UTF-8 that is known to be valid, read as bytes
    // where a copy as characters would cost twice the file: positions are
    // then byte offsets.
    explicit TFormLexer(QByteArrayView utf8, TStrings strings = StringText)
        : FUtf8(utf8)
        , FSize(utf8.size())
        , FStringText(strings == StringText)
        , FBytes(true)
    {}

    // The text being read: characters, or for a lexer of bytes its UTF-8.
    QStringView Text() const { return FText; }
    QByteArrayView Utf8() const { return FUtf8; }
    bool ReadsBytes() const { return FBytes; }

    // The next token; EndOfText at the end, again on every later call.
    TFormToken Next();

    // Every comment passed over from now on is added to Into (none: dropped).
    void CollectComments(std::vector<TFormComment>* into) { FComments = into; }

private:
    bool AtEnd() const { return FPosition >= FSize; }
    // Of bytes, what is past ASCII reads as a character no token starts with.
    QChar Peek(qsizetype ahead = 0) const
    {
        const qsizetype at = FPosition + ahead;
        if (at >= FSize)
            return QChar();
        return FBytes ? QChar(static_cast<uchar>(FUtf8[at])) : FText[at];
    }
    // The characters of [Start, Start + Length).
    QString Slice(qsizetype start, qsizetype length) const;
    // The character at the position, whole.
    QString CharacterHere() const;
    void SkipSpace();
    void SkipComment();
    void LexIdentifier(TFormToken& token);
    qint64 LexDigits();
    void LexInteger(TFormToken& token);
    void LexString(TFormToken& token);
    void LexCharCode(TFormToken& token);
    void LexSymbol(TFormToken& token);

    QStringView FText;
    QByteArrayView FUtf8;
    qsizetype FSize;
    bool FStringText;
    bool FBytes = false;
    qsizetype FPosition = 0;
    int FLine = 1;
    std::vector<TFormComment>* FComments = nullptr;
};

// All tokens of a text form, the EndOfText token last.
std::vector<TFormToken> LexFormText(QStringView text);

}  // namespace platform
