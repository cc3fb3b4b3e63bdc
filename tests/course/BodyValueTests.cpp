/*
 * Checks the functions that find the RTF values of a course's documents in its text and put new
 * ones in their place. FindBodyValues gives offsets into the exact bytes of the text, and WithBody
 * uses them to change one value and keep the rest. RtfValuePieces cuts a body into the quoted
 * pieces of such a value. Offsets hold for the text they were found in, so a changed text has to
 * be searched again.
 */
#include "course/BodyValue.h"

#include "forms/FormTextLexer.h"
#include "forms/FormTextParser.h"

#include "rtf/Windows1251.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using course::FindBodyValues;
using course::TBodyValue;
using course::WithBody;

// Two document sets would be one too many for a course, but a TDocs nested
// in another object and collections inside items must not confuse the walk.
constexpr char Course[] = "\xEF\xBB\xBF"
                          R"(object Stage1: TStage
  Caption = 'Ёлка ''и'' #1'
  object Docs1: TDocs
    List = <
      item
        Title = 'Первый' + #13 +
          'док'
        MacroDemo = <
          item
            Cmd = mcSelect
            SelectDocIndex = -4
          end
          item
            Title = 'not a document'
            RTF = 'not a body'
          end>
        RTF =
          '{\rtf1 old' +
          ' body}'
        Visible = True
      end
      item
        Title = 'Второй'
        Tag = 3
      end>
    Selected = 0
  end
  object Button1: TButton
    Caption = 'RTF'
  end
end
)";

TEST(BodyValues, AreFoundForEveryDocumentOfTheListWithTheirTitles)
{
    const QByteArray text(Course);
    const std::vector<TBodyValue> documents = FindBodyValues(text);
    // The step inside MacroDemo also has a Title and an RTF, and the button's caption reads RTF; a
    // count of two means that none of them was taken for a document.
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0].Title, QStringLiteral("Первый\rдок"));
    EXPECT_EQ(documents[0].Line, 5);
    EXPECT_EQ(documents[0].Indent, QByteArray(8, ' '));
    ASSERT_GE(documents[0].ValueBegin, 0);
    // The value starts right after the equals sign, line break included, and ends after the
    // closing quote, so a new value can bring its own layout.
    EXPECT_EQ(text.sliced(documents[0].ValueBegin, documents[0].ValueEnd - documents[0].ValueBegin),
              "\n          '{\\rtf1 old' +\n          ' body}'");
    EXPECT_EQ(documents[1].Title, QStringLiteral("Второй"));
    EXPECT_EQ(documents[1].ValueBegin, -1) << "no RTF property";
    // ItemEnd points at the item's own end; the > after it closes the list and must stay behind a
    // property added here.
    EXPECT_EQ(text.sliced(documents[1].ItemEnd, 4), "end>");
}

TEST(BodyValues, SettingOneChangesThatValueAloneAndTheCourseStillReads)
{
    const QByteArray text(Course);
    const std::vector<TBodyValue> documents = FindBodyValues(text);
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251 \xCF\xF0\xE8\xE2\xE5\xF2 'x'\\par\r\n}";

    const QByteArray first = WithBody(text, documents[0], rtf);
    EXPECT_TRUE(first.startsWith(text.first(documents[0].ValueBegin)));
    EXPECT_TRUE(first.endsWith(text.sliced(documents[0].ValueEnd)));
    // The Windows-1251 bytes of the input stand in the course as UTF-8 letters, and a quote in the
    // text is doubled.
    EXPECT_TRUE(first.contains("        RTF =\n          '{\\rtf1\\ansi\\ansicpg1251 Привет ''x''"))
        << first.toStdString();
    // CR LF in the body is written as #13#10, and the piece ends there.
    EXPECT_TRUE(first.contains("'#13#10 +\n          '}'\n        Visible = True\n")) << first.toStdString();
    EXPECT_TRUE(platform::ObjectTextToBinary(QByteArrayView(first)).contains(rtf));

    // A document without a body gets one as its last property.
    const QByteArray second = WithBody(text, documents[1], rtf);
    EXPECT_TRUE(second.contains("        Tag = 3\n        RTF =\n          '{\\rtf1")) << second.toStdString();
    EXPECT_TRUE(second.contains("          '}'\n      end>\n"));
    EXPECT_EQ(FindBodyValues(second)[1].Title, QStringLiteral("Второй"));
    EXPECT_TRUE(platform::ObjectTextToBinary(QByteArrayView(second)).contains(rtf));

    // Set again, the first body is replaced, not added to.
    const QByteArray again = WithBody(second, FindBodyValues(second)[1], "{\\rtf1 short}");
    EXPECT_EQ(again.count("RTF ="), 3) << "the first, the step's, the second";
    EXPECT_TRUE(again.contains("        RTF = '{\\rtf1 short}'\n      end>"));
}

