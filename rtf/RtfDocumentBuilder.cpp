/*
 * Builds a QTextDocument from RTF tokens, which the caller passes to Take in file order before
 * calling Finish once. FState holds the destination and formatting of the current group; OpenGroup
 * saves it and CloseGroup brings it back. Text gathers in a run of equal formatting, which
 * FlushRun inserts at the cursor when the formatting changes or a paragraph ends. Font and colour
 * entries are collected from their tables and committed at semicolons, and runs then look them up
 * by number. Words only alter FState, so a change costs nothing until text follows it.
 */
#include "rtf/RtfDocumentBuilder.h"

#include "rtf/RtfCodePages.h"
#include "rtf/RtfControlWords.h"
#include "rtf/RtfReader.h"

#include <QBrush>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Limits that keep malformed input from costing more than it is worth.
constexpr int MaxDepth = 128;  // groups nested deeper are skipped whole
constexpr int MaxFallbackCharacters = 16;
// At 1440 twips to the inch, 22 inches make 31680.
constexpr int MaxTwips = 31680;  // 22 inches, wider than any page
// Half-points, so 1638 points.
constexpr int MaxHalfPoints = 3276;
// An outline beyond this is far past any document of a course; the builder
// stops there instead of building a huge document.
constexpr int MaxRtfParagraphs = 50000;

// Characters that would break the document's own structure (paragraph and
// frame markers, object placeholders) or mean nothing on screen.
QString CleanForInsertion(QString text)
{
    // Compacts the string in place: out never passes i, so no character is overwritten before it
    // is read.
    qsizetype out = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        // A newline or paragraph separator would make the cursor start a new block behind the back
        // of FBlockEnded and FBlockHasText; a line separator breaks the line within the block.
        if (c == u'\n' || c == 0x2029)
            c = 0x2028;
        else if ((c < 0x20 && c != u'\t') || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC)
            continue;
        text[out++] = QChar(c);
    }
    text.truncate(out);
    return text;
}

}  // namespace

TRtfDocumentBuilder::TRtfDocumentBuilder(QTextDocument& into, TRtfProblems& problems)
    : FCursor(&into)
    , FProblems(problems)
{
    // Groups all insertions into one edit, so the document is not laid out anew after each; Finish
    // must be called to close it.
    FCursor.beginEditBlock();
}

void TRtfDocumentBuilder::Take(const TRtfToken& token)
{
    FOffset = token.End;
    switch (token.Kind) {
    case TRtfTokenKind::GroupOpen:
        FFallbackLeft = 0;
        OpenGroup(token.Start);
        return;
    case TRtfTokenKind::GroupClose:
        FFallbackLeft = 0;
        CloseGroup();
        return;
    case TRtfTokenKind::Text: TakeText(token.Text); return;
    case TRtfTokenKind::ControlWord:
        if (FFallbackLeft > 0) {
            --FFallbackLeft;  // a control word stands for one fallback character
            return;
        }
        if (!Skipping())
            ApplyWord(LookUp(token.Word), token.HasParameter, token.Parameter);
        return;
    case TRtfTokenKind::ControlSymbol:
        if (FFallbackLeft > 0) {
            --FFallbackLeft;
            return;
        }
        TakeControlSymbol(token.Symbol);
        return;
    case TRtfTokenKind::HexByte:
        if (FFallbackLeft > 0) {
            --FFallbackLeft;
            return;
        }
        if (token.Byte >= 0) {
            const char b = static_cast<char>(token.Byte);
            AppendBytes(QByteArrayView(&b, 1));
        }
        return;
    }
}

void TRtfDocumentBuilder::Finish(qsizetype end)
{
    FOffset = end;
    FlushRun();
    // Uses the paragraph formatting remembered with the last text, because the closing braces have
    // by now restored FState to the outer group's.
    if (!FBlockEnded && FBlockHasText)
        FCursor.setBlockFormat(BlockFormat(FRunPara));  // the last paragraph lacks its \par
    FCursor.endEditBlock();
}

