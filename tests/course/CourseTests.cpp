/*
 * Checks how a course is read onto a stage and how its faults and warnings are told, in the text
 * form and in the binary form. Many tests take the clean course from the test data, make one edit
 * and compare the result with the line of that edit, so the clean course has to stay free of
 * faults and warnings. CheckCourse returns the faults it finds, while ReadCourse throws an
 * ECourseError that carries them. Further tests cover the places of values, the bounds on counts
 * and the index that finds components by name. The CourseTest fixture records message boxes, so
 * that a test can expect none.
 */
#include "common/QtSlots.h"
#include "course/CourseCheck.h"
#include "course/CourseLimits.h"
#include "course/CourseMap.h"
#include "course/CourseReading.h"
#include "course/RtfBody.h"
#include "course/Stage.h"
#include "courseware/DocSet.h"
#include "courseware/Docs.h"
#include "forms/FormStream.h"
#include "forms/FormTextParser.h"
#include "platform/Components.h"
#include "platform/MessageBox.h"
#include "platform/PublishedMethods.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>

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
    // Counted from 1. For a replacement of several lines it is the first of them, and the tables
    // below give other lines as a distance from it.
    int Line = 0;
};

// Finds the first match, so a part that occurs more than once has to be given with enough of its
// surroundings to tell the right place.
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

// Changes the first match and leaves later ones, so the tables below pick an original by what
// comes first in the course. An original that begins with a line feed gives the line which that
// feed ends: the row that removes mSeconds gets the line above it.
TEdited Edit(const char* original, const char* replacement)
{
    TEdited edited{CleanCourse()};
    const qsizetype at = edited.Text.indexOf(original);
    EXPECT_GE(at, 0) << original;
    edited.Line = static_cast<int>(edited.Text.left(at).count('\n')) + 1;
    edited.Text.replace(at, qstrlen(original), replacement);
    return edited;
}

// Takes the place of real message boxes and keeps their texts, so a test neither waits for a click
// nor misses a box that was shown.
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

    // The order of these members matters. The button is made with Host as its parent, and Scope
    // refers to Messages, so Host and Messages have to be constructed first. Members are destroyed
    // in reverse order, so Scope ends while Messages still exists.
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
    // Macros without steps are not listed: the first document also has an empty MacroPrev, and it
    // is missing from the expected lines.
    for (const course::TCheckedMacro& macro : outline.Macros) {
        macros << QStringLiteral("document %1 %2:").arg(macro.Document).arg(macro.Name);
        for (const course::TCheckedStep& step : macro.Steps)
            macros << (step.KnownCommand ? QStringLiteral("  ") : QStringLiteral("  unknown ")) + step.Text;
    }
    // A step reads as its command with the argument. Select(1) shows an index, while the -2 of the
    // second document's step shows as the name diBack.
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

    // The counter is shared by the whole program and other tests add to it, so the difference
    // before and after a call is what counts.
    qint64 before = course::RtfBodiesRead();
    course::TStage stage;
    ASSERT_NO_THROW(course::ReadCourse(example, stage));
    const qint64 openReads = course::RtfBodiesRead() - before;
    ASSERT_NE(stage.Docs(), nullptr);
    const courseware::TDocList& list = stage.Docs()->DocList();
    // A document without a body adds nothing, since there is no RTF to read.
    qint64 bodies = 0;
    for (int i = 0; i < list.Count(); ++i)
        bodies += list.Items(i)->RTF().isEmpty() ? 0 : 1;
    // With a single body, one reading per body and one reading per course would give the same
    // count.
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
    // The slot has to bear a null sender, since the call passes one.
    EXPECT_NO_THROW(platform::TMethod(method, &stage).Call(nullptr));
}

TEST_F(CourseTest, NoSlotOfQtsClassesIsAMethodOfTheStageOnlyItsOwn)
{
    course::TStage stage;
    // The walk returns the names it met. The list below shows that it went down to the slots
    // inherited from QObject and QWidget; without that, finding nothing published would prove
    // nothing.
    const QStringList walked = ExpectNoQtSlotIsPublished(stage, QWidget::staticMetaObject);
    for (const char* name :
         {"deleteLater", "close", "hide", "showFullScreen", "showMinimized", "lower", "setFocus", "update", "repaint"})
        EXPECT_TRUE(walked.contains(QLatin1String(name))) << name;
    // The look-up does not simply refuse slots: those the stage declares itself are found.
    for (const char16_t* name :
         {u"ClearEdits", u"ToggleChecks", u"CopyEditToLabel", u"SelectFirstDoc", u"ShowDocTitle"})
        EXPECT_TRUE(platform::FindPublishedMethod(&stage, name).isValid());
}

// The clean course with its first document's RTF body made Size bytes long.
QByteArray CourseWithBodyOf(qsizetype size)
{
    // The course is read once to learn how long the body is now, and the difference is filled with
    // the letter x, one byte each. A body of 100 bytes that is to have 65536 gets 65436 of them.
    const QByteArray course = CleanCourse();
    course::TStage stage;
    course::ReadCourse(course, stage);
    const qsizetype shortBy = size - stage.Docs()->DocList().Items(0)->RTF().size();
    EXPECT_GE(shortBy, 0);
    // The filler goes in after the header, so the RTF stays well formed. replace() changes each
    // match, so the course must hold this opening in one body.
    const char* start = "RTF = '{\\rtf1\\ansi\\ansicpg1251 ";
    return QByteArray(course).replace(start, start + QByteArray(shortBy, 'x'));
}

