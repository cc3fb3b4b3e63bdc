#pragma once

#include "rtf/RtfTokenizer.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QStringDecoder>
#include <QTextCursor>

#include <map>
#include <string_view>
#include <vector>

class QTextBlockFormat;
class QTextCharFormat;
class QTextDocument;

namespace platform {

// The second stage of reading RTF: tokens into a QTextDocument. It keeps the
// formatting of every open group, reads the font and colour tables, decodes
// text by its font's code page, skips destinations that hold no text and the
// fallback text after \uN, and inserts text a run of one format at a time.
class TRtfDocumentBuilder {
public:
    // Appends to `into`, which the caller has cleared.
    TRtfDocumentBuilder(QTextDocument& into, TRtfProblems& problems);

    void Take(const TRtfToken& token);
    // True once the document has all the paragraphs it may take.
    bool Stopped() const { return FStopped; }
    // Inserts what is still pending; `end` is where reading ended.
    void Finish(qsizetype end);

private:
    enum class TDestination { Text, FontTable, ColourTable, Skip };
    enum class TWord;

    static constexpr int DefaultHalfPoints = 24;

    struct TCharProps {
        int Font = -1;  // -1: the document's default font
        int HalfPoints = DefaultHalfPoints;
        bool Bold = false;
        bool Italic = false;
        bool Underline = false;
        bool Strike = false;
        bool Hidden = false;
        int Script = 0;  // 1 superscript, -1 subscript
        int Colour = 0;  // index into the colour table; 0 is the automatic colour
        int Background = 0;

        bool operator==(const TCharProps&) const = default;
    };

    struct TParaProps {
        int Left = 0;  // twips
        int Right = 0;
        int FirstLine = 0;
        int Before = 0;
        int After = 0;
        Qt::Alignment Align = Qt::AlignLeft;
    };

    // Everything a group saves on '{' and restores on '}'.
    struct TState {
        TCharProps Char;
        TParaProps Para;
        int FallbackCharacters = 1;  // \ucN
        TDestination Destination = TDestination::Text;
    };

    struct TFontEntry {
        QString Family;
        int Charset = -1;
        QFont::StyleHint Hint = QFont::AnyStyle;
    };

    QTextCursor FCursor;
    TRtfProblems& FProblems;
    qsizetype FOffset = 0;  // just past the token being taken, for problems
    bool FStopped = false;

    TState FState;
    std::vector<TState> FStack;
    int FSkippedDepth = 0;  // groups opened too deep and not yet closed
    int FFallbackLeft = 0;  // characters still to skip after a \uN

    int FDocumentCodePage = 1252;
    int FDefaultFont = 0;
    std::map<int, TFontEntry> FFonts;
    int FEntryFont = -1;  // the font table entry being read
    TFontEntry FEntry;
    QByteArray FEntryName;
    std::vector<QColor> FColours;  // an invalid colour is the automatic one
    int FRed = -1;
    int FGreen = -1;
    int FBlue = -1;

    // Text not yet inserted, all in one character format.
    TCharProps FRunProps;
    int FRunCodePage = 1252;
    TParaProps FRunPara;
    QByteArray FRunBytes;
    QString FRunText;
    bool FBlockEnded = false;  // a \par ended the cursor's block
    bool FBlockHasText = false;
    int FParagraphs = 0;

    std::map<int, QStringDecoder> FDecoders;

    static TWord LookUp(std::string_view word);
    bool Skipping() const { return FSkippedDepth > 0 || FState.Destination == TDestination::Skip; }
    void OpenGroup(qsizetype offset);
    void CloseGroup();
    void TakeText(QByteArrayView text);
    void TakeControlSymbol(char symbol);
    void ApplyWord(TWord kind, bool hasParameter, int parameter);
    void ApplyFontTableWord(TWord kind, int parameter);
    void CommitFontEntry();
    void CommitColour();
    void AppendBytes(QByteArrayView bytes);
    void AppendChar(char16_t c);
    int CodePageOf(const TCharProps& props) const;
    void PrepareRun();
    void DecodeRunBytes();
    QString Decode(const QByteArray& bytes, int codePage);
    QStringDecoder& DecoderFor(int codePage);
    QTextCharFormat CharFormat(const TCharProps& props) const;
    QColor TableColour(int index) const;
    static QTextBlockFormat BlockFormat(const TParaProps& para);
    void FlushRun();
    void EndParagraph();
};

}  // namespace platform
