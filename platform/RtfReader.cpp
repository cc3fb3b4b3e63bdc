/*
 * Turns RTF bytes into the contents of a QTextDocument in one forward pass. The main loop sends
 * braces to a stack of saved states, backslashes to the control reader and other bytes to the text
 * reader; control words change the current state, which later text picks up. Text gathers in a run
 * of one character format and enters the document when the format changes or the paragraph ends.
 * Fonts and colours are looked up as runs start and flush, so both tables have to come before the
 * text that uses them. Malformed input is noted in the result and reading goes on.
 */
#include "platform/RtfReader.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>

#include <algorithm>
#include <climits>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Limits that keep malformed input from costing more than it is worth.
constexpr int MaxDepth = 128;          // groups nested deeper are skipped whole
constexpr int MaxWordLetters = 32;     // the longest control word RTF allows
constexpr int MaxFallbackCharacters = 16;
constexpr int MaxTwips = 31680;        // 22 inches, wider than any page
// RTF counts font sizes in half points, so 24 is 12 points.
constexpr int DefaultHalfPoints = 24;
// 1638 points; larger \fs values are cut to this.
constexpr int MaxHalfPoints = 3276;
// The list holds at most 51 entries: these and one closing line saying that more were found.
constexpr int MaxListedProblems = 50;
// Bodies and outlines beyond these are far past any document of a course;
// the reader refuses or stops there instead of building a huge document.
constexpr qsizetype MaxRtfBytes = 32 * 1024 * 1024;
constexpr int MaxRtfParagraphs = 50000;

// Where the text bytes of the current group go. It is part of TState, so inner groups inherit it
// and the closing brace brings the outer one back.
enum class TDestination { Text, FontTable, ColourTable, Skip };

struct TCharProps {
    int Font = -1; // -1: the document's default font
    int HalfPoints = DefaultHalfPoints;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    bool Hidden = false;
    int Script = 0; // 1 superscript, -1 subscript
    int Colour = 0; // index into the colour table; 0 is the automatic colour
    int Background = 0;

    // PrepareRun compares with this to decide whether a run can go on. A field added to the struct
    // takes part by itself, so new formatting splits runs without further code.
    bool operator==(const TCharProps&) const = default;
};

// Lengths are kept in twips, 1440 to the inch, and are converted when a block format is built.
struct TParaProps {
    int Left = 0; // twips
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
    int FallbackCharacters = 1; // \ucN
    TDestination Destination = TDestination::Text;
};

struct TFontEntry {
    QString Family;
    // -1 means no \fcharset was given; the font's bytes are then read in the document's code page.
    int Charset = -1;
    QFont::StyleHint Hint = QFont::AnyStyle;
};

// Words that the view treats alike share one value, such as the various underlines. Unknown covers
// the rest, which are ignored.
enum class TWord {
    Unknown,
    Ansi, Mac, Pc, Pca, AnsiCodePage, DefaultFont,
    FontTable, ColourTable, SkippedDestination,
    Font, Charset, FamilyRoman, FamilySwiss, FamilyModern, FamilyScript, FamilyDecor, FamilyOther,
    Red, Green, Blue,
    Plain, Bold, Italic, Underline, UnderlineNone, Strike, Hidden, Super, Sub, NoSuperSub,
    FontSize, Foreground, Background,
    Pard, LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter,
    AlignLeft, AlignCentre, AlignRight, AlignJustify,
    Par, Line, Tab,
    EmDash, EnDash, Bullet, LeftQuote, RightQuote, LeftDoubleQuote, RightDoubleQuote,
    EmSpace, EnSpace, QuarterEmSpace,
    Unicode, UnicodeFallback, Binary,
};