TEST_F(CourseTest, AnRtfBodyPastItsBoundsIsRefusedAtItsLineByTheCheckAndTheReader)
{
    // The bound itself is still allowed; one byte more is the first case below.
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
    // \fs counts half points, so 3276 is 1638 points, and 2000 paragraphs of that height make
    // 3276000 points before line spacing is added. The \par words take 2000 × 4 = 8000 bytes, far
    // under 65536, so this case breaks the height bound alone.
    const struct {
        QByteArray Course;
        QString Fault;
    } cases[] = {
        {CourseWithBodyOf(course::MaxRtfBodySize + 1),
         QStringLiteral("текст документа (RTF) в 65537 байт длиннее 65536 байт, которые может занимать документ")},
        {tall, QStringLiteral("текст документа (RTF) может занять в высоту ")},
    };
    for (const auto& c : cases) {
        const int line = LineOf(c.Course, "RTF = ");
        faults = course::CheckCourse(c.Course);
        ASSERT_EQ(faults.size(), 1u) << Describe(faults);
        EXPECT_EQ(faults[0].Line, line);
        EXPECT_TRUE(faults[0].Message.startsWith(c.Fault)) << faults[0].Message.toStdString();
        // The height computed for the tall body is left out of the comparison: its message is
        // checked at both ends, around the number.
        EXPECT_TRUE(faults[0].Message.endsWith(c.Course == tall
                                                   ? QStringLiteral("больше 4000000, которые может занимать документ")
                                                   : QStringLiteral("которые может занимать документ")))
            << faults[0].Message.toStdString();
        course::TStage stage;
        try {
            course::ReadCourse(c.Course, stage);
            ADD_FAILURE() << "no error";
        } catch (const course::ECourseError& error) {
            // With a single fault, the error's own line and words must be those of that fault, so
            // the reader and the check cannot drift apart.
            EXPECT_EQ((TCourseFault{error.Line(), error.What()}), faults[0]);
        }
    }
    EXPECT_TRUE(Messages.Shown.isEmpty());
}

