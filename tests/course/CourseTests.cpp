#include "common/QtSlots.h"
#include "course/CourseCheck.h"
#include "course/CourseLimits.h"
#include "course/CourseReading.h"
#include "course/RtfBody.h"
#include "course/Stage.h"
#include "courseware/DocSet.h"
#include "forms/FormTextParser.h"
#include "platform/MessageBox.h"
#include "platform/PublishedMethods.h"

#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using course::TCourseFault;

// Every step command, a design point, both kinds of method and a nested
// outline: a course that checks clean.
QByteArray CleanCourse()
{
    QFile file(QStringLiteral(PALTSEKHOD_TEST_DATA "/course.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "tests/data/course.txt";
    return file.readAll();
}

// The course with its first Original replaced by Replacement, and the line
// the replacement starts on.
struct TEdited {
    QByteArray Text;
    int Line = 0;
};

int LineOf(const QByteArray& text, const char* part)
{
    const qsizetype at = text.indexOf(part);
    EXPECT_GE(at, 0) << part;
    return static_cast<int>(text.left(at).count('\n')) + 1;
}

std::string Describe(const std::vector<TCourseFault>& faults)
{
    std::string text = std::to_string(faults.size()) + " faults";
    for (const TCourseFault& fault : faults)
        text += "\n" + std::to_string(fault.Line) + ": " + fault.Message.toStdString();
    return text;
}

TEdited Edit(const char* original, const char* replacement)
{
    TEdited edited{CleanCourse()};
    const qsizetype at = edited.Text.indexOf(original);
    EXPECT_GE(at, 0) << original;
    edited.Line = static_cast<int>(edited.Text.left(at).count('\n')) + 1;
    edited.Text.replace(at, qstrlen(original), replacement);
    return edited;
}

class TRecordedMessages : public platform::IMessageBoxService {
public:
    void ShowMessage(const QString& text, platform::TMessageKind) override { Shown.append(text); }
    QStringList Shown;
};

// A window of the application beside the course's stage, with a button a
// course could try to reach as Host.Button1.
class CourseTest : public ::testing::Test {
protected:
    CourseTest()
    {
        Host.setObjectName(QStringLiteral("Host"));
        HostButton->setObjectName(QStringLiteral("Button1"));
    }

    QWidget Host;
    QPushButton* HostButton = new QPushButton(&Host);
    TRecordedMessages Messages;
    platform::TMessageBoxScope Scope{Messages};
};

TEST_F(CourseTest, ACleanCourseReadsAndChecksWithoutFaultsAndListsItsOutlineAndSteps)
{
    course::TStage stage;
    EXPECT_NO_THROW(course::ReadCourse(CleanCourse(), stage));
    ASSERT_NE(stage.Docs(), nullptr);
    EXPECT_EQ(stage.Docs()->Count(), 3);

    course::TCourseOutline outline;
    const std::vector<TCourseFault> faults = course::CheckCourse(CleanCourse(), &outline);
    EXPECT_TRUE(faults.empty()) << Describe(faults);
    QStringList documents;
    for (const course::TCheckedDocument& doc : outline.Documents)
        documents << QStringLiteral("%1 %2 %3").arg(doc.Level).arg(doc.StoredLevel).arg(doc.Title);
    EXPECT_EQ(documents, QStringList({QStringLiteral("0 0 Введение"), QStringLiteral("1 1 Пальцы левой руки"),
                                      QStringLiteral("1 1 Пальцы правой руки")}));
    QStringList macros;
    for (const course::TCheckedMacro& macro : outline.Macros) {
        macros << QStringLiteral("document %1 %2:").arg(macro.Document).arg(macro.Name);
        for (const course::TCheckedStep& step : macro.Steps)
            macros << (step.KnownCommand ? QStringLiteral("  ") : QStringLiteral("  unknown ")) + step.Text;
    }
    const QStringList expected = {
        QStringLiteral("document 0 MacroDemo:"), QStringLiteral("  MouseToControl(Button1)"),
        QStringLiteral("  MouseDown(Label1)"),   QStringLiteral("  MouseUp(CheckBox1)"),
        QStringLiteral("  MouseToPoint(12,30)"), QStringLiteral("  Repaint(Edit1)"),
        QStringLiteral("  Sleep(250)"),          QStringLiteral("document 0 MacroNext:"),
        QStringLiteral("  Execute(ClearEdits)"), QStringLiteral("  Notify(ShowDocTitle)"),
        QStringLiteral("  Select(1)"),           QStringLiteral("document 1 MacroBack:"),
        QStringLiteral("  Select(diBack)"),
    };
    EXPECT_EQ(macros, expected) << macros.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Messages.Shown.isEmpty());
}

// Opening a course and checking it look at each body for its bounds and for
// what the RTF reader refuses, from one reading of it.
TEST_F(CourseTest, OpeningOrCheckingACourseReadsEachOfItsBodiesOnce)
{
    QFile file(QStringLiteral(PALTSEKHOD_SOURCE_DIR "/examples/home-row.course"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "examples/home-row.course";
    const QByteArray example = file.readAll();

    qint64 before = course::RtfBodiesRead();
    course::TStage stage;
    ASSERT_NO_THROW(course::ReadCourse(example, stage));
    const qint64 openReads = course::RtfBodiesRead() - before;
    ASSERT_NE(stage.Docs(), nullptr);
    const courseware::TDocList& list = stage.Docs()->DocList();
    qint64 bodies = 0;
    for (int i = 0; i < list.Count(); ++i)
        bodies += list.Items(i)->RTF().isEmpty() ? 0 : 1;
    ASSERT_GT(bodies, 1);
    EXPECT_EQ(openReads, bodies) << "at open";

    before = course::RtfBodiesRead();
    const std::vector<TCourseFault> faults = course::CheckCourse(example);
    EXPECT_TRUE(faults.empty()) << Describe(faults);
    EXPECT_EQ(course::RtfBodiesRead() - before, bodies) << "at the check";
}

TEST_F(CourseTest, TheStagesNotifySlotTakesTheSenderThoughItsClassOnlyNamesIt)
{
    // Stage.h declares the slot with TPersistent forward-declared.
    course::TStage stage;
    const QMetaMethod method = platform::FindPublishedMethod(&stage, u"ShowDocTitle");
    ASSERT_TRUE(method.isValid());
    EXPECT_TRUE(platform::TakesSender(method));
    EXPECT_NO_THROW(platform::TMethod(method, &stage).Call(nullptr));
}

TEST_F(CourseTest, NoSlotOfQtsClassesIsAMethodOfTheStageOnlyItsOwn)
{
    course::TStage stage;
    const QStringList walked = ExpectNoQtSlotIsPublished(stage, QWidget::staticMetaObject);
    for (const char* name :
         {"deleteLater", "close", "hide", "showFullScreen", "showMinimized", "lower", "setFocus", "update", "repaint"})
        EXPECT_TRUE(walked.contains(QLatin1String(name))) << name;
    for (const char16_t* name :
         {u"ClearEdits", u"ToggleChecks", u"CopyEditToLabel", u"SelectFirstDoc", u"ShowDocTitle"})
        EXPECT_TRUE(platform::FindPublishedMethod(&stage, name).isValid());
}

// The clean course with its first document's RTF body made Size bytes long.
QByteArray CourseWithBodyOf(qsizetype size)
{
    const QByteArray course = CleanCourse();
    course::TStage stage;
    course::ReadCourse(course, stage);
    const qsizetype shortBy = size - stage.Docs()->DocList().Items(0)->RTF().size();
    EXPECT_GE(shortBy, 0);
    const char* start = "RTF = '{\\rtf1\\ansi\\ansicpg1251 ";
    return QByteArray(course).replace(start, start + QByteArray(shortBy, 'x'));
}

TEST_F(CourseTest, AnRtfBodyPastItsBoundsIsRefusedAtItsLineByTheCheckAndTheReader)
{
    const QByteArray at = CourseWithBodyOf(course::MaxRtfBodySize);
    course::TStage atStage;
    EXPECT_NO_THROW(course::ReadCourse(at, atStage));
    EXPECT_EQ(atStage.Docs()->DocList().Items(0)->RTF().size(), course::MaxRtfBodySize);
    std::vector<TCourseFault> faults = course::CheckCourse(at);
    EXPECT_TRUE(faults.empty()) << Describe(faults);

    // Past the bytes, and within them but with letters of 1638 points on
    // empty paragraphs, which could lay out taller than the view takes.
    const QByteArray tall =
        QByteArray(CleanCourse())
            .replace("RTF = '{\\rtf1\\ansi\\ansicpg1251 ",
                     "RTF = '{\\rtf1\\ansi\\ansicpg1251\\fs3276 " + QByteArray("\\par").repeated(2000));
    const struct {
        QByteArray Course;
        QString Fault;
    } cases[] = {
        {CourseWithBodyOf(course::MaxRtfBodySize + 1),
         QStringLiteral("the RTF body of 65537 bytes is longer than the 65536 bytes a document may hold")},
        {tall, QStringLiteral("the RTF body could lay out ")},
    };
    for (const auto& c : cases) {
        const int line = LineOf(c.Course, "RTF = ");
        faults = course::CheckCourse(c.Course);
        ASSERT_EQ(faults.size(), 1u) << Describe(faults);
        EXPECT_EQ(faults[0].Line, line);
        EXPECT_TRUE(faults[0].Message.startsWith(c.Fault)) << faults[0].Message.toStdString();
        EXPECT_TRUE(faults[0].Message.endsWith(c.Course == tall
                                                   ? QStringLiteral("more than the 4000000 a document may take")
                                                   : QStringLiteral("a document may hold")))
            << faults[0].Message.toStdString();
        course::TStage stage;
        try {
            course::ReadCourse(c.Course, stage);
            ADD_FAILURE() << "no error";
        } catch (const course::ECourseError& error) {
            EXPECT_EQ((TCourseFault{error.Line(), error.What()}), faults[0]);
        }
    }
    EXPECT_TRUE(Messages.Shown.isEmpty());
}

struct TFaultCase {
    const char* Name;
    const char* Original;
    const char* Replacement;
    const char* Message;
};

class CheckFaults : public CourseTest, public ::testing::WithParamInterface<TFaultCase> {};

TEST_P(CheckFaults, AreFoundOnceAtTheLineOfTheOffendingValue)
{
    const TEdited course = Edit(GetParam().Original, GetParam().Replacement);
    const std::vector<TCourseFault> faults = course::CheckCourse(course.Text);
    ASSERT_EQ(faults.size(), 1u) << Describe(faults);
    EXPECT_EQ(faults[0].Message, QString::fromUtf8(GetParam().Message));
    EXPECT_EQ(faults[0].Line, course.Line);
    EXPECT_TRUE(Messages.Shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckFaults,
    ::testing::Values(
        TFaultCase{"UnknownCommand", "mcMouseDown", "mcFly", "'mcFly' is no macro command"},
        TFaultCase{"ControlBindsToNothing", "'Label1'", "'Label9'", "Control 'Label9' binds to nothing in the stage"},
        TFaultCase{"ControlOutsideTheStage", "'Label1'", "'Host.Button1'",
                   "Control 'Host.Button1' binds to a component outside the stage"},
        TFaultCase{"ControlIsNoControl", "'Edit1'", "'Point1'", "Control 'Point1' is no control"},
        TFaultCase{"ControlLeftEmpty", "'CheckBox1'", "''", "the mcMouseUp step names no control"},
        TFaultCase{"PointBindsToNothing", "Point = 'Point1'", "Point = 'Point2'",
                   "Point 'Point2' binds to nothing in the stage"},
        TFaultCase{"PointIsNoDesignPoint", "Point = 'Point1'", "Point = 'Button1'",
                   "Point 'Button1' is no design point"},
        TFaultCase{"MethodBindsToNothing", "'ClearEdits'", "'Launch'", "Method 'Launch' is no method of the stage"},
        TFaultCase{"MethodOfQtsClasses", "'ClearEdits'", "'deleteLater'",
                   "Method 'deleteLater' is no method of the stage"},
        TFaultCase{"NotifyOfQtsClasses", "'ShowDocTitle'", "'close'", "Notify 'close' is no method of the stage"},
        TFaultCase{"ExecuteOfAMethodWithArguments", "'ClearEdits'", "'ShowDocTitle'",
                   "Method 'ShowDocTitle' takes arguments: an Execute step calls a method of none"},
        TFaultCase{"NotifyOfAMethodWithoutSender", "'ShowDocTitle'", "'ClearEdits'",
                   "Notify 'ClearEdits' does not take the sender: a Notify step calls a method of one "
                   "argument, the document whose macro runs"},
        TFaultCase{"SelectBeyondTheLastDocument", "SelectDocIndex = 1", "SelectDocIndex = 3",
                   "SelectDocIndex 3 names no document: it must lie in -7..2"},
        TFaultCase{"SelectBelowUpNext", "SelectDocIndex = -2", "SelectDocIndex = -8",
                   "SelectDocIndex -8 names no document: it must lie in -7..2"},
        TFaultCase{"FirstDocumentBelowTheTop", "Level = 0", "Level = 1",
                   "the first document has level 1; the list reads it as 0"},
        TFaultCase{"OutlineJumpsTwoLevels", "Level = 1", "Level = 2",
                   "level 2 after level 0 goes more than one level down; the list reads it as 1"},
        TFaultCase{"NegativeLevel", "Level = 1", "Level = -1", "level -1 is below 0; the list reads it as 0"},
        TFaultCase{"RtfTheReaderRefuses", "RTF = '{\\rtf1", "RTF = '{\\rtx1",
                   "the RTF body is not read cleanly: offset 0: the data does not start with {\\rtf"},
        TFaultCase{"ValueOfTheWrongKindInAList", "Title = 'Пальцы левой руки'", "Title = 5",
                   "expected a string, found an 8-bit integer"},
        TFaultCase{"PropertyADocumentHasNot", "Title = 'Пальцы правой руки'", "Titel = 'Пальцы правой руки'",
                   "an item of List has no property 'Titel'"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CourseTest, SelectedEqualToTheCountIsRefusedAndLeavesTheSetWithoutADocument)
{
    const TEdited edited = Edit("    Selected = 0", "    Selected = 3");
    EXPECT_EQ(course::CheckCourse(edited.Text),
              (std::vector<TCourseFault>{
                  {edited.Line, QStringLiteral("Selected 3 names no document: it must lie in -1..2")}}));

    course::TStage stage;
    course::TCourseReading reading(edited.Text);
    EXPECT_TRUE(reading.ReadOnto(stage).empty());
    const auto* docs = stage.findChild<courseware::TDocs*>(QStringLiteral("Docs1"));
    ASSERT_NE(docs, nullptr);
    ASSERT_EQ(docs->Count(), 3);
    EXPECT_EQ(docs->SelIndex(), -1);
    EXPECT_EQ(docs->DocList().Current(), nullptr);

    EXPECT_TRUE(course::CheckCourse(Edit("    Selected = 0", "    Selected = -1").Text).empty());
}

TEST_F(CourseTest, EveryFaultIsFoundInLineOrderNotOnlyTheFirst)
{
    QByteArray text = CleanCourse();
    // The document list stops reading at the first of them.
    text.replace("mcMouseDown", "mcFly").replace("mcRepaint", "mcBounce").replace("'ClearEdits'", "'Launch'");
    text.replace("Title = 'Пальцы правой руки'", "Title = 3");
    const std::vector<TCourseFault> faults = course::CheckCourse(text);
    ASSERT_EQ(faults.size(), 4u) << Describe(faults);
    EXPECT_EQ(faults[0], (TCourseFault{LineOf(text, "mcFly"), QStringLiteral("'mcFly' is no macro command")}));
    EXPECT_EQ(faults[1], (TCourseFault{LineOf(text, "mcBounce"), QStringLiteral("'mcBounce' is no macro command")}));
    EXPECT_EQ(faults[2],
              (TCourseFault{LineOf(text, "'Launch'"), QStringLiteral("Method 'Launch' is no method of the stage")}));
    EXPECT_EQ(faults[3],
              (TCourseFault{LineOf(text, "Title = 3"), QStringLiteral("expected a string, found an 8-bit integer")}));
}

TEST_F(CourseTest, ABinaryCourseIsCheckedAlikeWithItsFaultsAtTheirOffset)
{
    const QByteArray binary = platform::ObjectTextToBinary(QByteArrayView(Edit("mcMouseDown", "mcFly").Text));
    const qsizetype offset = binary.indexOf("\x07\x05mcFly");
    ASSERT_GT(offset, 0);
    const std::vector<TCourseFault> faults = course::CheckCourse(binary);
    ASSERT_EQ(faults.size(), 1u) << Describe(faults);
    EXPECT_EQ(faults[0], (TCourseFault{0, QStringLiteral("offset %1: 'mcFly' is no macro command").arg(offset)}));
}

struct TReadCase {
    const char* Name;
    const char* Original;
    const char* Replacement;
    const char* What;
};

class ReadFaults : public CourseTest, public ::testing::WithParamInterface<TReadCase> {};

TEST_P(ReadFaults, RefuseTheCourseWithTheFaultAtItsLineAndShowNothing)
{
    const TEdited course = Edit(GetParam().Original, GetParam().Replacement);
    course::TStage stage;
    try {
        course::ReadCourse(course.Text, stage);
        FAIL() << "no error";
    } catch (const course::ECourseError& error) {
        // Among every fault of the course, each on a line of the message.
        const TCourseFault fault{course.Line, QString::fromUtf8(GetParam().What)};
        const auto found = std::find(error.Faults().begin(), error.Faults().end(), fault);
        ASSERT_NE(found, error.Faults().end()) << Describe(error.Faults());
        EXPECT_TRUE(error.Message().split(QLatin1Char('\n')).contains(course::FaultLine(*found)));
        EXPECT_TRUE(course::FaultLine(*found).startsWith(QStringLiteral("строка %1: ").arg(course.Line)));
    }
    EXPECT_TRUE(Messages.Shown.isEmpty()) << Messages.Shown.join(QLatin1Char('\n')).toStdString();
    // CheckCourse tells the same fault alike.
    const std::vector<TCourseFault> faults = course::CheckCourse(course.Text);
    const TCourseFault fault{course.Line, QString::fromUtf8(GetParam().What)};
    EXPECT_NE(std::find(faults.begin(), faults.end(), fault), faults.end()) << Describe(faults);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadFaults,
    ::testing::Values(
        TReadCase{"ParserError", "Left = 12", "Left 12",
                  "expected '=' after the property Left, found the number 12; the reading stops here"},
        TReadCase{"ReaderError", "Caption = 'Метка'", "Colour = 'Метка'", "TLabel has no property 'Colour'"},
        TReadCase{"OnClickOfQtsClasses", "OnClick = SelectFirstDoc", "OnClick = deleteLater",
                  "OnClick names \"deleteLater\", which is no method of the stage"},
        TReadCase{"ExecuteOfQtsClasses", "'ClearEdits'", "'showFullScreen'",
                  "Method 'showFullScreen' is no method of the stage"},
        TReadCase{"NotifyOfQtsClasses", "'ShowDocTitle'", "'hide'", "Notify 'hide' is no method of the stage"},
        TReadCase{"NameGivenTwice", "object Edit1: TEdit", "object button1: TEdit",
                  "a second object is named 'button1'"},
        TReadCase{"StringTakesNoWord", "Caption = 'Метка'", "Caption = Label",
                  "the property 'Caption' takes a string in quotes, found the word 'Label'"},
        TReadCase{"StringTakesNoBoolean", "Caption = 'Метка'", "Caption = True",
                  "the property 'Caption' takes a string in quotes, found True"},
        TReadCase{"ErrorTheDocumentListCatches", "mcMouseDown", "mcFly", "'mcFly' is no macro command"},
        TReadCase{"ErrorTheDocumentListCatchesInADocument", "Level = 1", "Level = 'one'",
                  "expected an integer, found a short string"},
        TReadCase{"ErrorTheDocumentListCatchesInAStep", "Method = 'ClearEdits'", "Methd = 'ClearEdits'",
                  "an item of MacroNext has no property 'Methd'"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Broken courses, each a small file: every fault with its line and words,
// the same from the check and in the error that refuses the course at open.
struct TBrokenCourse {
    const char* File;
    std::vector<std::pair<int, const char*>> Faults;
};

QByteArray Broken(const char* file)
{
    QFile course(QStringLiteral(PALTSEKHOD_TEST_DATA "/broken/") + QLatin1String(file));
    EXPECT_TRUE(course.open(QIODevice::ReadOnly)) << file;
    return course.readAll();
}

class BrokenCourses : public CourseTest, public ::testing::WithParamInterface<TBrokenCourse> {};

TEST_P(BrokenCourses, TellEveryFaultAtItsLineAtCheckAndAtOpen)
{
    const QByteArray text = Broken(GetParam().File);
    std::vector<TCourseFault> expected;
    for (const auto& [line, words] : GetParam().Faults)
        expected.push_back({line, QString::fromUtf8(words)});
    EXPECT_EQ(course::CheckCourse(text), expected) << Describe(course::CheckCourse(text));
    // Every fault is told with its place, the syntax error too.
    for (const TCourseFault& fault : course::CheckCourse(text))
        EXPECT_FALSE(fault.Where.isEmpty()) << fault.Message.toStdString();
    course::TStage stage;
    try {
        course::ReadCourse(text, stage);
        ADD_FAILURE() << "no error";
    } catch (const course::ECourseError& error) {
        EXPECT_EQ(error.Faults(), expected);
        EXPECT_EQ(error.Message().split(QLatin1Char('\n')).size(), static_cast<qsizetype>(expected.size()));
    }
    EXPECT_TRUE(Messages.Shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenCourses,
    ::testing::Values(
        TBrokenCourse{"stage-faults.course",
                      {{22, "OnClick names \"SelectFirstDok\", which is no method of the stage"},
                       {29, "the property 'Checked' takes True or False, found the word 'Flase'"},
                       {31, "class TSlider not found"}}},
        TBrokenCourse{"sizes.course",
                      {{9, "Selected 5 names no document: it must lie in -1..0"},
                       {11, "a second document set 'Docs2': a course has one"},
                       {13, "the control 'Button1' at 300,20 of 90×30 does not lie within the stage of 320×200"},
                       {22, "Width -5 is not a size: it must lie in 1..4096"}}},
        TBrokenCourse{"steps.course",
                      {{10, "'mcFly' is no macro command"},
                       {14, "Control 'Point1' is no control"},
                       {18, "SelectDocIndex 4 names no document: it must lie in -7..1"},
                       // A command that is no word is that fault alone, not a step of another command.
                       {21, "expected an identifier, found an 8-bit integer"},
                       {26, "level 2 after level 0 goes more than one level down; the list reads it as 1"}}},
        // What comes before a syntax error is still read and told.
        TBrokenCourse{"syntax.course",
                      {{5, "the property 'Caption' takes a string in quotes, found True"},
                       {6, "Width 5000 is not a size: it must lie in 1..4096"},
                       {7, "expected '=' after the property Left, found the number 10; the reading stops here"}}}),
    [](const auto& info) {
        std::string name = info.param.File;
        name = name.substr(0, name.find('.'));
        std::erase(name, '-');
        return name;
    });

TEST_F(CourseTest, EveryValueHasItsPlaceInTheStreamAndItsTextLines)
{
    const QByteArray text = CleanCourse();
    const std::vector<course::TCourseValuePlace> places = course::CourseValuePlaces(text);
    auto find = [&places](const char* path) -> const course::TCourseValuePlace* {
        for (const course::TCourseValuePlace& place : places)
            if (place.Path == QLatin1String(path))
                return &place;
        return nullptr;
    };
    const course::TCourseValuePlace* rtf = find("Docs1.List[0].RTF");
    ASSERT_NE(rtf, nullptr);
    EXPECT_EQ(rtf->FirstLine, LineOf(text, "RTF = "));
    EXPECT_EQ(rtf->NameLine, rtf->FirstLine);
    EXPECT_EQ(rtf->LastLine, rtf->FirstLine);
    EXPECT_FALSE(rtf->Refused);
    const QByteArray stream = platform::ObjectTextToBinary(QByteArrayView(text));
    EXPECT_TRUE(stream.mid(rtf->Begin, rtf->End - rtf->Begin).endsWith("\\par}"));
    // A value in pieces over three lines, with a blank line after it.
    QByteArray pieces = text;
    pieces.replace("RTF = '{\\rtf1\\ansi\\ansicpg1251 ",
                   "RTF =\n          '{\\rtf1\\ansi' +\n          '\\ansicpg1251 ");
    pieces.replace("\\par}'\n", "\\par}'\n\n");
    for (const course::TCourseValuePlace& place : course::CourseValuePlaces(pieces)) {
        if (place.Path == QLatin1String("Docs1.List[0].RTF")) {
            EXPECT_EQ(place.NameLine, LineOf(pieces, "RTF ="));
            EXPECT_EQ(place.FirstLine, LineOf(pieces, "'{\\rtf1\\ansi' +"));
            EXPECT_EQ(place.LastLine, LineOf(pieces, "\\ansicpg1251 "));
        }
    }
    const course::TCourseValuePlace* control = find("Docs1.List[0].MacroDemo[1].Control");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->FirstLine, LineOf(text, "'Label1'"));
    const course::TCourseValuePlace* item = find("Docs1.List[2]");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->FirstLine, LineOf(text, "Title = 'Пальцы правой руки'") - 1);
    ASSERT_NE(find("Button1.OnClick"), nullptr);
}

TEST_F(CourseTest, ABooleanTakesTrueOrFalseAndNothingElse)
{
    for (const char* value : {"Flase", "'False'", "1"}) {
        const TEdited course = Edit("Caption = 'Готово'", (QByteArray("Checked = ") + value).constData());
        const std::vector<TCourseFault> faults = course::CheckCourse(course.Text);
        ASSERT_EQ(faults.size(), 1u) << value << Describe(faults);
        EXPECT_EQ(faults[0].Line, course.Line);
        EXPECT_TRUE(faults[0].Message.startsWith(QStringLiteral("the property 'Checked' takes True or False, found ")))
            << faults[0].Message.toStdString();
    }
    for (const char* value : {"True", "False"})
        EXPECT_TRUE(course::CheckCourse(Edit("Caption = 'Готово'", (QByteArray("Checked = ") + value).constData()).Text)
                        .empty());
}

TEST_F(CourseTest, ABinaryCoursesReadErrorNamesItsOffset)
{
    const QByteArray binary = platform::ObjectTextToBinary(QByteArrayView(Edit("mcMouseDown", "mcFly").Text));
    course::TStage stage;
    try {
        course::ReadCourse(binary, stage);
        FAIL() << "no error";
    } catch (const course::ECourseError& error) {
        EXPECT_EQ(error.Line(), 0);
        EXPECT_EQ(error.What(),
                  QStringLiteral("offset %1: 'mcFly' is no macro command").arg(binary.indexOf("\x07\x05mcFly")));
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Docs1, документ 1 «Введение», MacroDemo, шаг 2, Cmd: ") + error.What());
    }
    EXPECT_TRUE(Messages.Shown.isEmpty());
}

}  // namespace