// The match is exact and case-sensitive. An empty word gives Unknown, which ReadControlWord relies
// on for overlong words.
TWord LookUp(std::string_view word)
{
    // Built once, on the first call. The keys are views of string literals, which live as long as
    // the program; a key made from a temporary string would dangle.
    static const std::unordered_map<std::string_view, TWord> words = {
        {"ansi", TWord::Ansi}, {"mac", TWord::Mac}, {"pc", TWord::Pc}, {"pca", TWord::Pca},
        {"ansicpg", TWord::AnsiCodePage}, {"deff", TWord::DefaultFont},
        {"fonttbl", TWord::FontTable}, {"colortbl", TWord::ColourTable},
        // Destinations that hold no text to show.
        {"stylesheet", TWord::SkippedDestination}, {"info", TWord::SkippedDestination},
        {"pict", TWord::SkippedDestination}, {"object", TWord::SkippedDestination},
        {"header", TWord::SkippedDestination}, {"headerl", TWord::SkippedDestination},
        {"headerr", TWord::SkippedDestination}, {"headerf", TWord::SkippedDestination},
        {"footer", TWord::SkippedDestination}, {"footerl", TWord::SkippedDestination},
        {"footerr", TWord::SkippedDestination}, {"footerf", TWord::SkippedDestination},
        {"footnote", TWord::SkippedDestination}, {"annotation", TWord::SkippedDestination},
        {"fldinst", TWord::SkippedDestination}, {"xe", TWord::SkippedDestination},
        {"tc", TWord::SkippedDestination}, {"txe", TWord::SkippedDestination},
        {"template", TWord::SkippedDestination}, {"filetbl", TWord::SkippedDestination},
        {"revtbl", TWord::SkippedDestination}, {"listtable", TWord::SkippedDestination},
        {"listoverridetable", TWord::SkippedDestination}, {"rsidtbl", TWord::SkippedDestination},
        {"generator", TWord::SkippedDestination}, {"themedata", TWord::SkippedDestination},
        {"colorschememapping", TWord::SkippedDestination}, {"latentstyles", TWord::SkippedDestination},
        {"datastore", TWord::SkippedDestination}, {"nonshppict", TWord::SkippedDestination},
        {"shp", TWord::SkippedDestination}, {"shpinst", TWord::SkippedDestination},
        {"bkmkstart", TWord::SkippedDestination}, {"bkmkend", TWord::SkippedDestination},
        {"f", TWord::Font}, {"fcharset", TWord::Charset},
        {"froman", TWord::FamilyRoman}, {"fswiss", TWord::FamilySwiss}, {"fmodern", TWord::FamilyModern},
        {"fscript", TWord::FamilyScript}, {"fdecor", TWord::FamilyDecor},
        {"fnil", TWord::FamilyOther}, {"ftech", TWord::FamilyOther}, {"fbidi", TWord::FamilyOther},
        {"red", TWord::Red}, {"green", TWord::Green}, {"blue", TWord::Blue},
        {"plain", TWord::Plain}, {"b", TWord::Bold}, {"i", TWord::Italic},
        {"ul", TWord::Underline}, {"uld", TWord::Underline}, {"uldb", TWord::Underline},
        {"ulw", TWord::Underline}, {"ulth", TWord::Underline}, {"uldash", TWord::Underline},
        {"ulwave", TWord::Underline}, {"ulnone", TWord::UnderlineNone},
        {"strike", TWord::Strike}, {"v", TWord::Hidden},
        {"super", TWord::Super}, {"sub", TWord::Sub}, {"nosupersub", TWord::NoSuperSub},
        {"fs", TWord::FontSize}, {"cf", TWord::Foreground}, {"cb", TWord::Background},
        {"highlight", TWord::Background},
        {"pard", TWord::Pard}, {"li", TWord::LeftIndent}, {"ri", TWord::RightIndent},
        {"fi", TWord::FirstIndent}, {"sb", TWord::SpaceBefore}, {"sa", TWord::SpaceAfter},
        {"ql", TWord::AlignLeft}, {"qc", TWord::AlignCentre}, {"qr", TWord::AlignRight},
        {"qj", TWord::AlignJustify},
        // Section, page and table-row ends show as paragraph ends, cells as tabs.
        {"par", TWord::Par}, {"sect", TWord::Par}, {"page", TWord::Par}, {"row", TWord::Par},
        {"line", TWord::Line}, {"tab", TWord::Tab}, {"cell", TWord::Tab},
        {"emdash", TWord::EmDash}, {"endash", TWord::EnDash}, {"bullet", TWord::Bullet},
        {"lquote", TWord::LeftQuote}, {"rquote", TWord::RightQuote},
        {"ldblquote", TWord::LeftDoubleQuote}, {"rdblquote", TWord::RightDoubleQuote},
        {"emspace", TWord::EmSpace}, {"enspace", TWord::EnSpace}, {"qmspace", TWord::QuarterEmSpace},
        {"u", TWord::Unicode}, {"uc", TWord::UnicodeFallback}, {"bin", TWord::Binary},
    };
    const auto found = words.find(word);
    return found == words.end() ? TWord::Unknown : found->second;
}

// The Windows code page of a font's character set; 0 means the document's.
int CodePageOfCharset(int charset)
{
    // A charset of 204 gives 1251, while -1 (none given) and unlisted numbers fall to the default.
    // Callers replace 0 with the document's code page, so 0 must not reach a decoder.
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

// Plain ASCII ranges: bytes past ASCII, which may be negative as char, end a control word whatever
// the locale is.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of one hexadecimal digit in either case, or -1 when it is none; the callers test for a
// negative result.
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

// Characters that would break the document's own structure (paragraph and
// frame markers, object placeholders) or mean nothing on screen.
QString CleanForInsertion(QString text)
{
    // Kept characters are moved down within the same string; out never passes i, so nothing is
    // overwritten before it has been read.
    qsizetype out = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        // insertText would start a new block at either of these, and the reader's own record of
        // blocks would no longer match the document. A line separator breaks the line inside the
        // block.
        if (c == u'\n' || c == 0x2029)
            c = 0x2028;
        else if ((c < 0x20 && c != u'\t') || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC)
            continue;
        text[out++] = QChar(c);
    }
    text.truncate(out);
    return text;
}

class TReader {
public:
    // Keeps a bare pointer into the bytes, so the array must outlive the reader and stay unchanged
    // while it works.
    TReader(const QByteArray& rtf, QTextDocument& into)
        : FData(rtf.constData()), FSize(rtf.size()), FCursor(&into)
    {
    }