// The rule a fault line keeps so that a teacher reads it in Russian. Taken
// out first: what stands in «…», '…' or "…" (names the teacher wrote), and a
// text of the component library in parentheses, which stays English and
// exact. Every Latin word of two letters or more that is left must then be an
// identifier the course file holds outside its strings and comments (a class,
// object, property or value name such as TLabel, Docs1, MacroDemo or
// mcMouseUp; the text form's names do not heed case) or one of the text
// form's own words. Returns the words that break the rule.
QStringList EnglishWordsOf(const QString& line, const QByteArray& course)
{
    // The library's texts that may reach a teacher, each whole.
    static const QRegularExpression libraryText(QStringLiteral(
        R"(\((?:Invalid argument in macro \S+ on line -?\d+\.|Class \w+: Object does not have an owner\.)"
        R"(|Class \w+: Owner did not return any form\.|Could not insert an item at level -?\d+\.|No doclist\.)"
        R"(|Could not write DocList resource\.|Could not create an internal TDocs component\.)"
        R"(|Could not read internal TDocs component from stream\.|Cannot assign a \S+ to a \S+)"
        R"(|Cannot cast a \S+ to a \S+|Method \S+ cannot be called with these arguments\.)\))"));
    static const QRegularExpression quoted(QStringLiteral(R"(«[^»]*»|'[^']*'|"[^"]*")"));
    static const QRegularExpression word(QStringLiteral(R"([A-Za-z_][A-Za-z0-9_]*)"));
    // Kept in folded case, since the look-up below folds too. These six are words of the text form
    // and need not occur in the course.
    QSet<QString> identifiers = {QStringLiteral("object"), QStringLiteral("end"),   QStringLiteral("item"),
                                 QStringLiteral("true"),   QStringLiteral("false"), QStringLiteral("nil")};
    QString text = QString::fromUtf8(course);
    // Strings and comments go first. Otherwise a word in a caption would count as an identifier,
    // and an English word in a message could hide behind it.
    text.remove(QRegularExpression(QStringLiteral(R"('[^'\n]*'|//[^\n]*)")));
    for (const QRegularExpressionMatch& match : word.globalMatch(text))
        identifiers.insert(match.captured().toCaseFolded());
    QString rest = line;
    rest.remove(libraryText).remove(quoted);
    QStringList english;
    for (const QRegularExpressionMatch& match : word.globalMatch(rest)) {
        const QString found = match.captured();
        // A single Latin letter passes, also when joined to digits or underscores.
        if (found.count(QRegularExpression(QStringLiteral("[A-Za-z]"))) >= 2
            && !identifiers.contains(found.toCaseFolded()))
            english << found;
    }
    return english;
}

TEST(FaultWords, AnEnglishWordOutsideNamesAndTheLibrarysTextBreaksTheRule)
{
    const QByteArray course = "object Stage: TStage\n  Caption = 'Hello world'\nend\n";
    EXPECT_TRUE(
        EnglishWordsOf(QStringLiteral("строка 2: Stage, Caption: свойство «Caption» у TStage"), course).isEmpty());
    EXPECT_TRUE(EnglishWordsOf(QStringLiteral("у шага неверный аргумент (Invalid argument in macro "
                                              "Docs1.DocList[0].MacroDemo on line 1.)"),
                               course)
                    .isEmpty());
    // Hello stands in the course, but in a string, so it is no identifier, and parentheses alone
    // do not make it a text of the library. Caption passes as a property name.
    EXPECT_EQ(EnglishWordsOf(QStringLiteral("Caption binds to nothing (Hello)"), course),
              (QStringList{QStringLiteral("binds"), QStringLiteral("to"), QStringLiteral("nothing"),
                           QStringLiteral("Hello")}));
}

// One edit of the clean course and the whole message it must give. Name becomes part of the test's
// name, where GoogleTest takes letters, digits and underscores.
struct TFaultCase {
    const char* Name;
    const char* Original;
    const char* Replacement;
    const char* Message;
};

class CheckFaults : public CourseTest, public ::testing::WithParamInterface<TFaultCase> {};

// Exactly one fault is expected, so a row's edit must not upset something else in the course, and
// the value at fault has to stand on the line where the edit starts.
TEST_P(CheckFaults, AreFoundOnceAtTheLineOfTheOffendingValue)
{
    const TEdited course = Edit(GetParam().Original, GetParam().Replacement);
    const std::vector<TCourseFault> faults = course::CheckCourse(course.Text);
    ASSERT_EQ(faults.size(), 1u) << Describe(faults);
    EXPECT_EQ(faults[0].Message, QString::fromUtf8(GetParam().Message));
    EXPECT_EQ(faults[0].Line, course.Line);
    EXPECT_EQ(EnglishWordsOf(course::FaultLine(faults[0]), course.Text), QStringList());
    EXPECT_TRUE(Messages.Shown.isEmpty());
}

// The course has three documents, so the highest index is 2. The first Level = 1 is the second
// document's: as 2 it comes after 0 and is read as 1, and as -1 it is read as 0. In both cases the
// third document's 1 fits what comes before, so a single fault is left.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckFaults,
    ::testing::Values(
        TFaultCase{"UnknownCommand", "mcMouseDown", "mcFly", "«mcFly» — не команда макроса"},
        TFaultCase{"ControlBindsToNothing", "'Label1'", "'Label9'",
                   "Control «Label9»: на сцене нет ничего с таким именем"},
        TFaultCase{"ControlOutsideTheStage", "'Label1'", "'Host.Button1'",
                   "Control «Host.Button1» называет компонент вне сцены"},
        TFaultCase{"ControlIsNoControl", "'Edit1'", "'Point1'", "Control «Point1» — не элемент сцены"},
        TFaultCase{"ControlLeftEmpty", "'CheckBox1'", "''", "шаг mcMouseUp не называет элемент сцены"},
        TFaultCase{"PointBindsToNothing", "Point = 'Point1'", "Point = 'Point2'",
                   "Point «Point2»: на сцене нет ничего с таким именем"},
        TFaultCase{"PointIsNoDesignPoint", "Point = 'Point1'", "Point = 'Button1'",
                   "Point «Button1» — не точка (TDesignPoint)"},
        TFaultCase{"MethodBindsToNothing", "'ClearEdits'", "'Launch'", "Method «Launch»: такого метода у сцены нет"},
        TFaultCase{"MethodOfQtsClasses", "'ClearEdits'", "'deleteLater'",
                   "Method «deleteLater»: такого метода у сцены нет"},
        TFaultCase{"NotifyOfQtsClasses", "'ShowDocTitle'", "'close'", "Notify «close»: такого метода у сцены нет"},
        TFaultCase{"ExecuteOfAMethodWithArguments", "'ClearEdits'", "'ShowDocTitle'",
                   "Method «ShowDocTitle» принимает аргументы: шаг mcExecute вызывает метод без аргументов"},
        TFaultCase{"NotifyOfAMethodWithoutSender", "'ShowDocTitle'", "'ClearEdits'",
                   "Notify «ClearEdits» не принимает отправителя: шаг mcNotify вызывает метод с одним "
                   "аргументом — документом, чей макрос выполняется"},
        TFaultCase{"SelectBeyondTheLastDocument", "SelectDocIndex = 1", "SelectDocIndex = 3",
                   "SelectDocIndex 3 не называет документ: значение должно лежать в -7..2"},
        TFaultCase{"SelectBelowUpNext", "SelectDocIndex = -2", "SelectDocIndex = -8",
                   "SelectDocIndex -8 не называет документ: значение должно лежать в -7..2"},
        TFaultCase{"FirstDocumentBelowTheTop", "Level = 0", "Level = 1",
                   "у первого документа уровень 1; список читает его как 0"},
        TFaultCase{"OutlineJumpsTwoLevels", "Level = 1", "Level = 2",
                   "уровень 2 после уровня 0 спускается больше чем на один уровень; список читает его как 1"},
        TFaultCase{"NegativeLevel", "Level = 1", "Level = -1", "уровень -1 меньше 0; список читает его как 0"},
        TFaultCase{"RtfTheReaderRefuses", "RTF = '{\\rtf1", "RTF = '{\\rtx1",
                   "текст документа (RTF) читается с ошибками: смещение 0: данные не начинаются с {\\rtf"},
        TFaultCase{"ValueOfTheWrongKindInAList", "Title = 'Пальцы левой руки'", "Title = 5",
                   "ожидается строка, а стоит 8-битное целое число"},
        TFaultCase{"PropertyADocumentHasNot", "Title = 'Пальцы правой руки'", "Titel = 'Пальцы правой руки'",
                   "у элемента List нет свойства «Titel»"}),
    [](const auto& info) { return std::string(info.param.Name); });

// What plays but is likely a slip: one edit of the clean course each. Below
// counts the lines from the edit's first to the warning's; %1 in the message
// stands for the edit's first line, First lines further on.
struct TWarningCase {
    const char* Name;
    const char* Original;
    const char* Replacement;
    const char* Message;
    // In the row with two unnamed labels the edit begins at the first object TLabel. Counted from
    // that line, the second label's two captions are 4 and 5 lines on, so First is 4 and Below is
    // 5.
    int Below = 0;
    int First = 0;
};

class CheckWarnings : public CourseTest, public ::testing::WithParamInterface<TWarningCase> {};

TEST_P(CheckWarnings, AreToldOnceAtTheirLineAndTheCourseStillOpens)
{
    const TEdited course = Edit(GetParam().Original, GetParam().Replacement);
    std::vector<TCourseFault> warnings;
    // The outline is not wanted here, hence the null pointer. Warnings come out through their own
    // vector and do not make the course faulty.
    const std::vector<TCourseFault> faults = course::CheckCourse(course.Text, nullptr, &warnings);
    EXPECT_TRUE(faults.empty()) << Describe(faults);
    ASSERT_EQ(warnings.size(), 1u) << Describe(warnings);
    const QString message = QString::fromUtf8(GetParam().Message);
    // arg() on a text without a place marker complains at run time, so it is called where %1
    // occurs.
    EXPECT_EQ(warnings[0].Message, message.contains(u"%1") ? message.arg(course.Line + GetParam().First) : message);
    EXPECT_EQ(warnings[0].Line, course.Line + GetParam().Below);
    EXPECT_EQ(EnglishWordsOf(course::FaultLine(warnings[0]), course.Text), QStringList());

    // The player is told the same when it opens the course.
    course::TStage stage;
    std::vector<TCourseFault> opened;
    EXPECT_NO_THROW(course::ReadCourse(course.Text, stage, &opened));
    EXPECT_EQ(opened, warnings);
    EXPECT_TRUE(Messages.Shown.isEmpty());
}

// A pause is kept as an unsigned 32-bit number: -5000 reads back as 4294967296 - 5000 = 4294962296
// ms, about 49.7 days, told as 50. In the two stage rows the window is 470 higher than the stage:
// 200 + 470 = 670 fits into 768 but the width 1160 passes 1024, and 400 + 470 = 870 passes 768.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckWarnings,
    ::testing::Values(
        TWarningCase{"SleepJustOverAnHour", "mSeconds = 250", "mSeconds = 3600001",
                     "пауза 3600001 мс длиннее часа (около 1 ч)"},
        TWarningCase{"NegativeSleepReadBackAsStored", "mSeconds = 250", "mSeconds = -5000",
                     "пауза 4294962296 мс длиннее часа (около 50 сут.)"},
        TWarningCase{"SleepWithoutItsPause", "\n            mSeconds = 250", "",
                     "шаг mcSleep не задаёт паузу: он ждёт 0 мс"},
        TWarningCase{"SelectWithoutItsDocument", "\n            SelectDocIndex = 1", "",
                     "шаг mcSelect не называет документ: он выбирает документ 0"},
        TWarningCase{"NameTheCommandDoesNotUse", "mSeconds = 250", "mSeconds = 250\n            Control = 'Button1'",
                     "Control «Button1» не действует: шаг mcSleep его не использует", 1},
        TWarningCase{"NumberTheCommandDoesNotUse", "Control = 'Label1'",
                     "Control = 'Label1'\n            mSeconds = 40",
                     "mSeconds 40 не действует: шаг mcMouseDown его не использует", 1},
        TWarningCase{"PointOfAControlStep", "Control = 'Button1'", "Control = 'Button1'\n            Point = 'Point1'",
                     "Point «Point1» не действует: шаг mcMouseToControl его не использует", 1},
        TWarningCase{"PropertyOfAControlGivenTwice", "Caption = 'Метка'", "Caption = 'Метка'\n    Caption = 'Ярлык'",
                     "задано второй раз (первый раз — строка %1), действует последнее значение", 1},
        TWarningCase{"PropertyGivenTwiceInAnObjectWithoutANameAfterAnother", "  object Point1: TDesignPoint",
                     "  object TLabel\n    Caption = 'а'\n  end\n  object TLabel\n    Caption = 'б'\n"
                     "    Caption = 'в'\n  end\n  object Point1: TDesignPoint",
                     "задано второй раз (первый раз — строка %1), действует последнее значение", 5, 4},
        TWarningCase{"StageTooWideForASmallScreen", "ClientWidth = 320", "ClientWidth = 900",
                     "окно проигрывателя для сцены 900×200 занимает около 1160×670, больше, чем умещает экран "
                     "1024×768"},
        TWarningCase{"StageTooTallForASmallScreen", "ClientHeight = 200", "ClientHeight = 400",
                     "окно проигрывателя для сцены 320×400 занимает около 740×870, больше, чем умещает экран "
                     "1024×768"},
        TWarningCase{"ArgumentGivenTwice", "Control = 'Label1'", "Control = 'Edit1'\n            Control = 'Label1'",
                     "задано второй раз (первый раз — строка %1), действует последнее значение", 1},
        TWarningCase{"CommandGivenTwice", "Cmd = mcMouseDown", "Cmd = mcMouseUp\n            Cmd = mcMouseDown",
                     "задано второй раз (первый раз — строка %1), действует последнее значение", 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CourseTest, WhatIsNoSlipWarnsOfNothing)
{
    // An hour to the millisecond is the longest pause that is likely meant,
    // two objects without a name share a path without repeating a value, and
    // the same property in two items is no repeat.
    const TEdited hour = Edit("mSeconds = 250", "mSeconds = 3600000");
    const TEdited unnamed =
        Edit("  object Point1: TDesignPoint",
             "  object TLabel\n    Caption = 'а'\n  end\n  object TLabel\n    Caption = 'б'\n  end\n"
             "  object Point1: TDesignPoint");
    // The clean course itself is in the loop, because the tests that expect exactly one warning
    // need it to start with none.
    for (const QByteArray& text : {CleanCourse(), hour.Text, unnamed.Text}) {
        std::vector<TCourseFault> warnings;
        const std::vector<TCourseFault> faults = course::CheckCourse(text, nullptr, &warnings);
        EXPECT_TRUE(faults.empty()) << Describe(faults);
        EXPECT_TRUE(warnings.empty()) << Describe(warnings);
    }
}

// The reader keeps the last of a macro or a list given twice, and so does the
// check: the steps of the first are neither checked nor warned of again.
TEST_F(CourseTest, AMacroOrListGivenTwiceIsCheckedAsItsLastValueAndWarnedOfOnce)
{
    // The steps put in first point at Label9, which the stage lacks, so checking the discarded
    // value would give a fault. The first MacroPrev takes five lines, from its name to end>, so
    // the repeat stands five lines below the edit's first.
    const TEdited macro = Edit("        MacroPrev = <>\n        RTF",
                               "        MacroPrev = <\n          item\n            Cmd = mcMouseDown\n"
                               "            Control = 'Label9'\n          end>\n        MacroPrev = <>\n        RTF");
    std::vector<TCourseFault> warnings;
    std::vector<TCourseFault> faults = course::CheckCourse(macro.Text, nullptr, &warnings);
    EXPECT_TRUE(faults.empty()) << Describe(faults);
    ASSERT_EQ(warnings.size(), 1u) << Describe(warnings);
    EXPECT_EQ(warnings[0].Line, macro.Line + 5);

    QByteArray list = CleanCourse();
    const qsizetype selected = list.indexOf("    Selected = 0");
    // The second list goes in after the first and before Selected, whose 0 still names a document
    // in a list of one.
    list.insert(selected, "    List = <\n      item\n        Title = 'Один'\n      end>\n");
    // A line with List = < now occurs twice, so three lines of the new list are searched for.
    const int line = LineOf(list, "    List = <\n      item\n        Title = 'Один'");
    course::TCourseOutline outline;
    // The vector still holds the warning from the check above, and a single one is expected
    // afterwards, so the check must not add to what it is given.
    faults = course::CheckCourse(list, &outline, &warnings);
    // The first list's select step names document 1, which the second has not.
    EXPECT_TRUE(faults.empty()) << Describe(faults);
    ASSERT_EQ(warnings.size(), 1u) << Describe(warnings);
    EXPECT_EQ(warnings[0].Line, line);
    EXPECT_EQ(warnings[0].Message,
              QStringLiteral("задано второй раз (первый раз — строка 6), действует последнее значение"));
    ASSERT_EQ(outline.Documents.size(), 1u);
    EXPECT_TRUE(outline.Macros.empty());
}

TEST_F(CourseTest, ABinaryCoursesWarningsNameTheirOffsets)
{
    const TEdited text = Edit("Caption = 'Метка'", "Caption = 'Метка'\n    Caption = 'Ярлык'");
    const QByteArray binary = platform::ObjectTextToBinary(QByteArrayView(text.Text));
    std::vector<TCourseFault> warnings;
    EXPECT_TRUE(course::CheckCourse(binary, nullptr, &warnings).empty());
    ASSERT_EQ(warnings.size(), 1u) << Describe(warnings);
    // A binary course has no lines: the line is 0, and the offsets stand in the message.
    EXPECT_EQ(warnings[0].Line, 0);
    // The search starts at TLabel to pass over captions of objects before it. The 7 is the length
    // of the word Caption, so both offsets point at the value after the name.
    const qsizetype first = binary.indexOf("Caption", binary.indexOf("TLabel")) + 7;
    const qsizetype second = binary.indexOf("Caption", first) + 7;
    EXPECT_EQ(warnings[0].Message,
              QStringLiteral("смещение %1: задано второй раз (первый раз — смещение %2), действует последнее значение")
                  .arg(second)
                  .arg(first));
}

// A body may be as long as the course: the check reads it where it lies in
// the stream, not from a copy of its own, in both forms and both kinds of
// string (one body past 255 bytes).
TEST_F(CourseTest, TheCheckReadsEachBodyWhereItLiesInTheStream)
{
    // 300 letters bring the body past 255 bytes, the most that a length kept in one byte can tell,
    // so the binary form needs its other kind of string. Edit copies the text, so the temporary
    // string behind c_str() may end with the statement.
    const QByteArray text = Edit(" Положите пальцы", (" " + std::string(300, 'x') + " Положите пальцы").c_str()).Text;
    const QByteArray binary = platform::ObjectTextToBinary(QByteArrayView(text));
    for (const QByteArray& file : {text, binary}) {
        course::TStage stage;
        course::TCourseReading reading(file);
        ASSERT_TRUE(reading.ReadOnto(stage).empty());
        const std::vector<course::TMappedList> lists = course::MapDocLists(reading, stage);
        ASSERT_EQ(lists.size(), 1u);
        const auto* docs = stage.findChild<courseware::TDocs*>(QStringLiteral("Docs1"));
        ASSERT_NE(docs, nullptr);
        ASSERT_EQ(lists[0].Docs.size(), static_cast<std::size_t>(docs->Count()));
        const QByteArray& stream = reading.Stream();
        int bodies = 0;
        for (std::size_t i = 0; i < lists[0].Docs.size(); ++i) {
            const QByteArray& body = lists[0].Docs[i].RTF;
            // The span must also be the right one: the same bytes that the stage's own document
            // was given.
            EXPECT_EQ(body, docs->DocList().Items(static_cast<int>(i))->RTF());
            if (body.isEmpty())
                continue;
            ++bodies;
            // Compares addresses, not contents: a copy would hold equal bytes but lie elsewhere.
            // The body's first byte and the end after its last must fall within the buffer that
            // the reading holds.
            EXPECT_GE(body.constData(), stream.constData());
            EXPECT_LE(body.constData() + body.size(), stream.constData() + stream.size());
        }
        EXPECT_GT(bodies, 0);
    }
}

TEST_F(CourseTest, SelectedEqualToTheCountIsRefusedAndLeavesTheSetWithoutADocument)
{
    const TEdited edited = Edit("    Selected = 0", "    Selected = 3");
    // Three documents have the indices 0 to 2, and -1 is allowed as well, so 3 is the first value
    // past the end.
    EXPECT_EQ(course::CheckCourse(edited.Text),
              (std::vector<TCourseFault>{
                  {edited.Line, QStringLiteral("Selected 3 не называет документ: значение должно лежать в -1..2")}}));

    course::TStage stage;
    course::TCourseReading reading(edited.Text);
    // Reading onto the stage gives no fault for the index: the set comes out with its three
    // documents and nothing selected. The fault above is the check's.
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
    // The edits keep the number of lines, so LineOf on the edited text gives the line of the
    // fault. The expected order is that of the lines, not of the edits.
    EXPECT_EQ(faults[0], (TCourseFault{LineOf(text, "mcFly"), QStringLiteral("«mcFly» — не команда макроса")}));
    EXPECT_EQ(faults[1], (TCourseFault{LineOf(text, "mcBounce"), QStringLiteral("«mcBounce» — не команда макроса")}));
    EXPECT_EQ(faults[2],
              (TCourseFault{LineOf(text, "'Launch'"), QStringLiteral("Method «Launch»: такого метода у сцены нет")}));
    EXPECT_EQ(faults[3], (TCourseFault{LineOf(text, "Title = 3"),
                                       QStringLiteral("ожидается строка, а стоит 8-битное целое число")}));
}

TEST_F(CourseTest, ABinaryCourseIsCheckedAlikeWithItsFaultsAtTheirOffset)
{
    const QByteArray binary = platform::ObjectTextToBinary(QByteArrayView(Edit("mcMouseDown", "mcFly").Text));
    // The two bytes before the word belong to the value, so the offset told is where the value
    // starts and not where its first letter stands.
    const qsizetype offset = binary.indexOf("\x07\x05mcFly");
    ASSERT_GT(offset, 0);
    const std::vector<TCourseFault> faults = course::CheckCourse(binary);
    ASSERT_EQ(faults.size(), 1u) << Describe(faults);
    EXPECT_EQ(faults[0], (TCourseFault{0, QStringLiteral("смещение %1: «mcFly» — не команда макроса").arg(offset)}));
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
        // Searched for, not compared with the whole list, because one edit can give rise to more
        // faults: renaming Edit1 also takes away the target of the course's Repaint step.
        const auto found = std::find(error.Faults().begin(), error.Faults().end(), fault);
        ASSERT_NE(found, error.Faults().end()) << Describe(error.Faults());
        EXPECT_TRUE(error.Message().split(QLatin1Char('\n')).contains(course::FaultLine(*found)));
        // The line number leads the printed form of a fault, before its place and its message.
        EXPECT_TRUE(course::FaultLine(*found).startsWith(QStringLiteral("строка %1: ").arg(course.Line)));
    }
    EXPECT_TRUE(Messages.Shown.isEmpty()) << Messages.Shown.join(QLatin1Char('\n')).toStdString();
    // CheckCourse tells the same fault alike.
    const std::vector<TCourseFault> faults = course::CheckCourse(course.Text);
    const TCourseFault fault{course.Line, QString::fromUtf8(GetParam().What)};
    EXPECT_NE(std::find(faults.begin(), faults.end(), fault), faults.end()) << Describe(faults);
}

// Names of objects do not heed case, so button1 clashes with the Button1 that is already there. In
// the first row the parser meets 12 where it wants the equals sign; it cannot go on from there,
// and the message says so.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadFaults,
    ::testing::Values(
        TReadCase{"ParserError", "Left = 12", "Left 12",
                  "ожидается «=» после свойства Left, а стоит число 12; дальше курс не читается"},
        TReadCase{"ReaderError", "Caption = 'Метка'", "Colour = 'Метка'", "у TLabel нет свойства «Colour»"},
        TReadCase{"OnClickOfQtsClasses", "OnClick = SelectFirstDoc", "OnClick = deleteLater",
                  "OnClick называет «deleteLater», а такого метода у сцены нет"},
        TReadCase{"ExecuteOfQtsClasses", "'ClearEdits'", "'showFullScreen'",
                  "Method «showFullScreen»: такого метода у сцены нет"},
        TReadCase{"NotifyOfQtsClasses", "'ShowDocTitle'", "'hide'", "Notify «hide»: такого метода у сцены нет"},
        TReadCase{"NameGivenTwice", "object Edit1: TEdit", "object button1: TEdit", "второй объект с именем «button1»"},
        TReadCase{"StringTakesNoWord", "Caption = 'Метка'", "Caption = Label",
                  "свойство «Caption» принимает строку в кавычках, а стоит слово «Label»"},
        TReadCase{"StringTakesNoBoolean", "Caption = 'Метка'", "Caption = True",
                  "свойство «Caption» принимает строку в кавычках, а стоит True"},
        TReadCase{"ErrorTheDocumentListCatches", "mcMouseDown", "mcFly", "«mcFly» — не команда макроса"},
        TReadCase{"ErrorTheDocumentListCatchesInADocument", "Level = 1", "Level = 'one'",
                  "ожидается целое число, а стоит короткая строка"},
        TReadCase{"ErrorTheDocumentListCatchesInAStep", "Method = 'ClearEdits'", "Methd = 'ClearEdits'",
                  "у элемента MacroNext нет свойства «Methd»"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Broken courses, each a small file: every fault with its line and words,
// the same from the check and in the error that refuses the course at open.
struct TBrokenCourse {
    const char* File;
    // Pairs of line and message in the order the check gives them, since the lists are compared as
    // a whole.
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
    // The expected faults have a line and words but no place, while those found must have one, as
    // the loop below checks. The lists still compare equal, so equality does not look at Where.
    std::vector<TCourseFault> expected;
    for (const auto& [line, words] : GetParam().Faults)
        expected.push_back({line, QString::fromUtf8(words)});
    EXPECT_EQ(course::CheckCourse(text), expected) << Describe(course::CheckCourse(text));
    // A line ends with LF, CR LF or CR alone, and the faults keep their lines.
    for (const char* lineEnd : {"\r\n", "\r"}) {
        const QByteArray ended = QByteArray(text).replace("\n", lineEnd);
        EXPECT_EQ(course::CheckCourse(ended), expected) << Describe(course::CheckCourse(ended));
    }
    // Every fault is told with its place, the syntax error too.
    for (const TCourseFault& fault : course::CheckCourse(text)) {
        EXPECT_FALSE(fault.Where.isEmpty()) << fault.Message.toStdString();
        EXPECT_EQ(EnglishWordsOf(course::FaultLine(fault), text), QStringList())
            << course::FaultLine(fault).toStdString();
    }
    course::TStage stage;
    try {
        course::ReadCourse(text, stage);
        ADD_FAILURE() << "no error";
    } catch (const course::ECourseError& error) {
        EXPECT_EQ(error.Faults(), expected);
        // The message has one line per fault, so a teacher sees the whole list at once.
        EXPECT_EQ(error.Message().split(QLatin1Char('\n')).size(), static_cast<qsizetype>(expected.size()));
    }
    EXPECT_TRUE(Messages.Shown.isEmpty());
}

// Some numbers can be followed by hand. In sizes.course Button1 starts at 300 and is 90 wide, so
// it ends at 390 on a stage of 320, and the range -1..0 for Selected means one document. In
// steps.course the upper index 1 means two documents.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenCourses,
    ::testing::Values(
        TBrokenCourse{"stage-faults.course",
                      {{22, "OnClick называет «SelectFirstDok», а такого метода у сцены нет"},
                       {29, "свойство «Checked» принимает True или False, а стоит слово «Flase»"},
                       {31, "класса «TSlider» нет"}}},
        TBrokenCourse{"sizes.course",
                      {{9, "Selected 5 не называет документ: значение должно лежать в -1..0"},
                       {11, "второй набор документов «Docs2»: в курсе он один"},
                       {13, "элемент «Button1» в точке 300,20 размером 90×30 не помещается на сцене 320×200"},
                       {22, "Width -5 — не размер: значение должно лежать в 1..4096"}}},
        TBrokenCourse{
            "steps.course",
            {{10, "«mcFly» — не команда макроса"},
             {14, "Control «Point1» — не элемент сцены"},
             {18, "SelectDocIndex 4 не называет документ: значение должно лежать в -7..1"},
             // A command that is no word is that fault alone, not a step of another command.
             {21, "ожидается идентификатор, а стоит 8-битное целое число"},
             {26, "уровень 2 после уровня 0 спускается больше чем на один уровень; список читает его как 1"}}},
        // What comes before a syntax error is still read and told.
        TBrokenCourse{"syntax.course",
                      {{5, "свойство «Caption» принимает строку в кавычках, а стоит True"},
                       {6, "Width 5000 — не размер: значение должно лежать в 1..4096"},
                       {7, "ожидается «=» после свойства Left, а стоит число 10; дальше курс не читается"}}}),
    [](const auto& info) {
        // Cuts the file name at the dot and drops the hyphens, as GoogleTest takes neither in a
        // test name: stage-faults.course becomes stagefaults.
        std::string name = info.param.File;
        name = name.substr(0, name.find('.'));
        std::erase(name, '-');
        return name;
    });

TEST_F(CourseTest, EveryValueHasItsPlaceInTheStreamAndItsTextLines)
{
    const QByteArray text = CleanCourse();
    const std::vector<course::TCourseValuePlace> places = course::CourseValuePlaces(text);
    // Returns a pointer into places, or null for a path that is not there, so the results hold as
    // long as places is left unchanged.
    auto find = [&places](const char* path) -> const course::TCourseValuePlace* {
        for (const course::TCourseValuePlace& place : places)
            if (place.Path == QLatin1String(path))
                return &place;
        return nullptr;
    };
    // Paths count from 0 and leave out the stage's own name.
    const course::TCourseValuePlace* rtf = find("Docs1.List[0].RTF");
    ASSERT_NE(rtf, nullptr);
    EXPECT_EQ(rtf->FirstLine, LineOf(text, "RTF = "));
    EXPECT_EQ(rtf->NameLine, rtf->FirstLine);
    EXPECT_EQ(rtf->LastLine, rtf->FirstLine);
    EXPECT_FALSE(rtf->Refused);
    const QByteArray stream = platform::ObjectTextToBinary(QByteArrayView(text));
    // Begin and End are offsets in the binary form, also for a course in text, so the bytes are
    // taken from the converted stream. End lies one past the value's last byte.
    EXPECT_TRUE(stream.mid(rtf->Begin, rtf->End - rtf->Begin).endsWith("\\par}"));
    // A value in pieces over three lines, with a blank line after it.
    QByteArray pieces = text;
    pieces.replace("RTF = '{\\rtf1\\ansi\\ansicpg1251 ",
                   "RTF =\n          '{\\rtf1\\ansi' +\n          '\\ansicpg1251 ");
    pieces.replace("\\par}'\n", "\\par}'\n\n");
    // The three lines no longer coincide: NameLine is where RTF = stands, while FirstLine and
    // LastLine are those of the first and the last piece. The blank line added after the value
    // must not move LastLine.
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
    // The item's place begins at the word item, which stands on a line of its own just above the
    // title.
    EXPECT_EQ(item->FirstLine, LineOf(text, "Title = 'Пальцы правой руки'") - 1);
    // An event has a place in the stream just as a property has.
    ASSERT_NE(find("Button1.OnClick"), nullptr);
}

TEST_F(CourseTest, AFaultAnywhereInAnObjectItemOrListIsToldAsInThatPlace)
{
    // The last byte of an object, an item or a collection is its end marker,
    // after its last inner value has ended: its lead-in must still be that
    // of the place around it, not empty and not that of a value before it.
    const QByteArray text = CleanCourse();
    course::TCourseReading reading(text);
    course::TStage stage;
    ASSERT_TRUE(reading.ReadOnto(stage).empty());
    int enclosing = 0;
    for (const platform::TValuePlace& place : reading.Places()) {
        // A place of one byte has the same first and last byte, so there is nothing to compare.
        if (place.End <= place.Begin + 1)
            continue;
        // The message x is a filler. Locate turns an offset into a fault, and Where tells the
        // place around that offset.
        const std::string first = reading.Locate({place.Begin, QStringLiteral("x")}).Where.toStdString();
        const std::string last = reading.Locate({place.End - 1, QStringLiteral("x")}).Where.toStdString();
        EXPECT_EQ(last, first) << place.Path.toStdString();
        // Paths of items end in a bracket. Counting them shows that the loop met places with inner
        // values, where the end marker matters.
        enclosing += place.Path.endsWith(QLatin1Char(']')) ? 1 : 0;
    }
    EXPECT_GE(enclosing, 5) << "documents and steps were among the places";
    const platform::TValuePlace* step = reading.PlaceOf(QStringLiteral("Docs1.List[0].MacroDemo[1]"));
    ASSERT_NE(step, nullptr);
    // In the words for a teacher documents and steps count from 1, in the path from 0: List[0] is
    // document 1 and MacroDemo[1] is step 2.
    EXPECT_EQ(reading.Locate({step->End - 1, QStringLiteral("x")}).Where.toStdString(),
              "Docs1, документ 1 «Введение», MacroDemo, шаг 2");
}

TEST_F(CourseTest, ABooleanTakesTrueOrFalseAndNothingElse)
{
    // A misspelt word, a quoted word and a number are three kinds of value, and none of them may
    // pass for a Boolean, not even the quoted False.
    for (const char* value : {"Flase", "'False'", "1"}) {
        // The edit swaps the caption of an object that has Checked for the value under test, so
        // the number of lines stays the same.
        const TEdited course = Edit("Caption = 'Готово'", (QByteArray("Checked = ") + value).constData());
        const std::vector<TCourseFault> faults = course::CheckCourse(course.Text);
        ASSERT_EQ(faults.size(), 1u) << value << Describe(faults);
        EXPECT_EQ(faults[0].Line, course.Line);
        EXPECT_TRUE(
            faults[0].Message.startsWith(QStringLiteral("свойство «Checked» принимает True или False, а стоит ")))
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
                  QStringLiteral("смещение %1: «mcFly» — не команда макроса").arg(binary.indexOf("\x07\x05mcFly")));
        // What() holds the offset and the words of the fault, and Message() puts its place before
        // them.
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Docs1, документ 1 «Введение», MacroDemo, шаг 2, Cmd: ") + error.What());
    }
    EXPECT_TRUE(Messages.Shown.isEmpty());
}

}  // namespace

