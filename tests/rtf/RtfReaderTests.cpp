/*
 * Feeds RTF byte strings to ReadRtf and checks the QTextDocument it fills together with the
 * problem list it returns. The document is copied by Paragraphs into plain values, one entry per
 * text block with runs of equal character format, and the checks compare those copies. Inputs come
 * from the shipped help documents, from tables of short snippets with their expected text, and
 * from randomly damaged documents, where bounds are checked instead of exact text. Well-formed
 * input must give the expected result with an empty problem list, while malformed input must still
 * show what can be read and report at least one problem.
 */
#include "rtf/RtfCodePages.h"
#include "rtf/RtfReader.h"
#include "rtf/Windows1251.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace platform;

namespace {

const QColor DarkBlue(0, 0, 128);
const double IndentPixels = 284 / 15.0;  // 284 twips at 96 pixels per inch

QByteArray HelpDocument(const char* name)
{
    // Cleaned as text, so the path holds also where tests/data has no files yet.
    QFile file(QStringLiteral(PALTSEKHOD_SOURCE_DIR "/resources/help/") + QLatin1String(name));
    // A file that cannot be opened becomes an empty array, so a missing document shows up as
    // failed text or count checks in the tests that use it.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A stretch of a paragraph in one character format; neighbours in equal
// formats are joined, so the tests do not depend on how the text was inserted.
struct TRun {
    QString Text;
    QTextCharFormat Format;
};

struct TParagraph {
    QString Text;
    QTextBlockFormat Format;
    QTextCharFormat CharFormat;  // what an empty paragraph's height comes from
    std::vector<TRun> Runs;
};

// Everything is copied by value, so the result stays usable after the document is gone, as Read
// needs. A QTextDocument has at least one block even when empty, so callers may take the first or
// last element without checking.
std::vector<TParagraph> Paragraphs(const QTextDocument& document)
{
    std::vector<TParagraph> paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        TParagraph paragraph{block.text(), block.blockFormat(), block.charFormat(), {}};
        // An empty block has no fragments, so its Runs stay empty and only CharFormat tells its
        // font.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Only the previous run is compared, so order is kept: bold, normal, bold stays three
            // runs, while two adjacent bold fragments become one.
            if (!paragraph.Runs.empty() && paragraph.Runs.back().Format == fragment.charFormat())
                paragraph.Runs.back().Text += fragment.text();
            else
                paragraph.Runs.push_back({fragment.text(), fragment.charFormat()});
        }
        paragraphs.push_back(std::move(paragraph));
    }
    return paragraphs;
}

QStringList Texts(const std::vector<TParagraph>& paragraphs)
{
    QStringList texts;
    for (const TParagraph& paragraph : paragraphs)
        texts << paragraph.Text;
    return texts;
}

// Only the first family of the list counts. A format that names no family gives an empty string,
// so a comparison with a font name fails instead of reading past the list.
QString Family(const QTextCharFormat& format)
{
    return format.fontFamilies().toStringList().value(0);
}

// The paragraphs joined by line feeds; unlike toPlainText() this keeps
// no-break spaces and line separators as they are.
QString Read(const QByteArray& rtf, TRtfReadResult* result = nullptr)
{
    QTextDocument document;
    const TRtfReadResult read = ReadRtf(rtf, document);
    if (result)
        *result = read;
    // An empty document has one empty paragraph and so reads as an empty string. A line feed at
    // the end of the result means that the last paragraph is empty: texts a, b, c and an empty one
    // give "a\nb\nc\n".
    return Texts(Paragraphs(document)).join('\n');
}

// Every heading of the help documents looks alike, and so does every body paragraph.
void ExpectHeading(const TParagraph& paragraph)
{
    SCOPED_TRACE(paragraph.Text.toStdString());
    // The size is asserted before Runs[0] is touched. A failed ASSERT leaves only this helper, so
    // the calling test goes on with its next check.
    ASSERT_EQ(paragraph.Runs.size(), 1u);
    const QTextCharFormat& format = paragraph.Runs[0].Format;
    EXPECT_EQ(Family(format), "Arial");
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(format.fontPointSize(), 12.0);
    EXPECT_EQ(paragraph.Format.leftMargin(), 0.0);
}