// The first 128 nested groups are saved. The 129th is reported and sets FSkippedDepth to 1; groups
// inside it only raise the count, so the matching brace is found without saving any state.
void TRtfDocumentBuilder::OpenGroup(qsizetype offset)
{
    if (FSkippedDepth > 0 || FStack.size() >= MaxDepth) {
        if (FSkippedDepth == 0)
            FProblems.Report(offset, QStringLiteral("группы глубже %1 уровней пропущены").arg(MaxDepth));
        ++FSkippedDepth;
        return;
    }
    // FState itself stays as it is, so the group inherits the formatting, destination and fallback
    // count around it.
    FStack.push_back(FState);
}

// A } without its { was the tokenizer's to report; it changes nothing here.
void TRtfDocumentBuilder::CloseGroup()
{
    if (FSkippedDepth > 0) {
        --FSkippedDepth;
        return;
    }
    if (FStack.empty())
        return;
    // Keeps a last entry that lacks its semicolon. Where the semicolon did come, FEntryFont is
    // already -1 and the call does nothing.
    if (FState.Destination == TDestination::FontTable)
        CommitFontEntry();
    // Only a colour with some component set is added here; after a final semicolon all three are
    // -1, and a commit would append an automatic colour the table does not have.
    if (FState.Destination == TDestination::ColourTable && (FRed >= 0 || FGreen >= 0 || FBlue >= 0))
        CommitColour();
    // No flush is needed here: PrepareRun compares the restored formatting with the run's when the
    // next text comes.
    FState = FStack.back();
    FStack.pop_back();
}

// Fallback characters are counted in bytes and may end inside a token: with one left, "?abc" adds
// "abc".
void TRtfDocumentBuilder::TakeText(QByteArrayView text)
{
    const qsizetype skipped = std::min<qsizetype>(FFallbackLeft, text.size());
    FFallbackLeft -= static_cast<int>(skipped);
    if (skipped < text.size())
        AppendBytes(text.sliced(skipped));
}

void TRtfDocumentBuilder::TakeControlSymbol(char symbol)
{
    switch (symbol) {
    case '\\':
    case '{':
    case '}': AppendBytes(QByteArrayView(&symbol, 1)); break;
    case '~': AppendChar(0x00A0); break;
    case '-': AppendChar(0x00AD); break;
    case '_': AppendChar(0x2011); break;
    case '\t': AppendChar(u'\t'); break;
    case '*':
        // In a group skipped for its depth FState still belongs to the group outside, and changing
        // it would hide the rest of that one.
        if (FSkippedDepth == 0)
            FState.Destination = TDestination::Skip;  // no ignorable destination is shown
        break;
    // A backslash before a line end means the same as \par.
    case '\r':
    case '\n':
        if (!Skipping() && FState.Destination == TDestination::Text)
            EndParagraph();
        break;
    default: break;  // index and formula marks have nothing to show
    }
}