namespace {

// A course whose stage holds Points design points, whose one document has a
// demonstration of Steps steps, and whose list holds Documents documents.
QByteArray CourseOfSize(int points, int steps, int documents)
{
    QByteArray text = "object Stage1: TStage\n  ClientWidth = 400\n  ClientHeight = 300\n"
                      "  object Docs1: TDocs\n    List = <\n";
    for (int d = 0; d < documents; ++d) {
        text += "      item\n        MacroBack = <>\n        MacroDemo = <";
        // The steps go into the first document alone, so that they count towards the bound of a
        // single collection.
        for (int s = 0; d == 0 && s < steps; ++s)
            text += "\n          item\n            Cmd = mcSleep\n            mSeconds = 1\n          end";
        text += ">\n        MacroNext = <>\n        MacroPrev = <>\n      end";
        // The > that closes the list follows the last item's end, so documents has to be 1 or
        // more.
        text += d + 1 == documents ? ">\n" : "\n";
    }
    text += "  end\n";
    // Points are numbered from 1, so the last one bears the number points and can be looked up by
    // it.
    for (int p = 1; p <= points; ++p)
        text += "  object Point" + QByteArray::number(p) + ": TDesignPoint\n  end\n";
    return text + "end\n";
}

// The line of the Nth (from 1) line that starts, after its indent, with Start.
int NthLineOf(const QByteArray& text, const QByteArray& start, int n)
{
    int line = 0;
    for (const QByteArray& row : text.split('\n')) {
        ++line;
        // The counter goes down on matching rows alone, because && does not evaluate its right
        // side otherwise.
        if (row.trimmed().startsWith(start) && --n == 0)
            return line;
    }
    // Fewer than n matches: 0 is no line, as lines count from 1.
    return 0;
}

}  // namespace

