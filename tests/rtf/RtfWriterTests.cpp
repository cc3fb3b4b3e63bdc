/*
 * Checks the RTF writer by round trip: Markdown or plain text becomes RTF, ReadRtf loads that into
 * a QTextDocument, and the tests compare the paragraphs and run formats that come out. Shown does
 * the loading and fails the test if the reader reports problems, so the RTF's syntax is checked
 * along the way. Raw bytes are examined only where the encoding matters. The last two tests cover
 * RtfFromUtf8, which returns a Windows-1251 copy of UTF-8 input and nothing for other input.
 */
#include "rtf/RtfCodePages.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// One paragraph as the reader built it: its text and the formats of its runs.
struct TShown {
    QString Text;
    std::vector<std::pair<QString, QTextCharFormat>> Runs;

    // The format of the run that holds Piece.
    QTextCharFormat FormatOf(const QString& piece) const
    {
        // The first run that contains the piece wins, and the piece must lie inside a single run:
        // text that crosses from plain to bold is found in neither.
        for (const auto& [text, format] : Runs)
            if (text.contains(piece))
                return format;
        ADD_FAILURE() << "no run holds " << piece.toStdString() << " in " << Text.toStdString();
        return {};
    }
};

// What the reader shows of RTF, paragraph by paragraph, read cleanly.
std::vector<TShown> Shown(const QByteArray& rtf)
{
    QTextDocument document;
    const TRtfReadResult result = ReadRtf(rtf, document);
    // EXPECT is needed because the ASSERT macros return without a value and so compile only in
    // void functions; the paragraphs are collected even after a failed read.
    EXPECT_TRUE(result.Clean()) << result.Problems.join(QLatin1Char('\n')).toStdString() << "\n" << rtf.toStdString();
    std::vector<TShown> paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        TShown shown{block.text(), {}};
        for (auto it = block.begin(); !it.atEnd(); ++it)
            shown.Runs.emplace_back(it.fragment().text(), it.fragment().charFormat());
        paragraphs.push_back(shown);
    }
    // The end of the last paragraph leaves an empty block behind it.
    if (!paragraphs.empty() && paragraphs.back().Text.isEmpty())
        paragraphs.pop_back();
    return paragraphs;
}

// Whether every byte is ASCII or a letter of code page 1251.
bool AsciiOrCyrillic(const QByteArray& bytes)
{
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The letters А to я fill 0xC0 to 0xFF, while Ё and ё sit apart at 0xA8 and 0xB8. UTF-8
        // left in the output is mostly caught by its continuation bytes, 0x80 to 0xBF: Д is D0 94,
        // and 0x94 is refused.
        if (byte >= 0x80 && byte < 0xC0 && byte != 0xA8 && byte != 0xB8)
            return false;
    }
    return true;
}