void TRtfDocumentBuilder::ApplyWord(TWord kind, bool hasParameter, int parameter)
{
    // A switch word without a parameter turns its property on: \b and \b1 set bold, \b0 clears it.
    const bool on = !hasParameter || parameter != 0;
    auto twips = [&](int low) { return std::clamp(parameter, low, MaxTwips); };
    // The words of this first switch act in whatever destination the word arrives; the rest are
    // sorted by destination below.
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
    case TWord::UnicodeFallback: FState.FallbackCharacters = std::clamp(parameter, 0, MaxFallbackCharacters); return;
    case TWord::Unicode:
        // Values above 32767 come as negative numbers; anything outside
        // 16 bits is no character, and its fallback text shows instead.
        if (hasParameter && parameter >= -32768 && parameter <= 65535) {
            AppendChar(static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter));
            FFallbackLeft = FState.FallbackCharacters;
        }
        return;
    case TWord::FontTable:
        FState.Destination = TDestination::FontTable;
        // -1 means no entry is open; name bytes before the first \f are then dropped.
        FEntryFont = -1;
        return;
    case TWord::ColourTable: FState.Destination = TDestination::ColourTable; return;
    case TWord::SkippedDestination: FState.Destination = TDestination::Skip; return;
    default: break;
    }

    // Must come before the formatting switch: inside the font table \f opens an entry and does not
    // choose the font of text.
    if (FState.Destination == TDestination::FontTable) {
        ApplyFontTableWord(kind, parameter);
        return;
    }
    if (FState.Destination == TDestination::ColourTable) {
        const int component = std::clamp(parameter, 0, 255);
        if (kind == TWord::Red)
            FRed = component;
        else if (kind == TWord::Green)
            FGreen = component;
        else if (kind == TWord::Blue)
            FBlue = component;
        return;
    }

    TCharProps& ch = FState.Char;
    TParaProps& para = FState.Para;
    switch (kind) {
    case TWord::Font: ch.Font = std::max(parameter, 0); break;
    // Drops every character property at once, hidden text and raised or lowered script included;
    // paragraph formatting stays.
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
        // The parameter is in half-points, so \fs24 is 12 points. A missing, zero or negative size
        // gives the default.
        ch.HalfPoints = hasParameter && parameter > 0 ? std::min(parameter, MaxHalfPoints) : DefaultHalfPoints;
        break;
    case TWord::Foreground: ch.Colour = std::max(parameter, 0); break;
    case TWord::Background: ch.Background = std::max(parameter, 0); break;
    case TWord::Pard: para = TParaProps{}; break;
    case TWord::LeftIndent: para.Left = twips(0); break;
    case TWord::RightIndent: para.Right = twips(0); break;
    // May be negative, for a hanging indent, where the other measures stop at 0.
    case TWord::FirstIndent: para.FirstLine = twips(-MaxTwips); break;
    case TWord::SpaceBefore: para.Before = twips(0); break;
    case TWord::SpaceAfter: para.After = twips(0); break;
    case TWord::AlignLeft: para.Align = Qt::AlignLeft; break;
    case TWord::AlignCentre: para.Align = Qt::AlignHCenter; break;
    case TWord::AlignRight: para.Align = Qt::AlignRight; break;
    case TWord::AlignJustify: para.Align = Qt::AlignJustify; break;
    case TWord::Par: EndParagraph(); break;
    // Stays in the same block, so the paragraph formatting goes on across the break.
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
    default: break;  // words without meaning for the view
    }
}