    // Each branch of the loop moves FPos forward by at least one byte, which is what makes the
    // loop end. The result is moved out at the end, so a reader serves for a single call.
    TRtfReadResult Read()
    {
        CheckHeader();
        // Joins all insertions into one change, so the document is not laid out again after each
        // run.
        FCursor.beginEditBlock();
        while (FPos < FSize) {
            const char c = FData[FPos];
            if (c == '{') {
                ++FPos;
                FFallbackLeft = 0;
                OpenGroup();
            } else if (c == '}') {
                ++FPos;
                FFallbackLeft = 0;
                CloseGroup();
            } else if (c == '\\') {
                ReadControl();
            } else if (c == '\r' || c == '\n' || c == '\0') {
                // They do not use up replacement characters either, since FFallbackLeft is left
                // alone here.
                ++FPos; // line breaks in the file are not text
            } else {
                ReadText();
            }
        }
        Finish();
        FCursor.endEditBlock();
        return std::move(FResult);
    }

private:
    const char* FData;
    qsizetype FSize;
    qsizetype FPos = 0;
    QTextCursor FCursor;
    TRtfReadResult FResult;
    int FProblemCount = 0;

    // The state of the innermost open group; FStack holds those of the groups around it, so its
    // size is the number of open groups.
    TState FState;
    std::vector<TState> FStack;
    int FSkippedDepth = 0; // groups opened beyond MaxDepth and not yet closed
    bool FRootClosed = false;
    bool FTrailingReported = false;
    int FFallbackLeft = 0; // characters still to skip after a \uN

    // Used until the header names another one, and later for text whose font names no character
    // set.
    int FDocumentCodePage = 1252;
    int FDefaultFont = 0;
    std::map<int, TFontEntry> FFonts;
    int FEntryFont = -1; // the font table entry being read
    TFontEntry FEntry;
    // Raw bytes, decoded when the entry is complete and its character set is known.
    QByteArray FEntryName;
    std::vector<QColor> FColours; // an invalid colour is the automatic one
    // -1 means not given. This tells an empty colour entry, the automatic colour, from black,
    // which is given as three zeros.
    int FRed = -1;
    int FGreen = -1;
    int FBlue = -1;

    // Text not yet inserted, all in one character format.
    TCharProps FRunProps;
    // Kept next to the properties because the same font number can come to mean another code page,
    // for instance after a later \ansicpg.
    int FRunCodePage = 1252;
    // The paragraph formatting when text was last added, for a final paragraph that has no \par.
    TParaProps FRunPara;
    // Bytes wait here undecoded because one character may be spread over several escapes: in code
    // page 932, \'82\'a0 is a single character. They follow FRunText in reading order.
    QByteArray FRunBytes;
    QString FRunText;
    // The next block is created when something comes to fill it, so a \par at the very end leaves
    // no empty paragraph behind.
    bool FBlockEnded = false;   // a \par ended the cursor's block
    bool FBlockHasText = false;
    int FParagraphs = 0;

    // Decoders are kept per code page. This also makes an unknown page a single reported problem
    // instead of one for each run.
    std::map<int, QStringDecoder> FDecoders;
    QStringDecoder FLatin1{QStringDecoder::Latin1};

    void Problem(qsizetype offset, const QString& text)
    {
        // Counting goes on past the limit so that the closing line is added exactly once, at the
        // fifty-first problem.
        ++FProblemCount;
        if (FProblemCount <= MaxListedProblems)
            FResult.Problems << QStringLiteral("offset %1: %2").arg(offset).arg(text);
        else if (FProblemCount == MaxListedProblems + 1)
            FResult.Problems << QStringLiteral("further problems not listed");
    }

    // True in groups beyond the depth limit and in destinations that are not shown. Braces and
    // \bin must still be followed there, or the reader would lose its place.
    bool Skipping() const { return FSkippedDepth > 0 || FState.Destination == TDestination::Skip; }

    // A wrong start is reported and nothing more: reading goes on, so plain text without a header
    // still shows as text.
    void CheckHeader()
    {
        qsizetype start = 0;
        while (start < FSize && (FData[start] == ' ' || FData[start] == '\t' || FData[start] == '\r' || FData[start] == '\n'))
            ++start;
        if (FSize == 0)
            Problem(0, QStringLiteral("no data"));
        else if (std::string_view(FData + start, FSize - start).substr(0, 5) != "{\\rtf")
            Problem(start, QStringLiteral("the data does not start with {\\rtf"));
    }

    void CheckTrailingData()
    {
        // Reports once and stops nothing; what follows is still read. Blanks and line breaks after
        // the last brace do not count, since ReadText asks only for text that is not blank.
        if (FRootClosed && FStack.empty() && FSkippedDepth == 0 && !FTrailingReported) {
            FTrailingReported = true;
            Problem(FPos, QStringLiteral("data after the end of the document"));
        }
    }

    // --- groups ---