// The count is a minimum and only the first run is examined, because a body may go on in another
// format, as the last paragraph of the reference does with its button name.
void ExpectBody(const TParagraph& paragraph, size_t runs = 1)
{
    SCOPED_TRACE(paragraph.Text.toStdString());
    ASSERT_GE(paragraph.Runs.size(), runs);
    const QTextCharFormat& format = paragraph.Runs[0].Format;
    EXPECT_EQ(Family(format), "Times New Roman");
    EXPECT_EQ(format.fontWeight(), QFont::Normal);
    EXPECT_DOUBLE_EQ(format.fontPointSize(), 12.0);
    // An explicit brush would fix the text colour, so the property must be absent, not merely
    // equal to black.
    EXPECT_FALSE(format.hasProperty(QTextFormat::ForegroundBrush)) << "body text keeps the view's colour";
    EXPECT_NEAR(paragraph.Format.leftMargin(), IndentPixels, 1e-9);
    EXPECT_EQ(paragraph.Format.textIndent(), 0.0);
}

void ExpectDarkBlueBoldCourier(const TRun& run)
{
    SCOPED_TRACE(run.Text.toStdString());
    EXPECT_EQ(Family(run.Format), "Courier New");
    EXPECT_EQ(run.Format.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(run.Format.fontPointSize(), 12.0);
    EXPECT_EQ(run.Format.foreground().color(), DarkBlue);
}

TEST(RtfHelpDocuments, ReferenceHasItsFourSectionsWordForWordWithEmptyLinesBetween)
{
    QTextDocument document;
    const TRtfReadResult result = ReadRtf(HelpDocument("reference.rtf"), document);
    EXPECT_TRUE(result.Clean()) << result.Problems.join('\n').toStdString();

    const QStringList expected = {
        "Назначение",
        "Программа предназначена для закрепления основ слепой десятипальцевой системы ввода текста.",
        "",
        "Задача",
        "Ученик должен набрать на клавиатуре слова, предлагаемые программой. В поле набора очередной "
        "символ выделяется подчеркиванием. При этом на шаблоне клавиатуры подсвечивается клавиша, "
        "соответствующая данному символу.",
        "",
        "Сложность",
        "От избранного уровня сложности зависит количество символов, подлежащих вводу.",
        "",
        "Пауза",
        "Перед началом каждого упражнения программа автоматически входит в режим паузы, который "
        "снимается нажатием любой клавиши. Приостановить работу программы можно в любой момент, "
        "нажав кнопку Пауза.",
    };
    // The whole list is compared, so a missing, extra or reordered paragraph fails as well as a
    // wrong word.
    EXPECT_EQ(Texts(Paragraphs(document)), expected);
}

TEST(RtfHelpDocuments, ReferenceHeadingsAreBoldArialAndBodiesIndentedTimesNewRoman)
{
    QTextDocument document;
    static_cast<void>(ReadRtf(HelpDocument("reference.rtf"), document));
    const std::vector<TParagraph> paragraphs = Paragraphs(document);
    // Four headings, four bodies and three gaps make 11 paragraphs; there is no gap after the last
    // section.
    ASSERT_EQ(paragraphs.size(), 11u);
    // Section s has its heading at 3s, its body at 3s + 1 and its gap at 3s + 2. For s = 3 these
    // are 9 and 10, and index 11 would lie past the end, hence the check before the gap is read.
    for (size_t section = 0; section < 4; ++section) {
        ExpectHeading(paragraphs[section * 3]);
        ExpectBody(paragraphs[section * 3 + 1]);
        if (section < 3) {
            const TParagraph& gap = paragraphs[section * 3 + 2];
            EXPECT_EQ(gap.Text, "");
            EXPECT_EQ(Family(gap.CharFormat), "Times New Roman") << "an empty line is as high as a line of body text";
            EXPECT_DOUBLE_EQ(gap.CharFormat.fontPointSize(), 12.0);
        }
    }
}

TEST(RtfHelpDocuments, ReferenceEndsWithTheButtonNameInDarkBlueBoldCourierNew)
{
    QTextDocument document;
    static_cast<void>(ReadRtf(HelpDocument("reference.rtf"), document));
    // Taken as a copy, because the vector returned by Paragraphs is destroyed at the end of this
    // statement and a reference into it would dangle.
    const TParagraph last = Paragraphs(document).back();
    ASSERT_EQ(last.Runs.size(), 3u);
    EXPECT_TRUE(last.Runs[0].Text.endsWith("нажав кнопку "));
    EXPECT_EQ(last.Runs[1].Text, "Пауза");
    ExpectDarkBlueBoldCourier(last.Runs[1]);
    EXPECT_EQ(last.Runs[2].Text, ".");
    EXPECT_EQ(Family(last.Runs[2].Format), "Times New Roman") << "the group around the word restores the body font";
    EXPECT_EQ(last.Runs[2].Format.fontWeight(), QFont::Normal);
}

TEST(RtfHelpDocuments, MethodicalNoteHasItsSpacedHeadingBodyBookListAndNotice)
{
    QTextDocument document;
    const TRtfReadResult result = ReadRtf(HelpDocument("methodical.rtf"), document);
    EXPECT_TRUE(result.Clean()) << result.Problems.join('\n').toStdString();
    const std::vector<TParagraph> paragraphs = Paragraphs(document);
    ASSERT_GE(paragraphs.size(), 7u);

    const TParagraph& heading = paragraphs[0];
    EXPECT_EQ(heading.Text, "О методических указаниях");
    ExpectHeading(heading);
    // A point is 1/72 inch, so at 96 pixels per inch 12 pt is 12 * 96 / 72 = 16 pixels, and 9 pt
    // is 12 pixels.
    EXPECT_DOUBLE_EQ(heading.Format.topMargin(), 16.0) << "12 pt before";
    EXPECT_DOUBLE_EQ(heading.Format.bottomMargin(), 12.0) << "9 pt after";
    // The layout needs a width before block rectangles mean anything, since the width decides
    // where lines wrap and so how tall each block is.
    document.setTextWidth(371);
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const QRectF headingBox = layout.blockBoundingRect(document.begin());
    EXPECT_DOUBLE_EQ(headingBox.top(), document.documentMargin() + 16.0) << "the space before shows at the top too";
    // The distance to the body is the heading's bottom margin alone, since the body has a top
    // margin of 0, which is checked below.
    EXPECT_DOUBLE_EQ(layout.blockBoundingRect(document.begin().next()).top(), headingBox.bottom() + 12.0);

    ExpectBody(paragraphs[1]);
    EXPECT_TRUE(paragraphs[1].Text.contains("книгах для учителя")) << paragraphs[1].Text.toStdString();
    EXPECT_EQ(paragraphs[1].Format.topMargin(), 0.0);

    // Then one book a paragraph, each after an empty line, and the notice last.
    const size_t noticeIndex = paragraphs.size() - 1;
    // Heading and first body take indices 0 and 1, and the rest comes in pairs of an empty line
    // and a text, so the last index must be odd. An even one would shift the pairs and make the
    // checks below misleading.
    ASSERT_EQ(noticeIndex % 2, 1u);
    // The bound leaves the last pair, the empty line and the notice, to the checks after the loop.
    // With the notice at index 7, i takes 2 and 4, covering paragraphs 2 to 5. Adding to i rather
    // than subtracting from the index keeps the unsigned arithmetic from wrapping.
    for (size_t i = 2; i + 2 < noticeIndex; i += 2) {
        EXPECT_EQ(paragraphs[i].Text, "") << "paragraph " << i;
        ExpectBody(paragraphs[i + 1]);
        EXPECT_TRUE(paragraphs[i + 1].Text.contains("Книга для учителя")
                    || paragraphs[i + 1].Text.contains("Методическое пособие"))
            << paragraphs[i + 1].Text.toStdString();
    }
    EXPECT_EQ(paragraphs[noticeIndex - 1].Text, "");
    const TParagraph& notice = paragraphs[noticeIndex];
    ASSERT_EQ(notice.Runs.size(), 1u);
    EXPECT_FALSE(notice.Text.isEmpty());
    ExpectDarkBlueBoldCourier(notice.Runs[0]);
}

TEST(RtfHelpDocuments, AreSevenBitRtfInCodePage1251WithRussianAsTheLanguage)
{
    for (const char* name : {"reference.rtf", "methodical.rtf"}) {
        const QByteArray rtf = HelpDocument(name);
        SCOPED_TRACE(name);
        EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl"));
        EXPECT_EQ(rtf.count("\\fcharset204"), 3);
        // The cast matters where char is signed: a byte such as 0xCF would be negative there and
        // pass as less than 0x80.
        EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    }
}

// --- code pages and Unicode ---

struct TTextCase {
    // Also becomes the suffix of the generated test's name, so it must be unique in its table and
    // made of letters and digits only.
    const char* Name;
    QByteArray Rtf;
    QString Text;
};

// GoogleTest finds this overload by argument type and prints the short name in failure messages,
// instead of a dump of the struct's bytes.
void PrintTo(const TTextCase& c, std::ostream* os)
{
    *os << c.Name;
}

class RtfTextTest : public testing::TestWithParam<TTextCase> {};

TEST_P(RtfTextTest, ReadsCleanlyAsTheExpectedText)
{
    TRtfReadResult result;
    EXPECT_EQ(Read(GetParam().Rtf, &result), GetParam().Text);
    EXPECT_TRUE(result.Clean()) << result.Problems.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Rtf, RtfTextTest,
    testing::Values(
        TTextCase{"HexEscapesInTheDocumentCodePage", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}",
                  "Привет"},
        TTextCase{"RawEightBitBytesInTheDocumentCodePage", "{\\rtf1\\ansi\\ansicpg1251 \xcf\xf0\xe8}", "При"},
        TTextCase{"FontCharsetOverridesTheDocumentCodePage",
                  "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 Arial;}{\\f1\\fcharset0 Arial;}{\\f2\\fcharset161 Arial;}}"
                  "\\f0\\'e0{\\f1\\'e9}{\\f2\\'e1}}",
                  "аéα"},
        TTextCase{"AnsiWithoutCodePageIsWindows1252", "{\\rtf1\\ansi \\'e9\\'80}", "é€"},
        TTextCase{"UnicodeSkipsOneFallbackByDefault", "{\\rtf1 \\u1055?\\u1088\\'3f!}", "Пр!"},
        TTextCase{"UnicodeSkipsAsManyFallbacksAsUcSays", "{\\rtf1\\uc2 \\u1055??x\\uc0 \\u1088 y}", "Пxрy"},
        TTextCase{"UcIsKeptPerGroup", "{\\rtf1 {\\uc2 \\u1055??}\\u1088?z}", "Прz"},
        TTextCase{"FallbackStopsAtAGroupBoundary", "{\\rtf1\\uc3 {\\u1055}ab}", "Пab"},
        TTextCase{"UnicodeOutOfRangeShowsItsFallback", "{\\rtf1 \\u70000?\\u-40000!}", "?!"},
        TTextCase{"NegativeUnicodeAndSurrogatePairs", "{\\rtf1 \\u-10179?\\u-8694?}",
                  QString::fromUtf8("\xf0\x9f\x98\x8a")},
        TTextCase{"EscapedSpecialCharacters", "{\\rtf1 a\\\\b\\{c\\}}", "a\\b{c}"},
        TTextCase{"ControlSymbols", "{\\rtf1 a\\~b\\-c\\_d}",
                  QString("a") + QChar(0xA0) + "b" + QChar(0xAD) + "c" + QChar(0x2011) + "d"},
        TTextCase{"TabAndLineBreak", "{\\rtf1 a\\tab b\\line c}", QString("a\tb") + QChar(0x2028) + "c"},
        TTextCase{"SpaceAfterAControlWordIsItsDelimiterAndLineBreaksAreNotText", "{\\rtf1 a\\b  b\r\nc\\b0\nd}",
                  "a bcd"},
        TTextCase{"IgnorableAndNonTextDestinationsAreSkipped",
                  "{\\rtf1{\\*\\unknown hidden {nested}}{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}"
                  "{\\*\\generator G;}a{\\pict\\bin3 }{x}b{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}",
                  "ablink"},
        TTextCase{"FontTableWithoutInnerGroups", "{\\rtf1{\\fonttbl\\f0 Arial;\\f1 Times;}\\f1 x}", "x"},
        TTextCase{"HiddenTextIsNotShown", "{\\rtf1 a{\\v secret}b}", "ab"},
        TTextCase{"ParagraphsSectionsAndRows", "{\\rtf1 a\\par b\\sect c\\row\\par}", "a\nb\nc\n"},
        TTextCase{"CharactersThatWouldBreakTheDocumentAreDropped", "{\\rtf1 a\\u0?b\\u-560?c\\u-4?d\\'00e\\u8233?f}",
                  QString("abcde") + QChar(0x2028) + "f"}),
    [](const testing::TestParamInfo<TTextCase>& info) { return std::string(info.param.Name); });