void TRtfDocumentBuilder::ApplyFontTableWord(TWord kind, int parameter)
{
    switch (kind) {
    case TWord::Font:
        // The entry before may have lacked its semicolon; it must be stored before its fields are
        // reset.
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

// The name is decoded only now, when the entry's charset is known and all its bytes are there:
// with charset 204 they are read as 1251. A font number met again replaces the earlier entry.
void TRtfDocumentBuilder::CommitFontEntry()
{
    if (FEntryFont < 0)
        return;
    const int codePage = CodePageOfCharset(FEntry.Charset);
    FEntry.Family = Decode(FEntryName, codePage ? codePage : FDocumentCodePage).trimmed();
    FFonts[FEntryFont] = FEntry;
    FEntryFont = -1;
    FEntryName.clear();
}

// Components left out count as 0 once one is given, so \red255; is pure red. The lone semicolon
// that usually opens a table becomes entry 0, an invalid QColor, which keeps the numbers of the
// later colours right.
void TRtfDocumentBuilder::CommitColour()
{
    if (FRed < 0 && FGreen < 0 && FBlue < 0)
        FColours.emplace_back();  // an empty entry is the automatic colour
    else
        FColours.emplace_back(std::max(FRed, 0), std::max(FGreen, 0), std::max(FBlue, 0));
    FRed = FGreen = FBlue = -1;
}

// What bytes mean depends on the destination: text joins the run, while in the two tables a
// semicolon ends an entry. Other bytes of the colour table are ignored.
void TRtfDocumentBuilder::AppendBytes(QByteArrayView bytes)
{
    if (Skipping())
        return;
    switch (FState.Destination) {
    case TDestination::Text:
        if (FState.Char.Hidden)
            return;
        PrepareRun();
        FRunBytes.append(bytes);
        return;
    case TDestination::FontTable:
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
    case TDestination::Skip: return;
    }
}

void TRtfDocumentBuilder::AppendChar(char16_t c)
{
    if (Skipping() || FState.Destination != TDestination::Text || FState.Char.Hidden)
        return;
    PrepareRun();
    // Bytes still waiting came before this character and must enter FRunText first, or the two
    // would change places.
    DecodeRunBytes();
    FRunText.append(QChar(c));
}

// Starts a new run when the text to come is formatted differently.
void TRtfDocumentBuilder::PrepareRun()
{
    // The code page is compared apart from the properties, since the same font number can mean
    // another code page after a change to the font table or the document's code page.
    const int codePage = CodePageOf(FState.Char);
    if (!(FState.Char == FRunProps) || codePage != FRunCodePage) {
        // Must run while FRunProps and FRunCodePage still describe the gathered text.
        FlushRun();
        FRunProps = FState.Char;
        FRunCodePage = codePage;
    }
    // Refreshed with every piece of text, even when the run goes on, as Finish needs the latest.
    FRunPara = FState.Para;
}

QTextCharFormat TRtfDocumentBuilder::CharFormat(const TCharProps& props) const
{
    QTextCharFormat format;
    const auto font = FFonts.find(props.Font < 0 ? FDefaultFont : props.Font);
    // A font absent from the table sets neither family nor hint, leaving both to the document's
    // default.
    if (font != FFonts.end()) {
        if (!font->second.Family.isEmpty())
            format.setFontFamilies(QStringList{font->second.Family});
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
    // Colour 0 or an unknown number gives an invalid colour, and the property stays unset so that
    // the default shows.
    if (const QColor colour = TableColour(props.Colour); colour.isValid())
        format.setForeground(colour);
    if (const QColor colour = TableColour(props.Background); colour.isValid())
        format.setBackground(colour);
    return format;
}

// Entry 0 counts as automatic whatever the table holds there; with three entries only 1 and 2 give
// a colour.
QColor TRtfDocumentBuilder::TableColour(int index) const
{
    return index > 0 && static_cast<size_t>(index) < FColours.size() ? FColours[static_cast<size_t>(index)] : QColor();
}

QTextBlockFormat TRtfDocumentBuilder::BlockFormat(const TParaProps& para)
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

void TRtfDocumentBuilder::FlushRun()
{
    DecodeRunBytes();
    if (FRunText.isEmpty())
        return;
    // Empties the run before the test below, so that text made up wholly of dropped characters
    // does not linger into the next run.
    const QString text = CleanForInsertion(std::exchange(FRunText, QString()));
    if (text.isEmpty())
        return;
    const QTextCharFormat format = CharFormat(FRunProps);
    if (FBlockEnded) {
        // The new block is opened only when text arrives, so a \par at the end of the file leaves
        // no empty paragraph after it. Its own formatting is set later, at its \par or in Finish.
        FCursor.insertBlock(QTextBlockFormat(), format);
        FBlockEnded = false;
    }
    FCursor.insertText(text, format);
    FBlockHasText = true;
}

// A paragraph takes the paragraph formatting in force at its \par; an
// empty one takes its height from the character formatting there.
void TRtfDocumentBuilder::EndParagraph()
{
    // Paragraph 50000 is still taken; the next \par is reported and sets FStopped.
    if (++FParagraphs > MaxRtfParagraphs) {
        FProblems.Report(FOffset, QStringLiteral("больше %1 абзацев; остальные не прочитаны").arg(MaxRtfParagraphs));
        FStopped = true;
        return;
    }
    // Comes first because it may open the very block that the formatting below is meant for.
    FlushRun();
    const QTextBlockFormat block = BlockFormat(FState.Para);
    // Still set after the flush means no text came since the last \par, so this paragraph is empty
    // and needs a block of its own: in "a\par\par b\par" the second \par inserts one between "a"
    // and "b".
    if (FBlockEnded) {
        FCursor.insertBlock(block, CharFormat(FState.Char));
    } else {
        FCursor.setBlockFormat(block);
        // No text and no paragraph ended before: this is the document's initial block, which is
        // kept as the empty first paragraph.
        if (!FBlockHasText)
            FCursor.setBlockCharFormat(CharFormat(FState.Char));
    }
    FBlockEnded = true;
    FBlockHasText = false;
}

}  // namespace platform
