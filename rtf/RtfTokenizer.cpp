/*
 * Splits RTF bytes into tokens in one forward pass, reporting broken syntax and carrying on. Next
 * picks a branch by the byte at FPos, and that branch moves FPos past what it consumed before a
 * token is returned. Braces also update the group depth and the root-closed flag, from which data
 * after the document's end is recognised. CheckHeader leaves the position alone, while Finish
 * judges the depth that is left, so it belongs after the last Next.
 */
#include "rtf/RtfTokenizer.h"

#include "rtf/RtfReader.h"

#include <climits>

namespace platform {
namespace {

constexpr int MaxWordLetters = 32;  // the longest control word RTF allows
constexpr int MaxListedProblems = 50;

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

void TRtfProblems::Report(qsizetype offset, const QString& text)
{
    // Counting goes on past the limit so that the closing note is added once: problem 51 adds it,
    // problem 52 and later add nothing.
    ++FCount;
    if (FCount <= MaxListedProblems)
        FInto.Problems << QStringLiteral("смещение %1: %2").arg(offset).arg(text);
    else if (FCount == MaxListedProblems + 1)
        FInto.Problems << QStringLiteral("остальные ошибки не перечислены");
}

void TRtfTokenizer::CheckHeader()
{
    qsizetype start = 0;
    // Leading white space is skipped for this check only. If nothing else follows, the remainder
    // is empty and the header is reported as missing.
    while (start < FSize
           && (FData[start] == ' ' || FData[start] == '\t' || FData[start] == '\r' || FData[start] == '\n'))
        ++start;
    if (FSize == 0)
        FProblems.Report(0, QStringLiteral("данных нет"));
    else if (std::string_view(FData + start, static_cast<size_t>(FSize - start)).substr(0, 5) != "{\\rtf")
        FProblems.Report(start, QStringLiteral("данные не начинаются с {\\rtf"));
}

bool TRtfTokenizer::Next(TRtfToken& token)
{
    while (FPos < FSize) {
        const char c = FData[FPos];
        token.Start = FPos;
        if (c == '{') {
            ++FPos;
            // Must come before the depth grows, because the check looks for depth 0.
            CheckTrailingData(FPos);
            ++FDepth;
            token.Kind = TRtfTokenKind::GroupOpen;
        } else if (c == '}') {
            ++FPos;
            CloseGroup(token.Start);
            token.Kind = TRtfTokenKind::GroupClose;
        } else if (c == '\\') {
            // On false FPos has already moved on, so the loop goes on to the next token or ends.
            if (!ReadControl(token))
                continue;
        } else if (c == '\r' || c == '\n' || c == '\0') {
            ++FPos;  // line breaks in the file are not text
            continue;
        } else {
            // The byte here is none of those that stop a text run, so at least one byte is
            // consumed and the loop advances.
            ReadText(token);
        }
        token.End = FPos;
        return true;
    }
    return false;
}

void TRtfTokenizer::Finish()
{
    if (FDepth > 0)
        FProblems.Report(FSize, QStringLiteral("не закрыто групп: %1").arg(FDepth));
}

void TRtfTokenizer::CheckTrailingData(qsizetype offset)
{
    if (FRootClosed && FDepth == 0 && !FTrailingReported) {
        FTrailingReported = true;
        FProblems.Report(offset, QStringLiteral("данные после конца документа"));
    }
}

void TRtfTokenizer::CloseGroup(qsizetype offset)
{
    // The depth never goes below 0, but Next still returns a GroupClose token, so the consumer
    // must cope with an unmatched one.
    if (FDepth == 0) {
        FProblems.Report(offset, QStringLiteral("«}» без своей «{»"));
        return;
    }
    if (--FDepth == 0)
        FRootClosed = true;
}

void TRtfTokenizer::ReadText(TRtfToken& token)
{
    const qsizetype start = FPos;
    bool blank = true;
    while (FPos < FSize) {
        const char c = FData[FPos];
        if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n' || c == '\0')
            break;
        // Spaces and tabs alone after the root group are not reported as trailing data.
        blank = blank && (c == ' ' || c == '\t');
        ++FPos;
    }
    if (!blank)
        CheckTrailingData(FPos);
    token.Kind = TRtfTokenKind::Text;
    token.Text = QByteArrayView(FData + start, FPos - start);
}

// False where the control made no token: a backslash at the very end, or \bin.
bool TRtfTokenizer::ReadControl(TRtfToken& token)
{
    CheckTrailingData(FPos);
    ++FPos;
    if (FPos >= FSize) {
        FProblems.Report(token.Start, QStringLiteral("данные кончаются обратной косой чертой"));
        return false;
    }
    const char c = FData[FPos];
    if (IsLetter(c))
        return ReadControlWord(token);
    // Consuming the symbol here keeps an escaped brace from reaching Next and changing the group
    // depth.
    ++FPos;
    if (c == '\'') {
        ReadHexByte(token);
    } else {
        token.Kind = TRtfTokenKind::ControlSymbol;
        token.Symbol = c;
    }
    return true;
}

bool TRtfTokenizer::ReadControlWord(TRtfToken& token)
{
    const qsizetype wordStart = FPos;
    while (FPos < FSize && IsLetter(FData[FPos]))
        ++FPos;
    std::string_view word(FData + wordStart, static_cast<size_t>(FPos - wordStart));

    bool negative = false;
    // A minus belongs to the number only if a digit follows; otherwise it stays in the data as
    // text.
    if (FPos + 1 < FSize && FData[FPos] == '-' && IsDigit(FData[FPos + 1])) {
        negative = true;
        ++FPos;
    }
    const qsizetype digitsStart = FPos;
    long long value = 0;
    while (FPos < FSize && IsDigit(FData[FPos])) {
        // Growth stops once the value passes INT_MAX, so it cannot overflow, yet the remaining
        // digits are still consumed: 99999999999 stops at 9999999999 and is then clamped to
        // 2147483647.
        if (value <= INT_MAX)
            value = value * 10 + (FData[FPos] - '0');
        ++FPos;
    }
    const bool hasParameter = FPos > digitsStart;
    if (FPos < FSize && FData[FPos] == ' ')
        ++FPos;  // the space only ends the word

    if (word.size() > MaxWordLetters) {
        FProblems.Report(token.Start, QStringLiteral("управляющее слово длиннее %1 букв").arg(MaxWordLetters));
        // The token is still produced, with an empty word and its parameter.
        word = {};
    }
    if (value > INT_MAX) {
        FProblems.Report(token.Start, QStringLiteral("число вне допустимых пределов"));
        value = INT_MAX;
    }
    const int parameter = static_cast<int>(negative ? -value : value);
    if (word == "bin") {
        // The delimiting space is already consumed, so the count starts at the first data byte.
        SkipBinary(hasParameter ? parameter : 0);
        return false;
    }
    token.Kind = TRtfTokenKind::ControlWord;
    token.Word = word;
    token.HasParameter = hasParameter;
    token.Parameter = parameter;
    return true;
}

void TRtfTokenizer::ReadHexByte(TRtfToken& token)
{
    token.Kind = TRtfTokenKind::HexByte;
    token.Byte = -1;
    const int high = FPos < FSize ? HexValue(FData[FPos]) : -1;
    const int low = FPos + 1 < FSize ? HexValue(FData[FPos + 1]) : -1;
    if (high >= 0 && low >= 0) {
        // For \'e9 this gives 14 * 16 + 9 = 233.
        token.Byte = high * 16 + low;
        FPos += 2;
    } else {
        FProblems.Report(token.Start, QStringLiteral("\\' без двух шестнадцатеричных цифр"));
        // A lone valid first digit is dropped with the escape; anything else is left to be read as
        // ordinary input.
        FPos += high >= 0 ? 1 : 0;
    }
}

void TRtfTokenizer::SkipBinary(int count)
{
    // A negative count would move the position backwards.
    if (count < 0)
        count = 0;
    const qsizetype left = FSize - FPos;
    if (count > left) {
        FProblems.Report(FPos, QStringLiteral("двоичные данные выходят за конец"));
        count = static_cast<int>(left);
    }
    FPos += count;
}

}  // namespace platform