TEST(BodyValues, KeepTheFilesLineEndsAndAnEmptyItem)
{
    QByteArray text =
        "object S: TStage\r\n  object D: TDocs\r\n    List = <\r\n      item\r\n      end>\r\n  end\r\nend\r\n";
    const std::vector<TBodyValue> documents = FindBodyValues(text);
    ASSERT_EQ(documents.size(), 1u);
    const QByteArray set = WithBody(text, documents[0], "{\\rtf1 a\\par\r\nb}");
    // The item has no property whose indent could be copied: the new one stands two spaces further
    // in than the word item, and the added lines end in CR LF like the rest.
    EXPECT_EQ(set, "object S: TStage\r\n  object D: TDocs\r\n    List = <\r\n      item\r\n        RTF =\r\n"
                   "          '{\\rtf1 a\\par'#13#10 +\r\n          'b}'\r\n      end>\r\n  end\r\nend\r\n");
}

TEST(BodyValues, WhatIsNoTextFormIsAParserErrorWithItsLine)
{
    for (const char* text :
         {"object S: TStage\n  List = <\n    item\n      RTF = 'a' +\n    end>\nend\n", "object S: TStage\n  X = \n",
          "object S: TStage\n  object D: TDocs\n    List = <\n      Title\n"}) {
        try {
            FindBodyValues(QByteArray(text));
            ADD_FAILURE() << text;
        } catch (const platform::EParserError& error) {
            EXPECT_GT(error.Line(), 1) << text;
        }
    }
}

// The bytes a piece of a string value stands for.
QByteArray PieceBytes(const QByteArray& piece)
{
    QByteArray bytes;
    for (const platform::TFormToken& token : platform::LexFormText(QString::fromUtf8(piece))) {
        if (token.Type == platform::TFormTokenType::String)
            bytes += platform::ToWindows1251(token.Text).value_or("?");
        else if (token.Type == platform::TFormTokenType::CharCode)
            bytes += static_cast<char>(token.Number);
    }
    return bytes;
}

TEST(RtfValuePieces, NeverCutAControlWordAndJoinToTheBytes)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\r\n";
    for (int i = 0; i < 30; ++i)
        rtf += "\\pard\\plain\\sa120\\f0\\fs24 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \\u-8594?{\\b \xC4\xEE\xEC 'q'}\\par\r\n";
    // A long run without a control word or a line end, so that cuts by length are forced too.
    rtf += QByteArray(200, 'x') + "\\b}";
    const QByteArrayList pieces = course::RtfValuePieces(rtf);
    EXPECT_GT(pieces.size(), 30);
    QByteArray joined;
    // What a piece must not end in: a control word with or without its number, \' with fewer than
    // two hex digits, or a lone backslash. So \'cf may end a piece and \'c may not.
    const QRegularExpression cutInside(QStringLiteral("\\\\[a-z]+-?[0-9]*$|\\\\'[0-9a-f]?$|\\\\$"));
    for (const QByteArray& piece : pieces) {
        // Counts characters, not bytes: a Russian letter takes two bytes in the piece but one
        // place on the line.
        EXPECT_LT(QString::fromUtf8(piece).size(), 64) << piece.toStdString();
        const QByteArray bytes = PieceBytes(piece);
        EXPECT_FALSE(cutInside.match(QString::fromLatin1(bytes)).hasMatch()) << piece.toStdString();
        joined += bytes;
    }
    EXPECT_EQ(joined, rtf);
    EXPECT_EQ(course::RtfValuePieces(""), QByteArrayList{"''"});
}

}  // namespace
