/*
 * These tests pin down the conversion between the binary object stream, which opens with TPF0, and
 * its text form, first through the library functions and then through the command line tool. Two
 * hand-built streams, DocsBinary and EveryKindBinary, supply most of the valid input; other cases
 * write small texts or streams in place. Text goes through ToBinary or ObjectTextToBinary, streams
 * through ObjectBinaryToText, and results are compared byte for byte, while failures are judged by
 * exception type, line or offset. The tool tests write inputs into the fixture's folder, run the
 * program and check exit code, output and errors.
 */
#include "common/FormsToolTest.h"
#include "forms/FormStream.h"
#include "forms/FormTextFormatter.h"
#include "forms/FormTextParser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QStringDecoder>

#include <vector>

#include "common/Bytes.h"

using namespace platform;

namespace {

using testing_bytes::Bytes;
using testing_bytes::Counted;

// The view over bytes selects the overload that reads UTF-8, not the one that reads UTF-16
// characters. Its length comes from the terminating null, so a text passed here cannot hold a null
// byte. An EParserError passes through to the caller, which the error tests rely on.
QByteArray ToBinary(const char* utf8)
{
    return ObjectTextToBinary(QByteArrayView(utf8));
}

// A document set as the help dialog keeps it, hand-checked both ways.
const char DocsText[] = "object Docs1: TDocs\n"
                        "  List = <\n"
                        "    item\n"
                        "      MacroBack = <>\n"
                        "      RTF =\n"
                        "        'a'#13#10 +\n"
                        "        'b''c'\n"
                        "    end>\n"
                        "  Selected = 0\n"
                        "end\n";

// The class name comes before the object name, the reverse of the text. 0x0E opens a collection,
// 0x01 an item, 0x06 a string with a one-byte length, and 0x02 a one-byte integer. The string
// 'a'#13#10 + 'b''c' counts six bytes, since the doubled quote stands for one. The zero pair after
// it closes the item and then the collection; the last pair closes the root's properties and then
// its children.
QByteArray DocsBinary()
{
    // Adjacent pieces must stay in stream order, because offsets elsewhere are counted from this
    // layout: the cut stream in the tool test expects offset 23, which is where the MacroBack name
    // begins.
    return QByteArray("TPF0") + Counted("TDocs") + Counted("Docs1") + Counted("List") + Bytes({0x0E, 0x01})
           + Counted("MacroBack") + Bytes({0x0E, 0x00}) + Counted("RTF")
           + Bytes({0x06, 0x06, 'a', 0x0D, 0x0A, 'b', '\'', 'c'}) + Bytes({0x00, 0x00}) + Counted("Selected")
           + Bytes({0x02, 0x00}) + Bytes({0x00, 0x00});
}

// Every value kind, nested objects, an unnamed one, an item position and a
// long string holding every byte value.
QByteArray EveryKindBinary()
{
    // Doubling the 256 values gives 512 bytes, more than a one-byte length can count, so the
    // string needs the long kind.
    QByteArray allBytes;
    // The counter is an int because a char could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        allBytes.append(static_cast<char>(b));
    allBytes += allBytes;
    // 0x0C marks the long string, followed by a four-byte length with the low byte first: 00 02 00
    // 00 is 0x200, or 512.
    QByteArray longString = Bytes({0x0C, 0x00, 0x02, 0x00, 0x00}) + allBytes;
    // Integers must stand here in the smallest kind that holds them, or the round trip would
    // shrink them and the bytes would differ. Small, Middle and Large therefore hold the lowest
    // value of each width: -128, -32768 and -2147483648. In List the first item is empty, and the
    // second carries position 256 as 03 00 01 before its 0x01 marker. At the end, TPanel sits
    // inside the unnamed TDocs, so three zero bytes in a row follow Panel1's own properties: for
    // the children of Panel1, TDocs and the root.
    return QByteArray("TPF0") + Counted("TForm7") + Counted("Form7") + Counted("Small") + Bytes({0x02, 0x80})
           + Counted("Middle") + Bytes({0x03, 0x00, 0x80}) + Counted("Large") + Bytes({0x04, 0x00, 0x00, 0x00, 0x80})
           + Counted("Empty") + Bytes({0x06, 0x00}) + Counted("Quote") + Bytes({0x06, 0x03, '\'', '\'', '\''})
           + Counted("Kind") + Bytes({0x07}) + Counted("mcSleep") + Counted("Font.Style") + Bytes({0x08})
           + Counted("Visible") + Bytes({0x09}) + Counted("Ref") + Bytes({0x0D}) + Counted("Values")
           + Bytes({0x01, 0x02, 0x01, 0x06, 0x01, 'x', 0x01, 0x00, 0x00}) + Counted("List")
           + Bytes({0x0E, 0x01, 0x00, 0x03, 0x00, 0x01, 0x01}) + Counted("Body") + longString + Bytes({0x00, 0x00})
           + Counted("Steps") + Bytes({0x0E, 0x00}) + Bytes({0x00}) + Counted("TDocs") + Counted("") + Bytes({0x00})
           + Counted("TPanel") + Counted("Panel1") + Bytes({0x00, 0x00}) + Bytes({0x00}) + Bytes({0x00});
}

// This test and the next compare each direction with a result written by hand. A round trip alone
// would not do, because a reader and a writer that shared the same mistake would still agree with
// each other.
TEST(TextForm, ReadsIntoTheBinaryStreamByteForByte)
{
    // Both sides are turned into spaced hex so that a failure prints readable bytes instead of raw
    // binary.
    EXPECT_EQ(ToBinary(DocsText).toHex(' '), DocsBinary().toHex(' '));
}

TEST(TextForm, IsWrittenFromTheBinaryStreamInItsUsualShape)
{
    EXPECT_EQ(ObjectBinaryToText(DocsBinary()).toStdString(), DocsText);
}

TEST(TextForm, ConvertingToTextAndBackGivesTheSameBytes)
{
    // The second stream adds the value kinds, the nesting and the 512-byte string that the
    // document set lacks.
    for (const QByteArray& binary : {DocsBinary(), EveryKindBinary()}) {
        const QByteArray text = ObjectBinaryToText(binary);
        // The text is attached to the failure message because the hex alone does not show which
        // spelling was misread.
        EXPECT_EQ(ObjectTextToBinary(QByteArrayView(text)).toHex(' '), binary.toHex(' ')) << text.toStdString();
        // Valid UTF-8 of visible characters only: what an editor shows is all there is.
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The decoder keeps its error state, so the conversion has to run before hasError is
        // asked.
        const QString decoded = utf8(text);
        EXPECT_FALSE(utf8.hasError());
        // Line feeds are let through as the only control character. The no-break space is excluded
        // by name because isPrint accepts it as a space separator, though on screen it looks like
        // an ordinary space.
        for (QChar c : decoded)
            EXPECT_TRUE(c == u'\n' || (c.isPrint() && c != QChar(0xA0) && c != QChar(0xAD)))
                << "invisible character U+" << std::hex << static_cast<int>(c.unicode());
    }
}

// Comments wherever a line may stand, after a value, between the pieces of a
// string and in lists; "//" inside quotes is text. CR LF line ends alike.
TEST(TextForm, CommentsReadAsNothingButInsideAString)
{
    // The expected stream is the one for DocsText, so a comment that left any trace in a value, a
    // list or an item would show as a byte difference.
    const char commented[] = "// a document set\n"
                             "object Docs1: TDocs // the set\n"
                             "  // its list\n"
                             "  List = < // opens\n"
                             "    item // the first\n"
                             "      MacroBack = <>//no space\n"
                             "      RTF = // pieces follow\n"
                             "        'a'#13#10 + // one\n"
                             "        // between pieces\n"
                             "        'b''c'\n"
                             "    end> // closes\n"
                             "  Selected = 0 // the first document\n"
                             "end\n"
                             "// after the root\n";
    EXPECT_EQ(ToBinary(commented).toHex(' '), DocsBinary().toHex(' '));
    // Only the real line ends are replaced. The #13#10 inside the string is spelled in digits and
    // stays as it is, so the expected bytes do not change.
    QByteArray crlf(commented);
    crlf.replace("\n", "\r\n");
    EXPECT_EQ(ObjectTextToBinary(QByteArrayView(crlf)).toHex(' '), DocsBinary().toHex(' '));
    // The two slashes appear twice inside the quotes, once directly after a colon and once between
    // spaces, and both must survive in the value.
    const QByteArray inString = ToBinary("object F: T\n  S = 'http://x // y'\nend\n");
    EXPECT_TRUE(inString.contains("http://x // y"));
    // A comment ends at its line: the lines after it keep their numbers.
    try {
        // The comments hold a lone quote and a closing bracket, which would open a string or end a
        // list if they were read as tokens. The property without an equals sign stands on the
        // third line, and the error must name that line.
        ToBinary("object F: T // '\n  // >\n  Left 5\nend\n");
        FAIL() << "no error";
    } catch (const EParserError& error) {
        EXPECT_EQ(error.Line(), 3);
    }
}

TEST(TextForm, LongStringsAreSplitIntoLinesJoinedByPlus)
{
    // Body is the property with the 512-byte string. After the split, lines[0] is the property
    // name with its equals sign and lines[1] is the first piece, which starts with bytes 0, 1 and
    // 2.
    const QByteArray text = ObjectBinaryToText(EveryKindBinary());
    const qsizetype body = text.indexOf("Body =\n");
    // A fatal check, since a negative position would make the indexing below meaningless.
    ASSERT_GE(body, 0) << text.toStdString();
    const QByteArrayList lines = text.mid(body).split('\n');
    EXPECT_TRUE(lines[1].trimmed().startsWith("#0#1#2"));
    EXPECT_TRUE(lines[1].endsWith(" +"));
    EXPECT_TRUE(lines[1].contains("#10 +")) << "a line ends after a line feed";
    // The width is measured in characters after decoding, because Cyrillic letters take two bytes
    // each in UTF-8 and a byte count would be too high. The loop runs on to the end of the text,
    // so the lines after Body are held to the same width.
    for (const QByteArray& line : lines)
        EXPECT_LE(QString::fromUtf8(line).size(), 90) << line.toStdString();
}

TEST(TextForm, CharactersInQuotesAreStoredAsWindows1251AndWrittenAsThemselves)
{
    // Nine characters must become nine bytes: seven letters from 0xD1 to 0xE0, a space, and 0x88
    // for the euro sign. Stored as UTF-8 the same value would take 18 bytes, so the length byte of
    // 9 also proves the conversion.
    const QByteArray binary = ToBinary("object F: T\n  S = 'Справка €'\nend\n");
    EXPECT_TRUE(binary.contains(Bytes({0x06, 9, 0xD1, 0xEF, 0xF0, 0xE0, 0xE2, 0xEA, 0xE0, ' ', 0x88})));
    EXPECT_TRUE(ObjectBinaryToText(binary).contains("S = 'Справка €'\n"));
    // The older spelling in byte numbers is read to the same bytes.
    EXPECT_EQ(ToBinary("object F: T\n  S = #209#239#240#224#226#234#224' '#136\nend\n"), binary);
}

// One value given as raw bytes together with its expected text. The name becomes part of the test
// name, so it must be unique and made of letters and digits.
struct TSpellingCase {
    const char* Name;
    // Ints are used because values such as 0xC0 do not fit a signed char, and a braced list would
    // refuse them as narrowing.
    std::vector<int> Bytes;
    const char* Written;  // the string value as the text form writes it
};

class StringSpelling : public ::testing::TestWithParam<TSpellingCase> {};

// The value is built from the bytes, wrapped in a minimal unnamed object, and then taken through
// every direction. An object without a name is written as "object T", with no colon.
TEST_P(StringSpelling, VisibleCharactersAsThemselvesInvisibleOnesAsByteNumbers)
{
    QByteArray value;
    for (int byte : GetParam().Bytes)
        value += static_cast<char>(byte);
    // The length is cast to a single byte, so a case may hold at most 255 bytes.
    const QByteArray binary = QByteArray("TPF0") + Counted("T") + Counted("") + Counted("S") + Bytes({0x06})
                              + static_cast<char>(value.size()) + value + Bytes({0x00, 0x00});
    const QByteArray text = ObjectBinaryToText(binary);
    EXPECT_EQ(text.toStdString(), std::string("object T\n  S = ") + GetParam().Written + "\nend\n");
    // Both ways byte-exact: binary -> text -> binary, and text -> binary -> text.
    EXPECT_EQ(ObjectTextToBinary(QByteArrayView(text)).toHex(' '), binary.toHex(' '));
    // This holds only if the expected spelling is already the one the writer chooses; a text with
    // comments or other line breaks would not come back unchanged.
    EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary(QByteArrayView(text))), text);
    // The older spelling, every byte a number, reads to the same bytes and is
    // written back in the readable one.
    QByteArray numbers = "object T\n  S = ";
    // For the quote case this builds #39#196, which must read to the same two bytes as the quoted
    // spelling.
    for (int byte : GetParam().Bytes)
        numbers += '#' + QByteArray::number(byte);
    numbers += "\nend\n";
    EXPECT_EQ(ObjectTextToBinary(QByteArrayView(numbers)).toHex(' '), binary.toHex(' '));
    EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary(QByteArrayView(numbers))), text);
}