TEST_F(CourseTest, ACountBoundEndsTheReadingAtTheLineThatCrossesItAtCheckAndAtOpen)
{
    // The stage and the document set are two of the stream's objects.
    const int points = platform::MaxComponents - 2 + 1;
    // points is one more than fits beside the stage and the document set: with a bound of 100
    // there would be 99 points and 101 objects. The other two cases pass their bound by one as
    // well.
    const struct {
        const char* Name;
        QByteArray Course;
        QString Fault;
    } cases[] = {
        {"components", CourseOfSize(points, 0, 1),
         QStringLiteral("в потоке больше %1 объектов").arg(platform::MaxComponents)},
        {"documents", CourseOfSize(0, 0, courseware::MaxDocuments + 1),
         QStringLiteral("в одной коллекции больше %1 документов").arg(courseware::MaxDocuments)},
        {"items", CourseOfSize(0, platform::MaxCollectionItems + 1, 1),
         QStringLiteral("в одной коллекции больше %1 элементов").arg(platform::MaxCollectionItems)},
    };
    // The third case looks for item number bound + 2: the document itself is an item line that
    // comes before the steps, and the step one past the bound is the one that crosses it.
    const int lines[] = {NthLineOf(cases[0].Course, "object Point", points),
                         NthLineOf(cases[1].Course, "item", courseware::MaxDocuments + 1),
                         NthLineOf(cases[2].Course, "item", platform::MaxCollectionItems + 2)};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Name);
        const std::vector<TCourseFault> faults = course::CheckCourse(cases[i].Course);
        ASSERT_EQ(faults.size(), 1u) << Describe(faults);
        EXPECT_EQ(faults[0].Line, lines[i]);
        EXPECT_TRUE(faults[0].Message.startsWith(cases[i].Fault)) << faults[0].Message.toStdString();
        // The bound stops the reading, so a single fault is expected, and its words say that the
        // rest was not read.
        EXPECT_TRUE(faults[0].Message.endsWith(QStringLiteral("; дальше курс не читается")))
            << faults[0].Message.toStdString();
        course::TStage stage;
        try {
            course::ReadCourse(cases[i].Course, stage);
            ADD_FAILURE() << "no error";
        } catch (const course::ECourseError& error) {
            EXPECT_EQ((TCourseFault{error.Line(), error.What()}), faults[0]);
        }
        // Nothing past the crossing was made.
        EXPECT_EQ(platform::FindComponent(&stage, QStringLiteral("Point%1").arg(points)), nullptr);
    }
}

