#pragma once

#include "platform/Exception.h"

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
};

// How a token reads in an error message: "'='", "the identifier Foo", ...
QString DescribeToken(const TFormToken& token);

// Splits a text form into tokens; raises EParserError for a character that
// starts no token and for an unterminated string.
std::vector<TFormToken> LexFormText(QStringView text);

} // namespace platform