    void OpenGroup()
    {
        CheckTrailingData();
        // Once one group is skipped, each group inside it is counted too, so that the closing
        // braces pair up. With 128 groups open, the next two { set the count to 1 and 2, and two }
        // bring it back to 0. Only the first is reported.
        if (FSkippedDepth > 0 || FStack.size() >= MaxDepth) {
            if (FSkippedDepth == 0)
                Problem(FPos - 1, QStringLiteral("groups nested deeper than %1 are skipped").arg(MaxDepth));
            ++FSkippedDepth;
            return;
        }
        // The state is copied, not reset, so the new group starts with the formatting and
        // destination around it.
        FStack.push_back(FState);
    }

    void CloseGroup()
    {
        // Skipped groups saved no state, so their braces must not pop the stack.
        if (FSkippedDepth > 0) {
            --FSkippedDepth;
            return;
        }
        if (FStack.empty()) {
            Problem(FPos - 1, QStringLiteral("a } without its {"));
            return;
        }
        // An entry may end with its group instead of a semicolon. This must run before the outer
        // state is restored, which would hide that a table was being read. After a semicolon no
        // entry is open and the call does nothing.
        if (FState.Destination == TDestination::FontTable)
            CommitFontEntry();
        // Only a colour with some component given is added here. In {\colortbl;\red255;} the two
        // semicolons make entries 0 and 1, and the brace must not add a third.
        if (FState.Destination == TDestination::ColourTable && (FRed >= 0 || FGreen >= 0 || FBlue >= 0))
            CommitColour();
        FState = FStack.back();
        FStack.pop_back();
        if (FStack.empty())
            FRootClosed = true;
    }

    // --- tokens ---

    void ReadText()
    {
        const qsizetype start = FPos;
        bool blank = true;
        while (FPos < FSize) {
            const char c = FData[FPos];
            if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n' || c == '\0')
                break;
            // Blanks alone after the document's last brace are harmless and should not raise the
            // trailing data problem.
            blank = blank && (c == ' ' || c == '\t');
            ++FPos;
        }
        if (!blank)
            CheckTrailingData();
        qsizetype from = start;
        const qsizetype skipped = std::min<qsizetype>(FFallbackLeft, FPos - from);
        FFallbackLeft -= static_cast<int>(skipped);
        from += skipped;
        if (from < FPos)
            AppendBytes(QByteArrayView(FData + from, FPos - from));
    }

    void ReadControl()
    {
        CheckTrailingData();
        // start stays at the backslash, so that problems are reported at its offset.
        const qsizetype start = FPos++;
        if (FPos >= FSize) {
            Problem(start, QStringLiteral("a backslash ends the data"));
            return;
        }
        const char c = FData[FPos];
        if (IsLetter(c))
            ReadControlWord(start);
        else
            ReadControlSymbol(start);
    }

    void ReadControlWord(qsizetype start)
    {
        const qsizetype wordStart = FPos;
        while (FPos < FSize && IsLetter(FData[FPos]))
            ++FPos;
        std::string_view word(FData + wordStart, static_cast<size_t>(FPos - wordStart));

        bool negative = false;
        // A minus belongs to the number only when a digit follows; otherwise it is left to be read
        // as text.
        if (FPos + 1 < FSize && FData[FPos] == '-' && IsDigit(FData[FPos + 1])) {
            negative = true;
            ++FPos;
        }
        const qsizetype digitsStart = FPos;
        long long value = 0;
        while (FPos < FSize && IsDigit(FData[FPos])) {
            // Stops growing once past INT_MAX, so a number of any length cannot overflow long
            // long. Its remaining digits are still consumed and do not turn into text.
            if (value <= INT_MAX)
                value = value * 10 + (FData[FPos] - '0');
            ++FPos;
        }
        const bool hasParameter = FPos > digitsStart;
        // Just one space is taken: with two spaces after \b, the second is text.
        if (FPos < FSize && FData[FPos] == ' ')
            ++FPos; // the space only ends the word

        if (word.size() > MaxWordLetters) {
            Problem(start, QStringLiteral("a control word longer than %1 letters").arg(MaxWordLetters));
            // The empty word looks up as Unknown, so it changes nothing, yet it still counts as a
            // replacement character below.
            word = {};
        }
        if (value > INT_MAX) {
            Problem(start, QStringLiteral("a number out of range"));
            value = INT_MAX;
        }
        // After the cap above, both signs fit an int; the lowest value is -INT_MAX.
        const int parameter = static_cast<int>(negative ? -value : value);

        const TWord kind = LookUp(word);
        // Handled before the replacement count and in skipped groups too: the raw bytes may hold
        // braces and backslashes, which would upset the grouping if they were parsed.
        if (kind == TWord::Binary) {
            SkipBinary(hasParameter ? parameter : 0);
            return;
        }
        // The word is dropped without effect, even a \par.
        if (FFallbackLeft > 0) {
            --FFallbackLeft; // a control word stands for one fallback character
            return;
        }
        if (!Skipping())
            ApplyWord(kind, hasParameter, parameter);
    }