TEST(ComponentIndex, FindsAsTheScanDoesCaseAsideAndSeesWhatIsAddedRenamedOrGone)
{
    // first lies under a plain widget and still belongs to form. foreign lies under a widget that
    // is marked as a form itself, so it is that form's component.
    QWidget form;
    auto* inner = new QWidget(&form);
    auto* first = new QObject(inner);
    first->setObjectName(QStringLiteral("ПерваяКнопка"));
    auto* embedded = new QWidget(&form);
    platform::SetForm(embedded, true);
    auto* foreign = new QObject(embedded);
    foreign->setObjectName(QStringLiteral("Чужая"));
    {
        // While the index stands it answers the look-ups on this form, and it learns of a new
        // object through Add(): Button2 is not found before that call, though it is already a
        // child of the form.
        platform::TComponentIndex index(&form);
        EXPECT_EQ(platform::FindComponent(&form, u"перваяКНОПКА"), first);
        // Owned by the embedded form, not by this one.
        EXPECT_EQ(platform::FindComponent(&form, u"чужая"), nullptr);
        auto* added = new QObject(&form);
        added->setObjectName(QStringLiteral("Button2"));
        EXPECT_EQ(platform::FindComponent(&form, u"button2"), nullptr);
        index.Add(added);
        EXPECT_EQ(platform::FindComponent(&form, u"BUTTON2"), added);
        // The index is not told of this rename or of the deletion below, and yet the old names
        // must not be found. A hit after the deletion would be a dangling pointer.
        first->setObjectName(QStringLiteral("Другая"));
        EXPECT_EQ(platform::FindComponent(&form, u"ПерваяКнопка"), nullptr);
        delete added;
        EXPECT_EQ(platform::FindComponent(&form, u"Button2"), nullptr);
    }
    // Without an index the scan answers.
    EXPECT_EQ(platform::FindComponent(&form, u"другая"), first);
}