// The cases cover both sides of the rule. Bytes 0xA0, 0xAD and 0x98 come out as #160, #173 and
// #152 although they lie in the upper half, while 'x' between them stays in quotes. In the last
// case the four quotes are the opening one, a doubled one for the value, and the closing one after
// the letter.
INSTANTIATE_TEST_SUITE_P(
    TextForm, StringSpelling,
    ::testing::Values(TSpellingCase{"CyrillicLetters", {0xC0, 0xE1, 0xDF, 0xFF, 0xA8, 0xB8}, "'АбЯяЁё'"},
                      TSpellingCase{"SignsOfTheUpperHalf", {0xAB, 0xB9, 0x96, 0x85, 0xBB, 0x88}, "'«№–…»€'"},
                      TSpellingCase{"ControlCharacters", {'a', 0x01, 0x09, 0x7F, 'b'}, "'a'#1#9#127'b'"},
                      TSpellingCase{
                          "NoBreakSpaceSoftHyphenAndTheUnassignedByte", {0xA0, 'x', 0xAD, 0x98}, "#160'x'#173#152"},
                      TSpellingCase{"QuoteDoubled", {'\'', 0xC4}, "'''Д'"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TextForm, TheParserTellsTheLineOfEveryPartOfTheStream)
{
    // Numbers in the table below refer to these lines, so adding or moving a line means updating
    // the expected values.
    const char text[] = "object Form7: TForm7\n"   // 1
                        "  Left = 77\n"            // 2
                        "  Body =\n"               // 3
                        "    'a' +\n"              // 4
                        "    'b'\n"                // 5
                        "  Steps = <\n"            // 6
                        "    item\n"               // 7
                        "      Cmd = mcSleep\n"    // 8
                        "    end>\n"               // 9
                        "  object Docs1: TDocs\n"  // 10
                        "  end\n"                  // 11
                        "end\n";                   // 12
    // Passing this object is optional. The parser fills it with the lines for positions in the
    // stream, and LineAt then turns a byte offset into a text line.
    TFormTextLines lines;
    const QByteArray binary = ObjectTextToBinary(QByteArrayView(text), &lines);
    EXPECT_EQ(binary, ToBinary(text)) << "asking for the lines changes nothing in the stream";
    // Finds the first occurrence of the part and asks for the line of a byte at a distance from
    // its start. The skip may be negative, and the part must be specific enough that its first
    // occurrence is the intended one.
    auto lineOf = [&](const QByteArray& part, qsizetype skip = 0) {
        const qsizetype at = binary.indexOf(part);
        EXPECT_GE(at, 0) << part.toHex(' ').toStdString();
        return lines.LineAt(at + skip);
    };
    struct TPart {
        const char* Name;
        int Line;
        int Expected;
    };
    const TPart parts[] = {
        {"signature", lines.LineAt(0), 1},
        {"root header", lineOf(Counted("TForm7")), 1},
        {"property name", lineOf(Counted("Left")), 2},
        {"integer", lineOf(Bytes({0x02, 77})), 2},
        {"value on the next line", lineOf(Bytes({0x06, 2, 'a', 'b'})), 4},
        {"inside a string of two lines", lineOf(Bytes({0x06, 2, 'a', 'b'}), 3), 4},
        {"collection", lineOf(Counted("Steps"), 6), 6},
        {"item", lineOf(Counted("Steps"), 7), 7},
        {"identifier in an item", lineOf(Counted("mcSleep"), -1), 8},
        {"end of the item", lineOf(Counted("mcSleep"), 8), 9},
        {"end of the collection", lineOf(Counted("mcSleep"), 9), 9},
        {"child header", lineOf(Counted("TDocs")), 10},
        {"end of the child", lineOf(Counted("Docs1"), 7), 11},
        {"end of the root", lines.LineAt(binary.size() - 1), 12},
    };
    for (const TPart& part : parts)
        EXPECT_EQ(part.Line, part.Expected) << part.Name;
    // A line of 0 means unknown, as real lines count from 1.
    EXPECT_EQ(TFormTextLines().LineAt(5), 0) << "nothing recorded";
}

// A reader of a long text is told of each object and collection item as its
// parsing begins, at the object's name or the item's keyword, and may end
// the parsing there.
TEST(TextForm, TheParserTellsWhereEachObjectBeginsAndStopsWhereTheReaderThrows)
{
    // Names and keywords are placed so that a plain search finds the right spot: "Form7" first
    // occurs as the object's name, before its class, and "item" occurs exactly twice.
    const QByteArray text = "object Form7: TForm7\n"
                            "  object Docs1: TDocs\n"
                            "    List = <\n"
                            "      item\n"
                            "      end\n"
                            "      item\n"
                            "      end>\n"
                            "  end\n"
                            "  object Button1: TButton\n"
                            "  end\n"
                            "end\n";
    std::vector<std::pair<int, qsizetype>> told;
    // The callback gets the running count, the position in the text and the size of the whole
    // text, which stays the same from call to call and so can serve as the total for a progress
    // display.
    const QByteArray binary =
        ObjectTextToBinary(QByteArrayView(text), nullptr, nullptr, [&](int objects, qsizetype at, qsizetype size) {
            EXPECT_EQ(size, text.size());
            told.emplace_back(objects, at);
        });
    EXPECT_EQ(binary, ToBinary(text.constData())) << "being told changes nothing in the stream";
    // Objects and collection items share one count, in the order of the text: the two items are 3
    // and 4, so Button1 is the fifth.
    const std::vector<std::pair<int, qsizetype>> expected{{1, text.indexOf("Form7")},
                                                          {2, text.indexOf("Docs1")},
                                                          {3, text.indexOf("item")},
                                                          {4, text.lastIndexOf("item")},
                                                          {5, text.indexOf("Button1")}};
    EXPECT_EQ(told, expected);

    // A type of its own, unrelated to the parser's errors, shows that the reader's exception comes
    // out unchanged and is not turned into an EParserError.
    struct TEnough {};
    int calls = 0;
    EXPECT_THROW(ObjectTextToBinary(QByteArrayView(text), nullptr, nullptr,
                                    [&](int objects, qsizetype, qsizetype) {
                                        ++calls;
                                        if (objects == 3)
                                            throw TEnough{};
                                    }),
                 TEnough);
    EXPECT_EQ(calls, 3) << "nothing is parsed past the throw";
}

TEST(TextForm, KeywordsAndIntegersInTheirSmallestKind)
{
    // Keywords are matched without regard to case. -129 is one below the range of a single byte,
    // so it takes the two-byte kind: 0xFF7F, stored as 7F FF. The text also lacks a line end after
    // its last word, which must not matter.
    const QByteArray binary = ToBinary("object T\n  A = true\n  B = FALSE\n  C = Nil\n  D = -129\nend");
    EXPECT_EQ(binary, QByteArray("TPF0") + Counted("T") + Counted("") + Counted("A") + Bytes({0x09}) + Counted("B")
                          + Bytes({0x08}) + Counted("C") + Bytes({0x0D}) + Counted("D") + Bytes({0x03, 0x7F, 0xFF})
                          + Bytes({0x00, 0x00}));
}

TEST(TextForm, AnIntegerStoredInALargerKindComesBackInTheSmallest)
{
    // The text shows only the number 5 and not the width it had, so the four-byte form returns as
    // 02 05. Byte-exact round trips therefore hold only for streams that already use the smallest
    // kinds.
    const QByteArray wide =
        QByteArray("TPF0") + Counted("T") + Counted("") + Counted("N") + Bytes({0x04, 5, 0, 0, 0, 0x00, 0x00});
    EXPECT_EQ(ObjectTextToBinary(QByteArrayView(ObjectBinaryToText(wide))),
              QByteArray("TPF0") + Counted("T") + Counted("") + Counted("N") + Bytes({0x02, 5, 0x00, 0x00}));
}

// Says is a fragment that the message must contain, and Line is the line of the token that was
// found, not of the place where something is lacking.
struct TParserErrorCase {
    const char* Name;
    const char* Text;
    int Line;
    const char* Says;
};

class ParserErrors : public ::testing::TestWithParam<TParserErrorCase> {};

TEST_P(ParserErrors, GiveTheLineAndWhatWasExpected)
{
    // Another exception type is not caught here and fails the case. The line is checked twice, as
    // a number and as the prefix of the full message, so the two cannot drift apart.
    try {
        ToBinary(GetParam().Text);
        FAIL() << "no error";
    } catch (const EParserError& error) {
        EXPECT_EQ(error.Line(), GetParam().Line) << error.Message().toStdString();
        EXPECT_TRUE(error.What().contains(QString::fromUtf8(GetParam().Says))) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("строка %1: ").arg(GetParam().Line)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParserErrors,
    ::testing::Values(
        TParserErrorCase{"NoObject", "objekt F: T\nend\n", 1, "ожидается «object», а стоит «objekt»"},
        TParserErrorCase{"NoClassAfterColon", "object F:\n  = 1\nend\n", 2,
                         "ожидается имя класса после «:», а стоит «=»"},
        TParserErrorCase{"NoEquals", "object F: T\n  Left 5\nend\n", 2,
                         "ожидается «=» после свойства Left, а стоит число 5"},
        TParserErrorCase{"NoValue", "object F: T\n  Left =\n  =\nend\n", 3, "ожидается значение, а стоит «=»"},
        TParserErrorCase{"NoEnd", "object F: T\n  A = 1\n", 3,
                         "ожидается свойство, «object» или «end», а стоит конец текста"},
        TParserErrorCase{"PropertyAfterChild", "object F: T\n  object C: T\n  end\n  A = 1\nend\n", 4,
                         "ожидается «object» или «end», а стоит «A»"},
        TParserErrorCase{"TextAfterRoot", "object F: T\nend\nend\n", 3, "конец текста после корневого объекта"},
        TParserErrorCase{"UnterminatedString", "object F: T\n  S = 'abc\nend\n", 2, "закрывающая кавычка"},
        TParserErrorCase{"ByteAbove255", "object F: T\n  S = 'a'#256\nend\n", 2, "ожидается байт от #0 до #255"},
        TParserErrorCase{"PlusWithoutString", "object F: T\n  S = 'a' +\n    5\nend\n", 3,
                         "ожидается строка после «+», а стоит число 5"},
        TParserErrorCase{"IntegerAbove32Bits", "object F: T\n  N = 2147483648\nend\n", 2, "не умещается в 32 бита"},
        TParserErrorCase{"IntegerBelow32Bits", "object F: T\n  N = -99999999999999999999\nend\n", 2,
                         "не умещается в 32 бита"},
        TParserErrorCase{"NotAnItem", "object F: T\n  L = <\n    thing\n  >\nend\n", 3,
                         "ожидается «item» или «>», а стоит «thing»"},
        TParserErrorCase{"ItemNotEnded", "object F: T\n  L = <\n    item\n  >\nend\n", 4,
                         "ожидается свойство или «end», а стоит «>»"},
        TParserErrorCase{"ListNotClosed", "object F: T\n  L = (\n    1\n", 4, "ожидается значение или «)»"},
        TParserErrorCase{"StrayCharacter", "object F: T\n  A = @\nend\n", 2, "неожиданный знак «@»"},
        TParserErrorCase{"OneSlashIsNoComment", "object F: T\n  A = / 1\nend\n", 2, "неожиданный знак «/»"},
        TParserErrorCase{"NoWindows1251Byte", "object F: T\n\n  S = '中'\nend\n", 3,
                         "которого нет в Windows-1251: '中' (U+4E2D)"},
        TParserErrorCase{"NotUtf8", "object F: T\n  S = '\xFF'\nend\n", 2, "ожидается текст в UTF-8"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A text file is read as its UTF-8 bytes, never copied as characters; what it
// gives must be what the same text read as characters gives: the same stream,
// or the same error at the same line.
TEST(TextForm, ATextReadAsBytesGivesWhatItGivesReadAsCharacters)
{
    // The samples aim at places where bytes and characters could part ways: a byte order mark
    // inside a string, a character of four bytes that is two units in UTF-16, letters and a
    // no-break space outside quotes, and doubled or empty quotes.
    const char* const texts[] = {
        "object F: T\n  S = 'Привет, ''мир''' + #13#10 'ещё'\n  // комментарий: ёж\nend\n",
        "object F: T\n  S = '\xEF\xBB\xBF\xD1\x8F'\nend\n",
        "object F: T\n  S = 'ok'\n  T = '\xEF\xBB\xBF'\nend\n",
        "object F: T\n  S = 'a''中'\nend\n",
        "object F: T\n  S = 'a' + '\xF0\x9F\x98\x80'\nend\n",
        "object F: T\n  A = ж\nend\n",
        "object F: T\n  A = \xF0\x9F\x98\x80\nend\n",
        "object F: T\n  A = \xC2\xA0\nend\n",
        "object F: T\n  S = ''\n  R = ''''\nend\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const QByteArray utf8(text);
        // Each outcome is reduced to one string, either the hex of the stream or the error
        // message. The message includes the line, so a single comparison covers both results, and
        // a stream can never equal an error.
        std::string asBytes;
        std::string asCharacters;
        try {
            asBytes = ObjectTextToBinary(QByteArrayView(utf8)).toHex().toStdString();
        } catch (const EParserError& error) {
            asBytes = error.Message().toStdString();
        }
        try {
            // The view points into a temporary string, which lives until the end of this full
            // expression. The conversion must therefore finish within the same statement.
            asCharacters = ObjectTextToBinary(QStringView(QString::fromUtf8(utf8))).toHex().toStdString();
        } catch (const EParserError& error) {
            asCharacters = error.Message().toStdString();
        }
        EXPECT_EQ(asBytes, asCharacters);
    }
}

TEST(TextForm, EveryCutOfAValidTextIsAParserError)
{
    const QString text = QString::fromLatin1(ObjectBinaryToText(EveryKindBinary())).trimmed();
    // After trimming, the text closes with the root's "end", so this is where that three-letter
    // word starts. Each length tried is below it and lacks the word entirely; length 0 is the
    // empty text.
    const qsizetype lastEnd = text.size() - 3;
    for (qsizetype size = 0; size < lastEnd; ++size)
        EXPECT_THROW(ObjectTextToBinary(QStringView(text).left(size)), EParserError) << size;
}

TEST(TextForm, NestingBeyondTheLimitIsAParserError)
{
    // The depth must end in an ordinary exception. A reader that used a stack frame for each open
    // list, with no limit, would exhaust the stack here and take the whole test program down.
    const QByteArray deep = "object F: T\n  L = " + QByteArray(100000, '(') + "\nend\n";
    EXPECT_THROW(ObjectTextToBinary(QByteArrayView(deep)), EParserError);
}

TEST(TextForm, WhatTheTextCannotSpellIsAReadErrorNotADifferentStream)
{
    // Four bytes of signature, two for the class T and one for the empty name make seven, so in
    // the cases that use this header the first property name starts at offset 7.
    const QByteArray header = QByteArray("TPF0") + Counted("T") + Counted("");
    struct TCase {
        const char* Name;
        QByteArray Data;
        qint64 Offset;
    };
    // An identifier True would be read back from text as the boolean, and a property named end
    // would close the object, so writing them would change the stream. The offset points at the
    // part refused: 7 for a bad property name, 9 for the value after a one-letter name, 4 for the
    // class name. In Truncated it is 10, the length byte that promises five characters where one
    // follows.
    const TCase cases[] = {
        {"IdentifierTrue", header + Counted("A") + Bytes({0x07}) + Counted("True") + Bytes({0x00, 0x00}), 9},
        {"PropertyNamedEnd", header + Counted("end") + Bytes({0x02, 0x01, 0x00, 0x00}), 7},
        {"NameWithSpace", header + Counted("a b") + Bytes({0x02, 0x01, 0x00, 0x00}), 7},
        {"ClassNameWithDigitFirst", QByteArray("TPF0") + Counted("1T") + Counted("") + Bytes({0x00, 0x00}), 4},
        {"Truncated", header + Counted("A") + Bytes({0x06, 0x05, 'a'}), 10},
    };
    for (const TCase& c : cases) {
        try {
            ObjectBinaryToText(c.Data);
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Offset(), c.Offset) << c.Name << ": " << error.Message().toStdString();
        }
    }
}

TEST(TextForm, EveryTruncationOfAStreamIsAReadError)
{
    // Lengths run from the empty stream to one byte short. The last case lacks only the zero that
    // ends the root's children, and even that must be noticed.
    const QByteArray binary = EveryKindBinary();
    for (qsizetype size = 0; size < binary.size(); ++size)
        EXPECT_THROW(ObjectBinaryToText(binary.left(size)), EReadError) << size;
}

// ---- the paltsekhod-forms tool ----

using FormsTool = tests::FormsToolTest;

TEST_F(FormsTool, ConvertsBothWaysAndBackToTheSameBytes)
{
    // The tool is held to the library's own result, so these checks cover file handling, arguments
    // and exit codes rather than the format itself.
    Write("in.bin", EveryKindBinary());
    TRun toText = Run({"text", PathOf("in.bin"), PathOf("form.txt")});
    EXPECT_EQ(toText.ExitCode, 0) << toText.Errors.toStdString();
    EXPECT_EQ(Contents("form.txt"), ObjectBinaryToText(EveryKindBinary()));

    TRun toBinary = Run({"binary", PathOf("form.txt"), PathOf("out.bin")});
    EXPECT_EQ(toBinary.ExitCode, 0) << toBinary.Errors.toStdString();
    EXPECT_EQ(Contents("out.bin"), EveryKindBinary());
    EXPECT_TRUE(toBinary.Errors.isEmpty());
}

TEST_F(FormsTool, BadInputGivesOneLineWithTheOffsetOrLineExitOneAndNoOutput)
{
    // Thirty bytes end in the middle of the name MacroBack, which starts at byte 23: 4 for the
    // signature, 6 and 6 for class and name, 5 for List and 2 for the collection and item markers.
    // The error names the start of the name, not the cut.
    Write("cut.bin", DocsBinary().left(30));
    Write("bad.txt", "object F: T\n  A 1\nend\n");
    struct TCase {
        const char* Mode;
        const char* Input;
        const char* Says;
    };
    for (const TCase& c : {TCase{"text", "cut.bin", "cut.bin: смещение 23: "},
                           TCase{"binary", "bad.txt", "bad.txt: строка 2: ожидается «=»"},
                           TCase{"text", "missing.bin", "missing.bin: такого файла нет"}}) {
        TRun run = Run({c.Mode, PathOf(c.Input), PathOf("out")});
        EXPECT_EQ(run.ExitCode, 1) << c.Input;
        EXPECT_TRUE(run.Errors.contains(c.Says)) << run.Errors.toStdString();
        EXPECT_EQ(run.Errors.count('\n'), 1) << run.Errors.toStdString();
        EXPECT_FALSE(QFile::exists(PathOf("out"))) << c.Input;
    }
    // The two files are the inputs written above. Hidden files are listed too, so a temporary file
    // with a leading dot would be counted.
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file left";
}

TEST_F(FormsTool, AWrongCommandLineIsAUsageError)
{
    Write("in.bin", DocsBinary());
    // The four cases are a missing output path, an unknown command, a command without its input,
    // and an extra argument. Exit code 2 sets them apart from bad input, which gives 1.
    for (const QStringList& arguments :
         {QStringList{"text", PathOf("in.bin")}, QStringList{"pretty", PathOf("in.bin"), PathOf("out")},
          QStringList{"check"}, QStringList{"rtf-body", PathOf("in.bin"), PathOf("out")}}) {
        TRun run = Run(arguments);
        EXPECT_EQ(run.ExitCode, 2);
        // After a mistake the usage goes to the error stream; when asked for with --help it goes
        // to standard output.
        EXPECT_TRUE(run.Errors.startsWith("Использование:"));
    }
    EXPECT_FALSE(QFile::exists(PathOf("out")));
}

TEST_F(FormsTool, HelpAndVersionAnswerOnStandardOutputAndEndWithZero)
{
    const TRun version = Run({QStringLiteral("--version")});
    EXPECT_EQ(version.ExitCode, 0);
    // The version macro has to be a string literal, since it is joined to its neighbours at
    // compile time.
    EXPECT_EQ(version.Output, QByteArray("paltsekhod-forms " PALTSEKHOD_VERSION "\n"));
    EXPECT_TRUE(version.Errors.isEmpty());

    const TRun help = Run({QStringLiteral("--help")});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Output.startsWith("Использование: paltsekhod-forms text ВХОД ВЫХОД")) << help.Output.toStdString();
    EXPECT_TRUE(help.Output.contains("check КУРС")) << help.Output.toStdString();
    EXPECT_TRUE(help.Output.contains("body КУРС ДОКУМЕНТ ФАЙЛ")) << help.Output.toStdString();
    EXPECT_TRUE(help.Output.contains("bodies КУРС")) << help.Output.toStdString();
    EXPECT_TRUE(help.Errors.isEmpty());

    // As options they stand alone; beside a command they are a usage error.
    EXPECT_EQ(Run({QStringLiteral("--help"), QStringLiteral("x")}).ExitCode, 2);
}

// A course from the player's tests: every step command, names that all bind.
QByteArray CourseText()
{
    // The folder macro must be a string literal as well. A function that returns a value cannot
    // use ASSERT, so a file that fails to open is reported here and the caller goes on with empty
    // text. Tests below edit this course by replacing exact fragments and quote some of its line
    // numbers, so changes to the file can affect them.
    QFile file(QStringLiteral(PALTSEKHOD_TEST_DATA "/course.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST_F(FormsTool, CheckListsACleanCoursesOutlineAndStepsWithoutADisplay)
{
    Write("course.txt", CourseText());
    TRun run = Run({"check", PathOf("course.txt")});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.toStdString();
    const QByteArrayList lines = run.Output.split('\n');
    // Guards the indexing that follows.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "0 Введение");
    EXPECT_EQ(lines[1], "  1 Пальцы левой руки");
    EXPECT_TRUE(run.Output.contains("документ 0 MacroDemo:\n  MouseToControl(Button1)\n")) << run.Output.toStdString();
    EXPECT_TRUE(run.Output.contains("  MouseToPoint(12,30)\n")) << "the design point is bound";
}

TEST_F(FormsTool, CheckPrintsOneLinePerFaultWithItsLineAndExitsOne)
{
    // Both faults are put into one file to show that checking goes on after the first one.
    QByteArray course = CourseText();
    course.replace("mcMouseDown", "mcFly").replace("'ClearEdits'", "'Launch'");
    Write("faulty.txt", course);
    Write("broken.txt", "object Stage1: TStage\n  Caption 'x'\nend\n");
    auto lineOf = [&course](const char* part) { return course.left(course.indexOf(part)).count('\n') + 1; };
    // Paths are encoded the way file names are on this platform, because the expected errors are
    // compared as raw bytes.
    const QByteArray faulty = QFile::encodeName(PathOf("faulty.txt"));
    const QByteArray broken = QFile::encodeName(PathOf("broken.txt"));
    // Qt's own slots are no methods of the stage; a name given twice is refused.
    Write("qt-method.txt", QByteArray(CourseText()).replace("'ClearEdits'", "'deleteLater'"));
    Write("qt-onclick.txt", QByteArray(CourseText()).replace("OnClick = SelectFirstDoc", "OnClick = close"));
    Write("twice.txt", QByteArray(CourseText()).replace("object Edit1: TEdit", "object BUTTON1: TEdit"));
    const QByteArray qtMethod = QFile::encodeName(PathOf("qt-method.txt"));
    const QByteArray qtOnClick = QFile::encodeName(PathOf("qt-onclick.txt"));
    const QByteArray twice = QFile::encodeName(PathOf("twice.txt"));
    struct TCase {
        const char* Input;
        QByteArray Errors;
    };
    const QByteArray lead = ": Docs1, документ 1 «Введение», ";
    auto at = [&lineOf](const char* part) { return QByteArray(": строка ") + QByteArray::number(lineOf(part)); };
    // The whole error output is compared, which fixes the number, order and wording of the lines.
    // A syntax error gives a single line, since nothing after it is read. BUTTON1 clashes with
    // Button1 because object names differ only when they differ beyond case.
    for (const TCase& c :
         {TCase{"faulty.txt", faulty + at("mcFly") + lead + "MacroDemo, шаг 2, Cmd: «mcFly» — не команда макроса\n"
                                  + faulty + at("'Launch'") + lead
                                  + "MacroNext, шаг 1, Method: Method «Launch»: такого метода у сцены нет\n"},
          TCase{"broken.txt",
                broken
                    + ": строка 2: Caption: ожидается «=» после свойства Caption, а стоит строка в кавычках; "
                      "дальше курс не читается\n"},
          TCase{"qt-method.txt", qtMethod + at("'Launch'") + lead
                                     + "MacroNext, шаг 1, Method: Method «deleteLater»: такого метода у сцены нет\n"},
          TCase{"qt-onclick.txt", qtOnClick + at("OnClick = SelectFirstDoc")
                                      + ": Button1, OnClick: OnClick называет «close», а такого метода у сцены нет\n"},
          // The refused object is passed over, so a step naming it binds to nothing.
          TCase{"twice.txt", twice + at("Control = 'Edit1'") + lead
                                 + "MacroDemo, шаг 5, Control: Control «Edit1»: на сцене нет ничего с таким именем\n"
                                 + twice + at("object Edit1: TEdit")
                                 + ": BUTTON1: второй объект с именем «BUTTON1»\n"}}) {
        TRun run = Run({"check", PathOf(c.Input)});
        EXPECT_EQ(run.ExitCode, 1) << c.Input;
        EXPECT_EQ(run.Errors.toStdString(), c.Errors.toStdString());
    }
}

TEST_F(FormsTool, AnRtfBodyPastedAfterRtfGivesBackTheFileByteForByte)
{
    // Windows-1251 letters, a quote, line feeds and a line longer than one piece.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\n\\f0 "
                     "\xCF\xF0\xE8\xE2\xE5\xF2 'pupil', \\b \xE4\xEE\xEC\xE0\xF8\xED\xE8\xE9 \xF0\xFF\xE4\\b0 "
                     "and some more words to pass the width of one piece of the text form\\par\n}\n";
    Write("body.rtf", rtf);
    TRun run = Run({"rtf-body", PathOf("body.rtf")});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.isEmpty());
    EXPECT_GE(run.Output.count('\n'), 3) << "split into pieces";
    EXPECT_TRUE(run.Output.contains("Привет ''pupil''")) << run.Output.toStdString();

    // The output is set directly after the equals sign, as a person would paste it. It brings its
    // own line end, so "end>" starts on a new line.
    const QByteArray course = "object Stage1: TStage\n"
                              "  object Docs1: TDocs\n"
                              "    List = <\n"
                              "      item\n"
                              "        RTF = "
                              + run.Output
                              + "      end>\n"
                                "  end\n"
                                "end\n";
    const QByteArray binary = ObjectTextToBinary(QByteArrayView(course));
    // The length is written as one byte, so the sample body must stay below 256 bytes for this
    // check to work.
    EXPECT_TRUE(binary.contains(Counted("RTF") + Bytes({0x06, static_cast<int>(rtf.size())}) + rtf))
        << "the file's bytes";
    // Pieces are cut between control words only, and the value ends its line.
    EXPECT_TRUE(run.Output.endsWith("'#10\n")) << run.Output.toStdString();
    // Joined pieces give the same bytes wherever they are cut, so the comparison above cannot see
    // a bad cut. A line ending in a bare backslash, \f or \b would mean that a control word such
    // as \b0 was split.
    for (const QByteArray& line : run.Output.split('\n'))
        EXPECT_FALSE(line.endsWith("\\' +") || line.endsWith("\\f' +") || line.endsWith("\\b' +"))
            << line.toStdString();
}

TEST_F(FormsTool, RtfBodyConvertsAFileSavedAsUtf8AndSaysSo)
{
    // The two files hold the same text in different encodings, and the output must be identical.
    // Only the note on the error stream tells them apart, and it leaves the exit code at 0.
    Write("utf8.rtf", QStringLiteral("{\\rtf1\\ansi\\ansicpg1251 Привет\\par}").toUtf8());
    Write("cp1251.rtf", "{\\rtf1\\ansi\\ansicpg1251 \xCF\xF0\xE8\xE2\xE5\xF2\\par}");
    TRun utf8 = Run({"rtf-body", PathOf("utf8.rtf")});
    TRun cp1251 = Run({"rtf-body", PathOf("cp1251.rtf")});
    ASSERT_EQ(utf8.ExitCode, 0) << utf8.Errors.toStdString();
    EXPECT_EQ(utf8.Output, cp1251.Output);
    EXPECT_TRUE(utf8.Output.contains("Привет")) << utf8.Output.toStdString();
    EXPECT_EQ(utf8.Errors, QFile::encodeName(PathOf("utf8.rtf")) + ": прочитан как текст в UTF-8\n");
    EXPECT_TRUE(cp1251.Errors.isEmpty());
}

TEST_F(FormsTool, CheckWarnsOfAStageTooLargeForASmallScreenAndStillPasses)
{
    // The replacement works on the exact text "ClientWidth = 320"; the height of 200 named in the
    // warning comes from the course itself.
    Write("large.txt", QByteArray(CourseText()).replace("ClientWidth = 320", "ClientWidth = 900"));
    TRun run = Run({"check", PathOf("large.txt")});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(
        ": предупреждение: строка 3: ClientWidth: окно проигрывателя для сцены 900×200 занимает около"))
        << run.Errors.toStdString();
    EXPECT_EQ(run.Errors.count('\n'), 1);

    // A course refused for another fault opens no window to fit.
    Write("faulty.txt", QByteArray(CourseText())
                            .replace("ClientWidth = 320", "ClientWidth = 900")
                            .replace("Control = 'Label1'", "Control = 'Label9'"));
    run = Run({"check", PathOf("faulty.txt")});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Errors.contains("Label9")) << run.Errors.toStdString();
    EXPECT_FALSE(run.Errors.contains("окно проигрывателя")) << run.Errors.toStdString();

    // A height refused leaves the default one on the stage, which is not the
    // author's: the width alone would name a stage that is not in the file.
    Write("refused.txt", QByteArray(CourseText())
                             .replace("ClientWidth = 320", "ClientWidth = 3000")
                             .replace("ClientHeight = 200", "ClientHeight = 'tall'"));
    run = Run({"check", PathOf("refused.txt")});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Errors.contains("ClientHeight: ")) << run.Errors.toStdString();
    // The search is for the word that opens a warning, so this rules out warnings of every sort
    // and not just the one about size.
    EXPECT_FALSE(run.Errors.contains("предупреждение")) << run.Errors.toStdString();
}

TEST_F(FormsTool, CheckWarnsOfALikelySlipAtItsLineAfterTheFaultsAndPassesWithWarningsAlone)
{
    // The pause is read as an unsigned 32-bit number, so -5000 becomes 4294967296 - 5000 =
    // 4294962296 ms, about 49.7 days, which the message rounds to 50.
    const QByteArray slip = QByteArray(CourseText()).replace("mSeconds = 250", "mSeconds = -5000");
    Write("slip.txt", slip);
    TRun run = Run({"check", PathOf("slip.txt")});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_EQ(run.Errors, QFile::encodeName(PathOf("slip.txt"))
                              + QStringLiteral(": предупреждение: строка 34: Docs1, документ 1 «Введение», MacroDemo, "
                                               "шаг 6, mSeconds: пауза 4294962296 мс длиннее часа (около 50 сут.)\n")
                                    .toLocal8Bit());

    // With a fault the check fails, and the warning still follows it.
    Write("both.txt", QByteArray(slip).replace("'Label1'", "'Label9'"));
    // The output is trimmed before the split, or the last line feed would add an empty third line.
    run = Run({"check", PathOf("both.txt")});
    EXPECT_EQ(run.ExitCode, 1);
    const QList<QByteArray> lines = run.Errors.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << run.Errors.toStdString();
    EXPECT_TRUE(lines[0].contains("Label9")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(": предупреждение: строка 34: ")) << lines[1].toStdString();
}

TEST_F(FormsTool, RtfBodyRefusesWhatTheRtfReaderRefuses)
{
    Write("plain.rtf", "just text\n");
    TRun run = Run({"rtf-body", PathOf("plain.rtf")});
    EXPECT_EQ(run.ExitCode, 1);
    // Nothing may reach standard output on failure, because that is the text a user would paste
    // into a course.
    EXPECT_TRUE(run.Output.isEmpty());
    EXPECT_EQ(run.Errors.count('\n'), 1) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains("plain.rtf: смещение 0: данные не начинаются с {\\rtf"))
        << run.Errors.toStdString();
}

// Courses may hold 64 MB; an RTF body 64 KB.
constexpr qint64 CourseLimit = 64 * 1024 * 1024;
// The expected messages below repeat these limits in words and digits, so a change here means
// changing them too.
constexpr qint64 BodyLimit = 64 * 1024;

TEST_F(FormsTool, NoInputIsReadPastTheLargestCourse)
{
    // A file past the limit is refused unread, named by what it should be.
    {
        // Resizing sets the length without writing 64 MB of data, and the inner block closes the
        // file before the tool opens it.
        QFile large(PathOf("large.txt"));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        ASSERT_TRUE(large.resize(CourseLimit + 1));
    }
    const QString input = PathOf("large.txt");
    // rtf-body is included although its own limit is far lower: the check on file size comes
    // first, so the message speaks of 64 MB and only the noun differs.
    for (const QStringList& arguments :
         {QStringList{"check", input}, QStringList{"rtf-body", input}, QStringList{"text", input, PathOf("out")},
          QStringList{"binary", input, PathOf("out")}}) {
        TRun run = Run(arguments);
        EXPECT_EQ(run.ExitCode, 1) << arguments.join(' ').toStdString();
        const char* what = arguments.front() == "rtf-body" ? "текст документа" : "курс";
        EXPECT_EQ(run.Errors.toStdString(), ("paltsekhod-forms: " + QFile::encodeName(input) + ": файл больше 64 МБ, а "
                                             + what + " не бывает таким большим\n")
                                                .toStdString());
        EXPECT_TRUE(run.Output.isEmpty());
        EXPECT_FALSE(QFile::exists(PathOf("out")));
    }
}

TEST_F(FormsTool, RtfBodyRefusesABodyPastTheLimitAndTakesOneAtIt)
{
    const QByteArray head = "{\\rtf1 ";
    // The head takes 7 bytes and the closing brace 1, so 65528 letters bring the body to exactly
    // 65536 bytes. One line feed after the brace makes the other file 65537, which shows that the
    // limit is inclusive and that bytes after the brace count.
    const QByteArray body = head + QByteArray(BodyLimit - head.size() - 1, 'x') + '}';
    Write("at.rtf", body);
    Write("past.rtf", body + '\n');
    TRun at = Run({"rtf-body", PathOf("at.rtf")});
    EXPECT_EQ(at.ExitCode, 0) << at.Errors.toStdString();
    TRun past = Run({"rtf-body", PathOf("past.rtf")});
    EXPECT_EQ(past.ExitCode, 1);
    EXPECT_TRUE(past.Output.isEmpty());
    EXPECT_EQ(past.Errors.toStdString(),
              ("paltsekhod-forms: " + QFile::encodeName(PathOf("past.rtf"))
               + ": текст документа (RTF) в 65537 байт длиннее 65536 байт, которые может занимать документ\n")
                  .toStdString());
}

}  // namespace