    void ReadControlSymbol(qsizetype start)
    {
        // The symbol itself is consumed here, so each path below has already moved past it.
        const char c = FData[FPos++];
        if (c == '\'') {
            int byte = -1;
            const int high = FPos < FSize ? HexValue(FData[FPos]) : -1;
            const int low = FPos + 1 < FSize ? HexValue(FData[FPos + 1]) : -1;
            if (high >= 0 && low >= 0) {
                byte = high * 16 + low;
                FPos += 2;
            } else {
                Problem(start, QStringLiteral("\\' without two hexadecimal digits"));
                // One good digit is dropped with the broken escape, while the character after it
                // stays. \'4z leaves z to be read as text, and \'zz leaves both letters.
                FPos += high >= 0 ? 1 : 0;
            }
            // An escape counts as one replacement character, whether it is well formed or not.
            if (FFallbackLeft > 0) {
                --FFallbackLeft;
                return;
            }
            if (byte >= 0) {
                const char b = static_cast<char>(byte);
                // Goes through the byte path so that the lead and trail bytes of one character are
                // decoded together.
                AppendBytes(QByteArrayView(&b, 1));
            }
            return;
        }
        if (FFallbackLeft > 0) {
            --FFallbackLeft;
            return;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            // Sent as a byte, not through AppendChar, so that it also works inside a font name.
            AppendBytes(QByteArrayView(&c, 1));
            break;
        case '~':
            // These symbols name Unicode characters directly: a no-break space, a soft hyphen and
            // a non-breaking hyphen. No code page applies to them.
            AppendChar(0x00A0);
            break;
        case '-':
            AppendChar(0x00AD);
            break;
        case '_':
            AppendChar(0x2011);
            break;
        case '\t':
            AppendChar(u'\t');
            break;
        case '*':
            // Beyond the depth limit FState belongs to the last group that was saved, and changing
            // it would hide the rest of that group. Otherwise the setting lasts until the group
            // closes.
            if (FSkippedDepth == 0)
                FState.Destination = TDestination::Skip; // no ignorable destination is shown
            break;
        // A backslash before a line break means \par. Of a CR LF pair the CR ends the paragraph
        // and the main loop passes over the LF, so there is one paragraph, not two.
        case '\r':
        case '\n':
            if (!Skipping() && FState.Destination == TDestination::Text)
                EndParagraph();
            break;
        default:
            break; // index and formula marks have nothing to show
        }
    }

    void SkipBinary(int count)
    {
        if (count < 0)
            count = 0;
        const qsizetype left = FSize - FPos;
        // Compared in the wider type. When the count is cut, what is left is smaller than an int,
        // so the cast loses nothing.
        if (count > left) {
            Problem(FPos, QStringLiteral("binary data runs past the end"));
            count = static_cast<int>(left);
        }
        FPos += count;
    }

    void ApplyWord(TWord kind, bool hasParameter, int parameter)
    {
        // A switch word without a number turns its property on: \b and \b1 set bold, \b0 clears
        // it.
        const bool on = !hasParameter || parameter != 0;
        // A missing number arrives as 0. The low bound is 0 for margins and spacing, and negative
        // for the first line alone.
        auto twips = [&](int low) { return std::clamp(parameter, low, MaxTwips); };
        // These words act in whatever destination is being read, so they return before the tables
        // are considered. In \ansi\ansicpg1251 the second word replaces the 1252 set by the first.
        switch (kind) {
        case TWord::Ansi: FDocumentCodePage = 1252; return;
        case TWord::Mac: FDocumentCodePage = 10000; return;
        case TWord::Pc: FDocumentCodePage = 437; return;
        case TWord::Pca: FDocumentCodePage = 850; return;
        case TWord::AnsiCodePage:
            if (hasParameter && parameter > 0)
                FDocumentCodePage = parameter;
            return;
        case TWord::DefaultFont: FDefaultFont = std::max(parameter, 0); return;
        case TWord::UnicodeFallback:
            FState.FallbackCharacters = std::clamp(parameter, 0, MaxFallbackCharacters);
            return;
        case TWord::Unicode:
            // Values above 32767 come as negative numbers; anything outside
            // 16 bits is no character, and its fallback text shows instead.
            if (hasParameter && parameter >= -32768 && parameter <= 65535) {
                AppendChar(static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter));
                // Set even if AppendChar dropped the character, as in hidden text, because its
                // replacement must not show either.
                FFallbackLeft = FState.FallbackCharacters;
            }
            return;
        case TWord::FontTable:
            FState.Destination = TDestination::FontTable;
            FEntryFont = -1;
            return;
        case TWord::ColourTable:
            FState.Destination = TDestination::ColourTable;
            return;
        case TWord::SkippedDestination:
            FState.Destination = TDestination::Skip;
            return;
        default:
            break;
        }

        // Inside the table \f opens an entry, while in text it selects a font, so the two meanings
        // are kept apart here.
        if (FState.Destination == TDestination::FontTable) {
            ApplyFontTableWord(kind, parameter);
            return;
        }
        if (FState.Destination == TDestination::ColourTable) {
            // Components wait in FRed, FGreen and FBlue until a semicolon or the closing brace
            // makes them a colour. Other words in the table have no effect.
            const int component = std::clamp(parameter, 0, 255);
            if (kind == TWord::Red)
                FRed = component;
            else if (kind == TWord::Green)
                FGreen = component;
            else if (kind == TWord::Blue)
                FBlue = component;
            return;
        }