TEST(ComponentIndex, OneMadeWhileAnotherStandsSharesItAndFoldsEveryPlane)
{
    QWidget form;
    auto* kelvin = new QObject(&form);
    // U+212A, the Kelvin sign, folds to the letter k, so a search for KEY must find this object.
    kelvin->setObjectName(QStringLiteral("\u212Aey"));
    auto* deseret = new QObject(&form);
    // U+10400 folds to U+10428, and both take two UTF-16 units, so folding one unit at a time
    // would miss the match.
    deseret->setObjectName(QString::fromUtf16(u"\U00010400x"));
    platform::TComponentIndex outer(&form);
    // Made after the outer index, so that the outer index can learn of it through the inner one
    // alone.
    auto* added = new QObject(&form);
    added->setObjectName(QStringLiteral("Button2"));
    {
        // As the reader's index inside the check's: what it is given is the
        // other's too once it ends.
        platform::TComponentIndex inner(&form);
        inner.Add(added);
        EXPECT_EQ(platform::FindComponent(&form, u"button2"), added);
    }
    EXPECT_EQ(platform::FindComponent(&form, u"BUTTON2"), added);
    // A letter that folds outside the Latin letters, and one outside the
    // Basic Multilingual Plane, are found as the scan finds them.
    EXPECT_EQ(platform::FindComponent(&form, u"KEY"), kelvin);
    EXPECT_EQ(platform::FindComponent(&form, u"\U00010428X"), deseret);
}
