#pragma once

#include <QByteArrayView>
#include <QString>

#include <string_view>

namespace platform {

struct TRtfReadResult;

// What both stages of reading RTF found wrong, in the order they found it.
// Only the first problems are listed, so hostile input cannot grow the list.
class TRtfProblems {
public:
    explicit TRtfProblems(TRtfReadResult& into)
        : FInto(into)
    {}

    void Report(qsizetype offset, const QString& text);

private:
    TRtfReadResult& FInto;
    int FCount = 0;
};

enum class TRtfTokenKind { GroupOpen, GroupClose, Text, ControlWord, ControlSymbol, HexByte };

struct TRtfToken {
    TRtfTokenKind Kind = TRtfTokenKind::Text;
    qsizetype Start = 0;    // the token's first byte
    qsizetype End = 0;      // just past it, a control word's delimiting space included
    QByteArrayView Text;    // Text: bytes without braces, backslashes or line breaks
    std::string_view Word;  // ControlWord: its letters; empty where there were too many
    bool HasParameter = false;
    int Parameter = 0;
    char Symbol = 0;  // ControlSymbol: the character after the backslash
    int Byte = -1;    // HexByte: the byte of \'hh, or -1 where the digits are missing
};

// The first stage of reading RTF: bytes into groups, control words, control
// symbols and runs of text. It checks what the syntax alone decides (the
// header, braces that match, data after the document's end, numbers in range)
// and reads past \binN data, which is never text. The tokens point into the
// bytes, which must outlive them.
class TRtfTokenizer {
public:
    TRtfTokenizer(QByteArrayView rtf, TRtfProblems& problems)
        : FData(rtf.data())
        , FSize(rtf.size())
        , FProblems(problems)
    {}

    void CheckHeader();
    // The next token; false at the end of the data.
    bool Next(TRtfToken& token);
    // Reports the groups still open once reading has ended.
    void Finish();

private:
    const char* FData;
    qsizetype FSize;
    qsizetype FPos = 0;
    TRtfProblems& FProblems;
    int FDepth = 0;  // groups opened and not yet closed
    bool FRootClosed = false;
    bool FTrailingReported = false;

    void CheckTrailingData(qsizetype offset);
    void CloseGroup(qsizetype offset);
    void ReadText(TRtfToken& token);
    bool ReadControl(TRtfToken& token);
    bool ReadControlWord(TRtfToken& token);
    void ReadHexByte(TRtfToken& token);
    void SkipBinary(int count);
};

}  // namespace platform
