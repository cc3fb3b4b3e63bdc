/*
 * Checks how a course is read into a stage, from text and from binary, and how a fault in it is
 * reported. Tests edit one known good course in a single place, read it with ReadCourse and
 * compare the ECourseError raised with the words and line expected. The fixture routes message
 * boxes into a recorder for the length of each test, so every reading test can also check that
 * nothing was shown to the user.
 */
#include "courseware/DocSet.h"
#include "platform/FormTextParser.h"
#include "platform/MessageBox.h"
#include "platform/PublishedMethods.h"
#include "player/Course.h"
#include "player/Stage.h"

#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace {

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

    // Host is declared before HostButton, whose initializer takes it as parent, and it deletes the
    // button when it ends.
    QWidget Host;
    QPushButton* HostButton = new QPushButton(&Host);
    TRecordedMessages Messages;
    // Declared after Messages, so it is destroyed first and never refers to a recorder that is
    // gone.
    platform::TMessageBoxScope Scope{Messages};
};

TEST_F(CourseTest, ACleanCourseReadsWithoutShowingAnything)
{
    player::TStage stage;
    EXPECT_NO_THROW(player::ReadCourse(CleanCourse(), stage));
    ASSERT_NE(stage.Docs(), nullptr);
    EXPECT_EQ(stage.Docs()->Count(), 3);
    EXPECT_TRUE(Messages.Shown.isEmpty());
}

TEST_F(CourseTest, TheStagesNotifySlotTakesTheSenderThoughItsClassOnlyNamesIt)
{
    // Stage.h declares the slot with TPersistent forward-declared.
    player::TStage stage;
    const QMetaMethod method = platform::FindPublishedMethod(&stage, u"ShowDocTitle");
    ASSERT_TRUE(method.isValid());
    EXPECT_TRUE(platform::TakesSender(method));
    // Calls the slot with a null sender, so the slot has to cope with one.
    EXPECT_NO_THROW(platform::TMethod(method, &stage).Call(nullptr));
}

struct TReadCase {
    const char* Name;
    const char* Original;
    const char* Replacement;
    const char* What;
};

class ReadFaults : public CourseTest, public ::testing::WithParamInterface<TReadCase> {};

TEST_P(ReadFaults, RaiseOneCourseErrorAtTheirLineAndShowNothing)
{
    const TEdited course = Edit(GetParam().Original, GetParam().Replacement);
    player::TStage stage;
    try {
        player::ReadCourse(course.Text, stage);
        FAIL() << "no error";
    } catch (const player::ECourseError& error) {
        EXPECT_EQ(error.What(), QString::fromUtf8(GetParam().What));
        EXPECT_EQ(error.Line(), course.Line);
        EXPECT_EQ(error.Message(), QStringLiteral("line %1: %2").arg(course.Line).arg(error.What()));
    }
    EXPECT_TRUE(Messages.Shown.isEmpty()) << Messages.Shown.join(QLatin1Char('\n')).toStdString();
}

// No replacement holds a newline, so each fault lies on the very line where its replacement
// starts, which is the line Edit returns.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadFaults,
    ::testing::Values(
        TReadCase{"ParserError", "Left = 12", "Left 12", "expected '=' after the property Left, found the number 12"},
        TReadCase{"ReaderError", "Caption = 'Метка'", "Colour = 'Метка'", "TLabel has no property 'Colour'"},
        TReadCase{"ErrorTheDocumentListCatches", "mcMouseDown", "mcFly", "'mcFly' is no macro command"},
        TReadCase{"ErrorTheDocumentListCatchesInADocument", "Level = 1", "Level = 'one'",
                  "expected an integer, found a short string"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CourseTest, ABinaryCoursesReadErrorNamesItsOffset)
{
    // Only the edited text is used here. Its line number means nothing once the course is binary.
    const QByteArray binary = platform::ObjectTextToBinary(QByteArrayView(Edit("mcMouseDown", "mcFly").Text));
    player::TStage stage;
    try {
        player::ReadCourse(binary, stage);
        FAIL() << "no error";
    } catch (const player::ECourseError& error) {
        EXPECT_EQ(error.Line(), 0);
        // The offset expected is that of the two bytes before the name, the second of which, 5, is
        // the length of mcFly. The letter m is no hex digit, so the escape ends before it.
        EXPECT_EQ(error.Message(),
                  QStringLiteral("offset %1: 'mcFly' is no macro command").arg(binary.indexOf("\x07\x05mcFly")));
    }
    EXPECT_TRUE(Messages.Shown.isEmpty());
}

} // namespace