TEST(RtfWriter, MarkdownComesBackAsTheHeadingsEmphasisListsAndLettersItMeant)
{
    const QByteArray markdown =
        "# Домашний ряд\n"
        "\n"
        "Пальцы лежат на **среднем** ряду, *не глядя* на клавиши → вперёд 🙂.\n"
        "\n"
        "## Левая рука\n"
        "\n"
        "- мизинец на Ф\n"
        "- безымянный на Ы\n"
        "\n"
        "1. первый шаг\n"
        "2. второй шаг\n"
        "\n"
        "Смотрите [справку](https://example.org/) и `код {\\}`.\n";
    const QByteArray rtf = MarkdownToRtf(markdown);
    EXPECT_TRUE(AsciiOrCyrillic(rtf)) << "Cyrillic in code page 1251, the rest as \\uN";
    EXPECT_TRUE(rtf.contains("\xC4\xEE\xEC")) << "Дом in code page 1251";
    // 8594 is 0x2192, the code of the arrow; the question mark is what a reader without Unicode
    // support shows instead.
    EXPECT_TRUE(rtf.contains("\\u8594?")) << "→ has no byte in the code page";
    const std::vector<TShown> shown = Shown(rtf);
    // Two headings, two text paragraphs, two bullets and two numbered items; the check is fatal
    // because the lines below index up to shown[7].
    ASSERT_EQ(shown.size(), 8u);

    EXPECT_EQ(shown[0].Text, QStringLiteral("Домашний ряд"));
    const QTextCharFormat heading = shown[0].FormatOf(QStringLiteral("Домашний"));
    EXPECT_GE(heading.fontWeight(), QFont::Bold);
    EXPECT_EQ(heading.fontPointSize(), 18);

    EXPECT_EQ(
        shown[1].Text,
        QStringLiteral(
            "Пальцы лежат на среднем ряду, не глядя на клавиши → вперёд 🙂."));
    const QTextCharFormat plain = shown[1].FormatOf(QStringLiteral("Пальцы"));
    EXPECT_EQ(plain.fontWeight(), QFont::Normal);
    EXPECT_FALSE(plain.fontItalic());
    EXPECT_EQ(plain.fontPointSize(), 12);
    EXPECT_EQ(plain.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")}) << "a proportional font";
    EXPECT_GE(shown[1].FormatOf(QStringLiteral("среднем")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(shown[1].FormatOf(QStringLiteral("не глядя")).fontItalic());

    EXPECT_EQ(shown[2].Text, QStringLiteral("Левая рука"));
    EXPECT_GT(shown[2].FormatOf(QStringLiteral("Левая")).fontPointSize(), 12);
    EXPECT_LT(shown[2].FormatOf(QStringLiteral("Левая")).fontPointSize(), 18);

    EXPECT_EQ(shown[3].Text, QStringLiteral("• мизинец на Ф"));
    EXPECT_EQ(shown[4].Text, QStringLiteral("• безымянный на Ы"));
    EXPECT_EQ(shown[5].Text, QStringLiteral("1. первый шаг"));
    EXPECT_EQ(shown[6].Text, QStringLiteral("2. второй шаг"));
    // Braces and the backslash are RTF syntax, so they survive only if the writer escapes them; a
    // bare brace would open a group.
    EXPECT_EQ(shown[7].Text, QStringLiteral("Смотрите справку и код {\\}."));
    EXPECT_FALSE(shown[7].FormatOf(QStringLiteral("справку")).fontUnderline()) << "a link is its text";
    EXPECT_EQ(shown[7].FormatOf(QStringLiteral("код")).fontFamilies().toStringList(),
              QStringList{QStringLiteral("Courier New")});
}

TEST(RtfWriter, TheSecondNumberedItemKeepsItsNumber)
{
    const std::vector<TShown> shown = Shown(MarkdownToRtf("1. один\n2. два\n3. три\n"));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].Text, QStringLiteral("2. два"));
    EXPECT_EQ(shown[2].Text, QStringLiteral("3. три"));
}

// A list split by a paragraph reads on where it stopped, in either delimiter;
// a nested list and a bullet list between them keep their own count.
TEST(RtfWriter, ANumberedListKeepsItsFirstNumber)
{
    // The paragraph ends the first list, so "3." opens a second one that starts at 3. Three spaces
    // put "7." under the text of item 3 as a nested list, after which "4." resumes the outer
    // count. The bullet ends that list, and "10)" opens another at 10.
    const std::vector<TShown> shown = Shown(MarkdownToRtf("1. один\n"
                                                          "2. два\n"
                                                          "\n"
                                                          "Абзац.\n"
                                                          "\n"
                                                          "3. три\n"
                                                          "\n"
                                                          "   7. вложенный\n"
                                                          "4. четыре\n"
                                                          "\n"
                                                          "- пункт\n"
                                                          "\n"
                                                          "10) десять\n"
                                                          "11) одиннадцать\n"));
    std::vector<QString> texts;
    for (const TShown& paragraph : shown)
        texts.push_back(paragraph.Text);
    EXPECT_EQ(texts, (std::vector<QString>{
                         QStringLiteral("1. один"), QStringLiteral("2. два"), QStringLiteral("Абзац."),
                         QStringLiteral("3. три"), QStringLiteral("7. вложенный"), QStringLiteral("4. четыре"),
                         QStringLiteral("• пункт"), QStringLiteral("10) десять"), QStringLiteral("11) одиннадцать")}));
}

TEST(RtfWriter, PlainTextIsParagraphsBetweenBlankLinesWithItsLineBreaks)
{
    const QByteArray text = "\xEF\xBB\xBF"
                            "Первая строка\r\nвторая строка\r\n\r\n\r\n  Абзац {два} \\ ≠\n";
    const QByteArray rtf = PlainTextToRtf(text);
    EXPECT_TRUE(AsciiOrCyrillic(rtf));
    const std::vector<TShown> shown = Shown(rtf);
    // The two blank lines in a row make one break, with no empty paragraph between.
    ASSERT_EQ(shown.size(), 2u);
    // A single line end stays inside the paragraph as U+2028, which is how QTextDocument holds a
    // line break within a block.
    EXPECT_EQ(shown[0].Text,
              QStringLiteral("Первая строка") + QChar(QChar::LineSeparator) + QStringLiteral("вторая строка"));
    EXPECT_EQ(shown[1].Text, QStringLiteral("Абзац {два} \\ ≠"));
    EXPECT_EQ(shown[1].FormatOf(QStringLiteral("Абзац")).fontFamilies().toStringList(),
              QStringList{QStringLiteral("Arial")});
}

TEST(RtfWriter, AnEmptyFileIsAnEmptyBodyTheReaderTakes)
{
    // Shown drops the one empty block that even an empty QTextDocument has, so no paragraphs
    // remain; a read with problems would still fail.
    for (const QByteArray& empty : {MarkdownToRtf(""), PlainTextToRtf("\n\n")})
        EXPECT_TRUE(Shown(empty).empty()) << empty.toStdString();
}

TEST(Utf8Rtf, IsRecognisedOnlyWhenItsBytesPastAsciiAreUtf8)
{
    struct TCase {
        const char* Name;
        QByteArray Rtf;
        bool Utf8;
    };
    // One bad sequence rules UTF-8 out. In the third case D0 B0 is a valid pair, but the last D0
    // needs a continuation byte and meets the closing brace. An escape such as \'e0 is itself
    // ASCII, so the first case shows no sign of UTF-8, whereas a byte order mark decides for it
    // even with only ASCII behind.
    const TCase cases[] = {
        {"ASCII alone", "{\\rtf1 abc\\'e0}", false},
        {"Windows-1251 letters", "{\\rtf1\\ansicpg1251 \xCF\xF0\xE8\xE2\xE5\xF2}", false},
        {"Windows-1251 capital and small", "{\\rtf1 \xD0\xB0\xD0}", false},
        {"UTF-8 letters", "{\\rtf1\\ansicpg1251 Привет}", true},
        {"a byte order mark", "\xEF\xBB\xBF{\\rtf1 abc}", true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(RtfFromUtf8(c.Rtf).has_value(), c.Utf8) << c.Name;
}

TEST(Utf8Rtf, IsConvertedToTheSameTextInWindows1251)
{
    // RTF swallows one space after a control word. Of the two spaces after \b0 the first ends the
    // word and the second is text, which gives the space before the arrow in the expected result.
    const QByteArray utf8 = "\xEF\xBB\xBF{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 "
                            "Привет, \\b ёж\\b0  → ∞\\par\n}";
    const QByteArray converted = RtfFromUtf8(utf8).value_or(QByteArray());
    EXPECT_TRUE(converted.startsWith("{\\rtf1")) << "no byte order mark";
    EXPECT_TRUE(converted.contains("\xCF\xF0\xE8\xE2\xE5\xF2")) << "Привет in Windows-1251";
    EXPECT_TRUE(converted.contains("\\u8594?")) << "→ has no byte in the code page";
    const std::vector<TShown> shown = Shown(converted);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, QStringLiteral("Привет, ёж → ∞"));
    EXPECT_GE(shown[0].FormatOf(QStringLiteral("ёж")).fontWeight(), QFont::Bold);

    const QByteArray windows = "{\\rtf1\\ansicpg1251 \xCF\xF0\xE8}";
    EXPECT_FALSE(RtfFromUtf8(windows)) << "Windows-1251 is read as it is";
}

}  // namespace