// --- formatting ---

TEST(RtfFormatting, TogglesPlainAndGroupsSetAndRestoreCharacterFormat)
{
    QTextDocument document;
    ASSERT_TRUE(ReadRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
                        "\\b\\i\\ul\\fs36 a\\b0\\i0\\ulnone b{\\f1\\cf1\\strike c}\\ul\\b\\plain d\\super e}",
                        document)
                    .Clean());
    const std::vector<TRun> runs = Paragraphs(document)[0].Runs;
    // Each letter from a to e has a format different from its neighbour's, so none are joined and
    // the run index matches the letter.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].Text, "a");
    EXPECT_EQ(runs[0].Format.fontWeight(), QFont::Bold);
    EXPECT_TRUE(runs[0].Format.fontItalic());
    EXPECT_TRUE(runs[0].Format.fontUnderline());
    // \fs counts half points, so \fs36 is 18 pt.
    EXPECT_DOUBLE_EQ(runs[0].Format.fontPointSize(), 18.0);
    EXPECT_EQ(Family(runs[0].Format), "Arial") << "the default font is font 0";

    EXPECT_EQ(runs[1].Text, "b");
    EXPECT_EQ(runs[1].Format.fontWeight(), QFont::Normal);
    EXPECT_FALSE(runs[1].Format.fontItalic());
    EXPECT_FALSE(runs[1].Format.fontUnderline());

    EXPECT_EQ(runs[2].Text, "c");
    EXPECT_EQ(Family(runs[2].Format), "Courier New");
    // The colour table starts with a bare semicolon, which makes entry 0 the automatic colour, so
    // \cf1 selects the red entry that follows it.
    EXPECT_EQ(runs[2].Format.foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(runs[2].Format.fontStrikeOut());

    EXPECT_EQ(runs[3].Text, "d") << "\\plain resets bold, underline and size";
    EXPECT_EQ(runs[3].Format.fontWeight(), QFont::Normal);
    EXPECT_FALSE(runs[3].Format.fontUnderline());
    EXPECT_DOUBLE_EQ(runs[3].Format.fontPointSize(), 12.0);
    EXPECT_FALSE(runs[3].Format.hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(runs[4].Format.verticalAlignment(), QTextCharFormat::AlignSuperScript);
}

TEST(RtfFormatting, ParagraphFormatInTwipsBecomesPixelsAndPardResetsIt)
{
    QTextDocument document;
    ASSERT_TRUE(ReadRtf("{\\rtf1\\li1440\\ri720\\fi-360\\sb240\\sa180\\qc a\\par\\qj b\\par\\pard\\qr c\\par"
                        "\\pard\\ql d\\par}",
                        document)
                    .Clean());
    const std::vector<TParagraph> paragraphs = Paragraphs(document);
    ASSERT_EQ(Texts(paragraphs), (QStringList{"a", "b", "c", "d"})) << "no empty paragraph after the last \\par";
    const QTextBlockFormat& a = paragraphs[0].Format;
    // Twips divided by 15 give pixels: 1440 is 96, 720 is 48, -360 is -24, 240 is 16 and 180 is
    // 12. The negative indent starts the first line to the left of the rest of the paragraph.
    EXPECT_DOUBLE_EQ(a.leftMargin(), 96.0);
    EXPECT_DOUBLE_EQ(a.rightMargin(), 48.0);
    EXPECT_DOUBLE_EQ(a.textIndent(), -24.0);
    EXPECT_DOUBLE_EQ(a.topMargin(), 16.0);
    EXPECT_DOUBLE_EQ(a.bottomMargin(), 12.0);
    // The mask drops the vertical alignment bits, so only the horizontal choice is compared.
    EXPECT_EQ(a.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(paragraphs[1].Format.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    EXPECT_DOUBLE_EQ(paragraphs[1].Format.leftMargin(), 96.0) << "kept until \\pard";
    EXPECT_EQ(paragraphs[2].Format.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(paragraphs[2].Format.leftMargin(), 0.0);
    EXPECT_EQ(paragraphs[3].Format.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST(RtfFormatting, TheLastParagraphWithoutParKeepsItsFormat)
{
    QTextDocument document;
    // The formatting words come after the only \par and no other follows, so the end of the input
    // has to apply them to the second paragraph.
    static_cast<void>(ReadRtf("{\\rtf1 a\\par\\qc\\li284 b}", document));
    const std::vector<TParagraph> paragraphs = Paragraphs(document);
    ASSERT_EQ(Texts(paragraphs), (QStringList{"a", "b"}));
    EXPECT_EQ(paragraphs[1].Format.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_NEAR(paragraphs[1].Format.leftMargin(), IndentPixels, 1e-9);
}

TEST(RtfFormatting, LoadingAViewReplacesItsContentAndShowsTheStartWithoutUndo)
{
    QTextEdit edit;
    edit.setPlainText("old text that must go");
    // With the cursor moved away from the start first, position 0 after loading shows that the
    // load put it there.
    edit.moveCursor(QTextCursor::End);
    const TRtfReadResult result = LoadRtf(edit, HelpDocument("reference.rtf"));
    EXPECT_TRUE(result.Clean());
    EXPECT_TRUE(edit.toPlainText().startsWith("Назначение\n"));
    EXPECT_FALSE(edit.toPlainText().contains("old text"));
    EXPECT_EQ(edit.textCursor().position(), 0);
    // An undo step would let the user bring back the replaced text.
    EXPECT_FALSE(edit.document()->isUndoAvailable());
}

// --- malformed input ---

struct TMalformedCase {
    const char* Name;
    QByteArray Rtf;
    QString Text;
};

void PrintTo(const TMalformedCase& c, std::ostream* os)
{
    *os << c.Name;
}

class RtfMalformedTest : public testing::TestWithParam<TMalformedCase> {};

// Both halves matter for each row: the readable text survives, and the damage is reported rather
// than silently accepted.
TEST_P(RtfMalformedTest, ShowsWhatItCanAndReportsAProblem)
{
    TRtfReadResult result;
    EXPECT_EQ(Read(GetParam().Rtf, &result), GetParam().Text);
    EXPECT_FALSE(result.Clean());
}

// The braces balance, so the text that follows is back at the level where the nesting began.
QByteArray Nested(int depth, const QByteArray& inside)
{
    return QByteArray(depth, '{') + inside + QByteArray(depth, '}');
}

// Damage costs as little text as possible. In \'zz the escape is dropped but both letters stay,
// giving "azzb", whereas a lone digit at the end of the input is lost with its escape. Binary data
// declared longer than the input takes all that is left, including the closing brace. After 300
// nested groups the "b" must still appear, so braces have to be counted even while their content
// is skipped.
INSTANTIATE_TEST_SUITE_P(
    Rtf, RtfMalformedTest,
    testing::Values(TMalformedCase{"Empty", "", ""}, TMalformedCase{"NotRtf", "plain text", "plain text"},
                    TMalformedCase{"UnclosedGroups", "{\\rtf1 abc{\\b def", "abcdef"},
                    TMalformedCase{"ExtraClosingBraceAndTextAfterTheEnd", "{\\rtf1 a}}b", "ab"},
                    TMalformedCase{"BackslashAtTheEnd", "{\\rtf1 a\\", "a"},
                    TMalformedCase{"HexEscapeAtTheEnd", "{\\rtf1 a\\'", "a"},
                    TMalformedCase{"HexEscapeWithOneDigitAtTheEnd", "{\\rtf1 a\\'4", "a"},
                    TMalformedCase{"HexEscapeWithoutHexDigits", "{\\rtf1 a\\'zzb}", "azzb"},
                    TMalformedCase{"HugeNumberIsCapped", "{\\rtf1\\fs99999999999999999999\\li-99999999999 a}", "a"},
                    TMalformedCase{"OverlongControlWord", "{\\rtf1 a\\bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb b}",
                                   "ab"},
                    TMalformedCase{"BinaryDataPastTheEnd", "{\\rtf1 a\\bin100 xy}", "a"},
                    TMalformedCase{"TooDeepGroupsAreSkippedWhole", "{\\rtf1 a" + Nested(300, "hidden") + "b}", "ab"},
                    TMalformedCase{"UnknownCodePageReadsAsLatin1", "{\\rtf1\\ansicpg99999 \\'e9}", "é"}),
    [](const testing::TestParamInfo<TMalformedCase>& info) { return std::string(info.param.Name); });

TEST(RtfMalformed, HugeNumbersAreClampedToSaneFormatting)
{
    QTextDocument document;
    static_cast<void>(ReadRtf("{\\rtf1\\fs99999999999\\li99999999\\fi-99999999\\uc99999999\\u1055 abc}", document));
    const QTextBlock block = document.begin();
    EXPECT_EQ(block.text(), "П") << "a huge \\uc still ends at the group";
    EXPECT_LE(block.begin().fragment().charFormat().fontPointSize(), 1638.0);
    // The bound is 22 inches at 96 pixels each, or 2112 pixels. The indent below is negative, so
    // it is checked against the same bound from the other side.
    EXPECT_LE(block.blockFormat().leftMargin(), 22 * 96.0);
    EXPECT_GE(block.blockFormat().textIndent(), -22 * 96.0);
}

TEST(RtfMalformed, ProblemsAreListedOnceEachUpToALimit)
{
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 1000; ++i)
        rtf += "\\'zz";
    TRtfReadResult result;
    Read(rtf + "}", &result);
    // A thousand bad escapes give 50 listed problems and one closing line saying that the rest are
    // left out.
    EXPECT_EQ(result.Problems.size(), 51);
    // Offsets are zero-based byte positions: the opening "{\rtf1 " takes bytes 0 to 6, so the
    // first bad escape starts at 7.
    EXPECT_TRUE(result.Problems.first().startsWith(QStringLiteral("смещение 7: ")));
    EXPECT_EQ(result.Problems.last(), QStringLiteral("остальные ошибки не перечислены"));
}

// A reader that recursed once per group could exhaust the stack on this input. The "b" lies inside
// groups beyond the depth limit, so only "a" is shown.
TEST(RtfMalformed, AMillionOpenBracesNeitherOverflowNorHang)
{
    TRtfReadResult result;
    EXPECT_EQ(Read("{\\rtf1 a" + QByteArray(1'000'000, '{') + "b", &result), "a");
    EXPECT_FALSE(result.Clean());
}

// Mutations of real documents: bytes flipped, RTF's special characters
// inserted, stretches cut out or repeated, the end cut off.
QByteArray Mutate(QByteArray data, std::mt19937& random)
{
    // An array of single characters rather than a string literal, so the zero byte is an ordinary
    // element and sizeof counts exactly the characters listed.
    static const char special[] = {'{', '}', '\\', '\'', ' ', '-', '0', '9', 'u', 'b', '*', ';', '\0', '\xff'};
    const int edits = 1 + static_cast<int>(random() % 8);
    // A cut can remove everything, and the next position would then be a remainder by zero, so the
    // loop stops once the data is empty. An empty input is returned unchanged.
    for (int e = 0; e < edits && !data.isEmpty(); ++e) {
        const auto at = static_cast<qsizetype>(random() % static_cast<unsigned>(data.size()));
        // One to 40 bytes, shortened so that the stretch ends inside the data.
        const auto length = std::min<qsizetype>(1 + random() % 40, data.size() - at);
        switch (random() % 5) {
        case 0: data[at] = static_cast<char>(random()); break;
        case 1: data.insert(at, special[random() % sizeof special]); break;
        case 2: data.remove(at, length); break;
        case 3: data.insert(at, data.mid(at, length)); break;
        case 4: data.truncate(at); break;
        }
    }
    return data;
}

TEST(RtfMalformed, MutatedDocumentsReadWithinBoundsAndLayOut)
{
    // The third seed packs many constructs into a few bytes, so a random edit is more likely to
    // hit one of them than in the long documents.
    const std::vector<QByteArray> seeds = {
        HelpDocument("reference.rtf"),
        HelpDocument("methodical.rtf"),
        "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
        "\\uc2\\u1055\\'3f\\'3f{\\*\\x y}{\\pict\\bin4 {}\\}\\b\\i\\ul\\cf1\\li100\\fi-50\\qc x\\line y\\tab z\\par}",
    };
    // With a fixed seed std::mt19937 gives the same sequence everywhere, and Mutate takes plain
    // remainders of it. The generator's state carries over from case to case, so case i can be
    // repeated only by running the ones before it.
    std::mt19937 random(20261215);
    for (int i = 0; i < 3000; ++i) {
        const QByteArray input = Mutate(seeds[static_cast<size_t>(i) % seeds.size()], random);
        QTextDocument document;
        const TRtfReadResult result = ReadRtf(input, document);
        ASSERT_LE(result.Problems.size(), 51) << i;
        // characterCount() includes the final paragraph's separator, which is the extra one: an
        // empty input gives 1 <= 0 + 1.
        ASSERT_LE(document.characterCount(), input.size() + 1) << "no input byte yields two characters, case " << i;
        document.setTextWidth(371);
        const QSizeF size = document.documentLayout()->documentSize();
        // Comparisons with NaN are false, so a size that is not a number fails as well as a
        // negative or absurdly large one.
        ASSERT_TRUE(size.width() >= 0 && size.height() >= 0 && size.height() < 1e7) << i;
    }
}

TEST(RtfFromUtf8, AFileSavedAsUtf8ReadsAsTheSameTextAsItsCodePageBytes)
{
    const QByteArray utf8 = QStringLiteral("{\\rtf1\\ansi\\ansicpg1251 Привет, мир — 中.\\par}").toUtf8();
    const std::optional<QByteArray> converted = RtfFromUtf8(utf8);
    // Both dereferences of converted below rely on this check, since an empty optional means that
    // no conversion was made.
    ASSERT_TRUE(converted);
    // Cyrillic and the dash have Windows-1251 bytes; the Chinese character
    // has none and goes as an escape.
    EXPECT_EQ(*converted, *ToWindows1251(u"{\\rtf1\\ansi\\ansicpg1251 Привет, мир — ") + "\\u20013?.\\par}");
    QTextDocument document;
    EXPECT_TRUE(ReadRtf(*converted, document).Clean());
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Привет, мир — 中."));

    // Bytes of the code page itself, and plain ASCII, are left to the reader.
    EXPECT_FALSE(RtfFromUtf8(*ToWindows1251(u"{\\rtf1\\ansi\\ansicpg1251 Привет\\par}")));
    // ASCII bytes are the same in UTF-8 and in Windows-1251, so there is nothing to convert.
    EXPECT_FALSE(RtfFromUtf8("{\\rtf1\\ansi Hello\\par}"));
}

}  // namespace

TEST(RtfMalformed, OversizedBodiesAndEndlessParagraphsStopAtNamedLimits)
{
    QTextDocument document;
    // The filler alone is 32 * 1024 * 1024 = 33554432 bytes, exactly the limit named in the
    // message; the 8 bytes around it take the input over.
    const QByteArray huge = "{\\rtf1 " + QByteArray(32 * 1024 * 1024, 'a') + "}";
    TRtfReadResult result = ReadRtf(huge, document);
    ASSERT_EQ(result.Problems.size(), 1);
    EXPECT_TRUE(result.Problems.first().contains(QStringLiteral("больше 33554432")))
        << result.Problems.first().toStdString();
    // Oversized input is refused as a whole, not cut at the limit, so none of its text appears.
    EXPECT_TRUE(document.isEmpty());

    QByteArray paragraphs = "{\\rtf1 ";
    // One paragraph mark more than the limit of 50000, so reading has to stop before "tail" is
    // reached.
    for (int i = 0; i < 50001; ++i)
        paragraphs += "p\\par ";
    result = ReadRtf(paragraphs + "tail}", document);
    EXPECT_TRUE(result.Problems.first().contains(QStringLiteral("больше 50000 абзацев")))
        << result.Problems.first().toStdString();
    EXPECT_EQ(document.blockCount(), 50001) << "the paragraphs up to the limit, and the one after the last mark";
    EXPECT_FALSE(document.toPlainText().contains("tail"));
}