        // Only the state changes here. The document follows when more text arrives, or at \par for
        // paragraph formatting, so changes that no text uses cost nothing.
        TCharProps& ch = FState.Char;
        TParaProps& para = FState.Para;
        switch (kind) {
        case TWord::Font: ch.Font = std::max(parameter, 0); break;
        case TWord::Plain: ch = TCharProps{}; break;
        case TWord::Bold: ch.Bold = on; break;
        case TWord::Italic: ch.Italic = on; break;
        case TWord::Underline: ch.Underline = on; break;
        case TWord::UnderlineNone: ch.Underline = false; break;
        case TWord::Strike: ch.Strike = on; break;
        case TWord::Hidden: ch.Hidden = on; break;
        case TWord::Super: ch.Script = 1; break;
        case TWord::Sub: ch.Script = -1; break;
        case TWord::NoSuperSub: ch.Script = 0; break;
        case TWord::FontSize:
            // A missing, zero or negative size means the default of 12 points; \fs28 is 14 points.
            ch.HalfPoints = hasParameter && parameter > 0 ? std::min(parameter, MaxHalfPoints) : DefaultHalfPoints;
            break;
        case TWord::Foreground: ch.Colour = std::max(parameter, 0); break;
        case TWord::Background: ch.Background = std::max(parameter, 0); break;
        case TWord::Pard: para = TParaProps{}; break;
        case TWord::LeftIndent: para.Left = twips(0); break;
        case TWord::RightIndent: para.Right = twips(0); break;
        // Negative values are allowed, for a hanging indent.
        case TWord::FirstIndent: para.FirstLine = twips(-MaxTwips); break;
        case TWord::SpaceBefore: para.Before = twips(0); break;
        case TWord::SpaceAfter: para.After = twips(0); break;
        case TWord::AlignLeft: para.Align = Qt::AlignLeft; break;
        case TWord::AlignCentre: para.Align = Qt::AlignHCenter; break;
        case TWord::AlignRight: para.Align = Qt::AlignRight; break;
        case TWord::AlignJustify: para.Align = Qt::AlignJustify; break;
        case TWord::Par: EndParagraph(); break;
        // A line separator stays within the paragraph, so the line keeps its block formatting.
        case TWord::Line: AppendChar(0x2028); break;
        case TWord::Tab: AppendChar(u'\t'); break;
        case TWord::EmDash: AppendChar(0x2014); break;
        case TWord::EnDash: AppendChar(0x2013); break;
        case TWord::Bullet: AppendChar(0x2022); break;
        case TWord::LeftQuote: AppendChar(0x2018); break;
        case TWord::RightQuote: AppendChar(0x2019); break;
        case TWord::LeftDoubleQuote: AppendChar(0x201C); break;
        case TWord::RightDoubleQuote: AppendChar(0x201D); break;
        case TWord::EmSpace: AppendChar(0x2003); break;
        case TWord::EnSpace: AppendChar(0x2002); break;
        case TWord::QuarterEmSpace: AppendChar(0x2005); break;
        default: break; // words without meaning for the view
        }
    }

    // --- font and colour tables ---

    void ApplyFontTableWord(TWord kind, int parameter)
    {
        switch (kind) {
        case TWord::Font:
            // A new \f also closes an entry that had no semicolon. It must do so before the
            // entry's fields are cleared for the next font.
            CommitFontEntry();
            FEntryFont = std::max(parameter, 0);
            FEntry = TFontEntry{};
            FEntryName.clear();
            break;
        case TWord::Charset: FEntry.Charset = parameter; break;
        case TWord::FamilyRoman: FEntry.Hint = QFont::Serif; break;
        case TWord::FamilySwiss: FEntry.Hint = QFont::SansSerif; break;
        case TWord::FamilyModern: FEntry.Hint = QFont::TypeWriter; break;
        case TWord::FamilyScript: FEntry.Hint = QFont::Cursive; break;
        case TWord::FamilyDecor: FEntry.Hint = QFont::Decorative; break;
        default: break;
        }
    }

    void CommitFontEntry()
    {
        // Semicolons, the next \f and closing braces all call this; without an open entry there is
        // nothing to store.
        if (FEntryFont < 0)
            return;
        const int codePage = CodePageOfCharset(FEntry.Charset);
        // An entry with \fcharset204 has its name decoded as 1251, and one without a known
        // character set in the document's code page.
        FEntry.Family = Decode(FEntryName, codePage ? codePage : FDocumentCodePage).trimmed();
        // A number defined twice keeps the later entry.
        FFonts[FEntryFont] = FEntry;
        FEntryFont = -1;
        FEntryName.clear();
    }

    // A colour's index is its position in the list, so empty entries must be stored as well.
    // Missing components count as 0 if at least one was given.
    void CommitColour()
    {
        if (FRed < 0 && FGreen < 0 && FBlue < 0)
            FColours.emplace_back(); // an empty entry is the automatic colour
        else
            FColours.emplace_back(std::max(FRed, 0), std::max(FGreen, 0), std::max(FBlue, 0));
        FRed = FGreen = FBlue = -1;
    }

    // --- text ---

    void AppendBytes(QByteArrayView bytes)
    {
        if (Skipping())
            return;
        switch (FState.Destination) {
        case TDestination::Text:
            if (FState.Char.Hidden)
                return;
            // Must come before the append: it may flush the old run, and bytes added earlier would
            // be inserted with the old formatting and code page.
            PrepareRun();
            FRunBytes.append(bytes);
            return;
        case TDestination::FontTable:
            // A semicolon ends the entry; bytes that arrive while none is open, such as blanks
            // between entries, are dropped.
            for (const char b : bytes) {
                if (b == ';')
                    CommitFontEntry();
                else if (FEntryFont >= 0)
                    FEntryName.append(b);
            }
            return;
        case TDestination::ColourTable:
            for (const char b : bytes) {
                if (b == ';')
                    CommitColour();
            }
            return;
        case TDestination::Skip:
            return;
        }
    }

    void AppendChar(char16_t c)
    {
        if (Skipping() || FState.Destination != TDestination::Text || FState.Char.Hidden)
            return;
        PrepareRun();
        // Waiting bytes come before this character in the file, so they are decoded first;
        // otherwise text followed by a dash would come out with the dash in front.
        DecodeRunBytes();
        FRunText.append(QChar(c));
    }

    int CodePageOf(const TCharProps& props) const
    {
        // \plain and the initial state leave the font at -1, which stands for the \deff font.
        const auto font = FFonts.find(props.Font < 0 ? FDefaultFont : props.Font);
        const int codePage = font == FFonts.end() ? 0 : CodePageOfCharset(font->second.Charset);
        return codePage ? codePage : FDocumentCodePage;
    }

    // Starts a new run when the text to come is formatted differently.
    void PrepareRun()
    {
        const int codePage = CodePageOf(FState.Char);
        if (!(FState.Char == FRunProps) || codePage != FRunCodePage) {
            FlushRun();
            FRunProps = FState.Char;
            FRunCodePage = codePage;
        }
        // Taken over without starting a new run, because paragraph formatting is set on the whole
        // block.
        FRunPara = FState.Para;
    }

    void DecodeRunBytes()
    {
        if (!FRunBytes.isEmpty()) {
            FRunText += Decode(FRunBytes, FRunCodePage);
            FRunBytes.clear();
        }
    }

    QString Decode(const QByteArray& bytes, int codePage)
    {
        if (bytes.isEmpty())
            return {};
        QStringDecoder& decoder = DecoderFor(codePage);
        // A run may end in the middle of a multi-byte character. Without the reset its leftover
        // lead byte would join the first byte of the next run.
        decoder.resetState();
        return decoder.decode(bytes);
    }

    QStringDecoder& DecoderFor(int codePage)
    {
        auto found = FDecoders.find(codePage);
        if (found == FDecoders.end()) {
            QStringDecoder decoder(("windows-" + QByteArray::number(codePage)).constData());
            // Qt's decoder names follow two patterns, so windows-437 is tried first and then
            // cp437. If neither is known, Latin-1 is stored under that number and serves from then
            // on.
            if (!decoder.isValid())
                decoder = QStringDecoder(("cp" + QByteArray::number(codePage)).constData());
            if (!decoder.isValid()) {
                Problem(FPos, QStringLiteral("code page %1 is unknown; its bytes are read as Latin-1").arg(codePage));
                decoder = QStringDecoder(QStringDecoder::Latin1);
            }
            found = FDecoders.emplace(codePage, std::move(decoder)).first;
        }
        return found->second;
    }

    QTextCharFormat CharFormat(const TCharProps& props) const
    {
        QTextCharFormat format;
        const auto font = FFonts.find(props.Font < 0 ? FDefaultFont : props.Font);
        if (font != FFonts.end()) {
            if (!font->second.Family.isEmpty())
                format.setFontFamilies(QStringList{font->second.Family});
            // Helps Qt choose a similar font when the named family is not installed.
            format.setFontStyleHint(font->second.Hint);
        }
        format.setFontPointSize(props.HalfPoints / 2.0);
        format.setFontWeight(props.Bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(props.Italic);
        format.setFontUnderline(props.Underline);
        format.setFontStrikeOut(props.Strike);
        if (props.Script != 0)
            format.setVerticalAlignment(props.Script > 0 ? QTextCharFormat::AlignSuperScript
                                                         : QTextCharFormat::AlignSubScript);
        // An invalid colour is left unset, so the view's own text colour applies; the background
        // below works the same way.
        if (const QColor colour = TableColour(props.Colour); colour.isValid())
            format.setForeground(colour);
        if (const QColor colour = TableColour(props.Background); colour.isValid())
            format.setBackground(colour);
        return format;
    }

    QColor TableColour(int index) const
    {
        // Index 0 is automatic whatever the table's first entry holds, and an index past the table
        // is treated alike.
        return index > 0 && static_cast<size_t>(index) < FColours.size() ? FColours[static_cast<size_t>(index)] : QColor();
    }

    static QTextBlockFormat BlockFormat(const TParaProps& para)
    {
        QTextBlockFormat format;
        format.setLeftMargin(TwipsToPixels(para.Left));
        format.setRightMargin(TwipsToPixels(para.Right));
        format.setTextIndent(TwipsToPixels(para.FirstLine));
        format.setTopMargin(TwipsToPixels(para.Before));
        format.setBottomMargin(TwipsToPixels(para.After));
        format.setAlignment(para.Align);
        return format;
    }

    void FlushRun()
    {
        DecodeRunBytes();
        if (FRunText.isEmpty())
            return;
        // The run is emptied before the check below, so text made up entirely of dropped
        // characters does not linger into the next run.
        const QString text = CleanForInsertion(std::exchange(FRunText, QString()));
        if (text.isEmpty())
            return;
        const QTextCharFormat format = CharFormat(FRunProps);
        if (FBlockEnded) {
            // The block starts with default formatting because its own is not settled until its
            // \par, where EndParagraph sets it, or the end of the data, where Finish does.
            FCursor.insertBlock(QTextBlockFormat(), format);
            FBlockEnded = false;
        }
        FCursor.insertText(text, format);
        FBlockHasText = true;
    }

    // A paragraph takes the paragraph formatting in force at its \par; an
    // empty one takes its height from the character formatting there.
    void EndParagraph()
    {
        if (++FParagraphs > MaxRtfParagraphs) {
            Problem(FPos, QStringLiteral("more than %1 paragraphs; the rest is not read").arg(MaxRtfParagraphs));
            // Ends the main loop. Text already gathered is still inserted by Finish.
            FPos = FSize;
            return;
        }
        // Must come first: the waiting text belongs to the paragraph being ended, and inserting it
        // opens that paragraph's block and clears FBlockEnded.
        FlushRun();
        const QTextBlockFormat block = BlockFormat(FState.Para);
        // Still set after the flush, so nothing was inserted since the last \par and this
        // paragraph is empty. In a\par\par b, the second \par adds the empty second block, and b
        // later opens the third.
        if (FBlockEnded) {
            FCursor.insertBlock(block, CharFormat(FState.Char));
        } else {
            FCursor.setBlockFormat(block);
            // Reached when the document's very first paragraph is empty; its block already exists,
            // so it is formatted in place.
            if (!FBlockHasText)
                FCursor.setBlockCharFormat(CharFormat(FState.Char));
        }
        FBlockEnded = true;
        FBlockHasText = false;
    }

    void Finish()
    {
        FlushRun();
        // By now the root's closing brace has restored the initial state, so FState would give the
        // wrong formatting. In {\rtf1\qc Hi} the centring survives only in FRunPara.
        if (!FBlockEnded && FBlockHasText)
            FCursor.setBlockFormat(BlockFormat(FRunPara)); // the last paragraph lacks its \par
        if (FSkippedDepth > 0 || !FStack.empty())
            Problem(FSize, QStringLiteral("%1 groups are not closed").arg(FSkippedDepth + static_cast<int>(FStack.size())));
    }
};

