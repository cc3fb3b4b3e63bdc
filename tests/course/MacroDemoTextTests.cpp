/*
 * Checks the functions that rewrite one document's MacroDemo inside the text of a course while
 * leaving the other bytes alone. FindBodyValues gives the place of each document's value,
 * WithMacroDemo returns a new text with the given steps at that place, and MacroValueText lays the
 * steps out. DemosOf reads a text back through a real stage, so the tests compare the steps a
 * course would load, and they compare raw bytes for what lies around the value. The places belong
 * to the text they were found in, so each rewrite starts from that same text.
 */
#include "course/MacroDemoText.h"

#include "course/BodyValue.h"
#include "course/CourseReading.h"
#include "course/Stage.h"
#include "courseware/DocSet.h"
#include "courseware/Docs.h"

#include <QFile>

#include <gtest/gtest.h>

#include <utility>

#include <vector>

namespace {

using course::TDemoStep;
using courseware::mcMouseDown;
using courseware::mcMouseToControl;
using courseware::mcMouseUp;
using courseware::mcSleep;

// The path comes from a macro set at build time, so the working directory does not matter. EXPECT
// is used because gtest's ASSERT cannot stand in a function that returns a value.
QByteArray ExampleCourse()
{
    QFile file(QStringLiteral(PALTSEKHOD_SOURCE_DIR "/examples/home-row.course"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The steps of each document's MacroDemo as a course reads them back.
std::vector<std::vector<TDemoStep>> DemosOf(const QByteArray& text)
{
    // The stage and its controls go when the function returns, so the steps keep a control's name
    // and no pointer to it.
    course::TStage stage;
    course::ReadCourse(text, stage);
    std::vector<std::vector<TDemoStep>> demos;
    const courseware::TDocList& list = stage.Docs()->DocList();
    for (int d = 0; d < list.Count(); ++d) {
        // A document without steps gets an empty entry too, so an index into the result is the
        // document's index.
        std::vector<TDemoStep>& steps = demos.emplace_back();
        const courseware::TMacro& macro = list.Items(d)->MacroDemo();
        for (int i = 0; i < macro.Count(); ++i) {
            const courseware::TMacroItem& item = *macro.Items(i);
            // A sleep is stored with an empty name and any other command with a time of 0, the
            // same shape as the steps written out in the tests, so whole vectors can be compared.
            steps.push_back({item.Cmd(), item.Cmd() == mcSleep ? QString() : item.Control().Name(),
                             item.Cmd() == mcSleep ? item.mSeconds() : 0});
        }
    }
    return demos;
}

// The wait of 301 stands between a press and its release, so a rewrite that merged or reordered
// steps would fail the comparison.
const std::vector<TDemoStep> Recorded{
    {mcMouseToControl, QStringLiteral("Edit1")},
    {mcMouseDown, QStringLiteral("Edit1")},
    {mcMouseUp, QStringLiteral("Edit1")},
    {mcSleep, {}, 1250},
    {mcMouseToControl, QStringLiteral("Button1")},
    {mcMouseDown, QStringLiteral("Button1")},
    {mcSleep, {}, 301},
    {mcMouseUp, QStringLiteral("Button1")},
};

TEST(MacroDemoTextTest, RecordedStepsReplaceTheRecordedOnesOfOneDemoAndKeepTheAuthorsOwnAndTheRestOfTheFile)
{
    const QByteArray original = ExampleCourse();
    const std::vector<course::TBodyValue> documents = course::FindBodyValues(original);
    ASSERT_GE(documents.size(), 3u);
    const std::vector<std::vector<TDemoStep>> before = DemosOf(original);
    // Index 2 is the reason three documents are required above.
    for (const std::size_t index : {std::size_t{0}, std::size_t{2}}) {
        SCOPED_TRACE(index);
        const course::TBodyValue& document = documents[index];
        // A document without a MacroDemo has -1 here, which would be no length for the byte
        // comparisons below.
        ASSERT_GE(document.DemoBegin, 0);
        const QByteArray written = course::WithMacroDemo(original, document, Recorded);

        // The recorded steps take the place of the ones a recording makes;
        // the author's own (a select, an execute) stay where they stand.
        std::vector<std::vector<TDemoStep>> expected = before;
        expected[index].clear();
        bool placed = false;
        for (const TDemoStep& step : before[index]) {
            const bool recordable = step.Cmd == mcMouseToControl || step.Cmd == courseware::mcMouseDown
                                    || step.Cmd == courseware::mcMouseUp || step.Cmd == mcSleep;
            // The exchange yields the old value of placed and sets it, so just the first
            // recordable step brings in the eight recorded ones and later ones are dropped. For
            // example select, move, press, execute, release becomes select, the eight steps,
            // execute.
            if (!recordable)
                expected[index].push_back(step);
            else if (!std::exchange(placed, true))
                expected[index].insert(expected[index].end(), Recorded.begin(), Recorded.end());
        }
        ASSERT_TRUE(placed);
        // With equal sizes the demo would hold no step besides the recorded ones, and the test
        // would prove nothing about keeping the others.
        ASSERT_NE(expected[index].size(), Recorded.size()) << "the example has no step of the author's own here";
        // All documents are compared, so a change that slipped into a neighbour's demo fails too.
        EXPECT_EQ(DemosOf(written), expected);
        // Everything outside the value is the file's own bytes.
        const qsizetype tail = original.size() - document.DemoEnd;
        EXPECT_EQ(written.first(document.DemoBegin), original.first(document.DemoBegin));
        // The tail is measured from the end because the new value may be longer or shorter than
        // the old one.
        EXPECT_EQ(written.last(tail), original.last(tail));
    }
}

TEST(MacroDemoTextTest, TheValueIsLaidOutAsTheExamplesAre)
{
    const QByteArray text =
        course::MacroValueText({{mcMouseToControl, QStringLiteral("Button1")}, {mcSleep, {}, 800}}, "        ", "\n");
    // The indent passed in is the property's own, 8 spaces, so items stand at 10 and their
    // properties at 12. The text starts with the space after the equals sign and ends without a
    // line break.
    EXPECT_EQ(text, " <\n"
                    "          item\n"
                    "            Cmd = mcMouseToControl\n"
                    "            Control = 'Button1'\n"
                    "          end\n"
                    "          item\n"
                    "            Cmd = mcSleep\n"
                    "            mSeconds = 800\n"
                    "          end>");
    EXPECT_EQ(course::MacroValueText({}, "        ", "\n"), " <>");
    // The example lays its first demonstration out the same way.
    EXPECT_TRUE(ExampleCourse().contains("MacroDemo = <\n          item\n            Cmd = mcMouseToControl\n"
                                         "            Control = 'Button1'\n          end\n"));
}

TEST(MacroDemoTextTest, ADocumentWithoutADemoGetsOneAndCarriageReturnLinesStay)
{
    const QByteArray course = "object Stage1: TStage\r\n"
                              "  object Docs1: TDocs\r\n"
                              "    List = <\r\n"
                              "      item\r\n"
                              "        Title = 'One'\r\n"
                              "      end\r\n"
                              "      item\r\n"
                              "        Title = 'Two'\r\n"
                              "        MacroDemo = <>\r\n"
                              "      end>\r\n"
                              "  end\r\n"
                              "  object Button1: TButton\r\n"
                              "  end\r\n"
                              "end\r\n";
    const std::vector<course::TBodyValue> documents = course::FindBodyValues(course);
    ASSERT_EQ(documents.size(), 2u);
    // -1 marks a document that has no MacroDemo at all; the second one has an empty value and so
    // has a place.
    EXPECT_EQ(documents[0].DemoBegin, -1);
    const std::vector<TDemoStep> click{{mcMouseToControl, QStringLiteral("Button1")},
                                       {mcMouseDown, QStringLiteral("Button1")},
                                       {mcMouseUp, QStringLiteral("Button1")}};
    for (const course::TBodyValue& document : documents) {
        const QByteArray written = course::WithMacroDemo(course, document, click);
        EXPECT_FALSE(written.contains("\n\n")) << written.toStdString();
        // Each CR LF pair contains one line feed, so the counts agree when no line feed stands
        // without its carriage return.
        EXPECT_EQ(written.count("\r\n"), written.count('\n')) << "a bare line feed in a CR LF file";
        const auto demos = DemosOf(written);
        // The loop has no index, so the document's line tells which of the two was rewritten.
        EXPECT_EQ(demos[document.Line == documents[0].Line ? 0 : 1], click);
    }
    // The added property follows the title at the same indent, 8 spaces, and takes the file's own
    // line ending.
    const QByteArray added = course::WithMacroDemo(course, documents[0], click);
    EXPECT_TRUE(added.contains("        Title = 'One'\r\n        MacroDemo = <\r\n          item\r\n"))
        << added.toStdString();
}

}  // namespace