// Qt's layout applies a paragraph's space before only after another
// paragraph, so the first one's would be lost; the document's top margin
// carries it instead.
void ShowSpaceBeforeTheFirstParagraph(QTextDocument& document)
{
    const qreal before = document.begin().blockFormat().topMargin();
    if (before <= 0)
        return;
    QTextFrame* root = document.rootFrame();
    QTextFrameFormat format = root->frameFormat();
    // Added to the margin already there, so the document keeps its usual edge.
    format.setTopMargin(format.topMargin() + before);
    root->setFrameFormat(format);
}

} // namespace

// Replaces whatever the document held. Undo is off while it works, and the caller's setting is put
// back on both ways out.
TRtfReadResult ReadRtf(const QByteArray& rtf, QTextDocument& into)
{
    const bool undo = into.isUndoRedoEnabled();
    into.setUndoRedoEnabled(false); // loading is not an edit the user could undo
    // Comes before the size check, so refused data leaves an empty document rather than the
    // previous text.
    into.clear();
    if (rtf.size() > MaxRtfBytes) {
        TRtfReadResult refused;
        refused.Problems << QStringLiteral("the RTF has %1 bytes, more than %2; it is not read").arg(rtf.size()).arg(MaxRtfBytes);
        into.setUndoRedoEnabled(undo);
        return refused;
    }
    TRtfReadResult result = TReader(rtf, into).Read();
    // Needs the finished document, since the first block gets its spacing only at its \par or in
    // Finish.
    ShowSpaceBeforeTheFirstParagraph(into);
    into.setUndoRedoEnabled(undo);
    return result;
}

// Shows the text from its beginning, with the cursor and view at the top. Problems go back to the
// caller and are not shown here.
TRtfReadResult LoadRtf(QTextEdit& edit, const QByteArray& rtf)
{
    TRtfReadResult result = ReadRtf(rtf, *edit.document());
    edit.moveCursor(QTextCursor::Start);
    edit.ensureCursorVisible();
    return result;
}

} // namespace platform
