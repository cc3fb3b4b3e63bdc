// The course player's window and its playback on real widgets: the real
// pointer and real waits, stopped by posted input as the window system would
// deliver it.

#include "common/ProbaCourse.h"
#include "course/CourseLimits.h"
#include "course/CourseReading.h"
#include "course/Stage.h"
#include "course/StageControls.h"
#include "course/StageFit.h"
#include "courseware/DesignPoint.h"
#include "courseware/DocSet.h"
#include "courseware/Macro.h"
#include "forms/FormTextParser.h"
#include "platform/Components.h"
#include "platform/MessageBox.h"
#include "player/DrawnPointer.h"
#include "player/PlayerWindow.h"
#include "player/Report.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

namespace {

using player::TNavigation;

// One macro step in the text form.
QByteArray Step(const char* cmd, const QByteArray& argument = {})
{
    // The newline in front and none at the end let steps be joined with +. An empty argument
    // leaves its line out: Step("mcSleep") gives just item, Cmd = mcSleep and end.
    return "\n          item\n            Cmd = " + QByteArray(cmd) + "\n"
           + (argument.isEmpty() ? QByteArray() : "            " + argument + "\n") + "          end";
}

// The test course; the first document's MacroDemo has the given steps, and a
// design point lies far outside the stage.
QByteArray Course(const QByteArray& demoSteps)
{
    return tests::ProbaCourse({.DemoSteps = demoSteps,
                               .Points = "  object FarPoint: TDesignPoint\n    Left = 5000\n    Top = 10\n"
                                         "    SleepPerPixel = 0\n  end\n"});
}

// Stands in for the message box: a real one would wait for a user, while this one returns at once
// and keeps the texts for the test to count and compare. The kind of message is dropped.
class TMessageRecorder : public platform::IMessageBoxService {
public:
    QStringList Texts;
    void ShowMessage(const QString& text, platform::TMessageKind) override { Texts << text; }
};

// The cast gives null when the component is of another class than T, so a caller that uses the
// result directly relies on the course having that name with that type.
template <typename T>
T* Find(QObject* form, const char* name)
{
    return qobject_cast<T*>(platform::FindComponent(form, QString::fromLatin1(name)));
}

void WaitExposed(QWidget& window)
{
    // The native window behind windowHandle() exists once the widget is shown, so show() comes
    // before the loop. The window system exposes it some time later; the loop gives up after 100
    // rounds of at most 10 ms each, without failing the test.
    window.show();
    for (int i = 0; i < 100 && !window.windowHandle()->isExposed(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Delivers what the exposure itself has queued, such as layout and first paints, before the
    // test goes on.
    QCoreApplication::processEvents();
}

void PostEscape(QObject* receiver)
{
    // Posted rather than sent, so the key waits in the queue until an event loop takes it, as real
    // input would. The queue owns the event and deletes it, hence the bare new.
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

// A left click at the centre of Widget, posted to its window as the window
// system delivers it: the window passes it on to the widget under it.
void PostClickThroughWindow(QWidget& widget)
{
    // Global coordinates are the common ground between the widget and its native window. The
    // widget must be laid out and its window shown by now, or the point and the window handle are
    // not there to use.
    const QPoint global = widget.mapToGlobal(widget.rect().center());
    QWindow* window = widget.window()->windowHandle();
    const QPointF local = window->mapFromGlobal(global);
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonPress, local, local, QPointF(global),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    // The fifth and sixth arguments are the button that changed and the buttons held after the
    // change, so a release carries LeftButton and then NoButton, where the press carries
    // LeftButton twice.
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonRelease, local, local, QPointF(global),
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// The same click posted straight to the widget.
void PostClickToWidget(QWidget& widget)
{
    // Goes round the window's search for the widget under the point. Input held back at the window
    // alone would still let this click through, which is why HeldBackTest tries both ways.
    const QPointF local = widget.rect().center();
    const QPointF global = widget.mapToGlobal(local);
    QCoreApplication::postEvent(&widget, new QMouseEvent(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton,
                                                         Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&widget, new QMouseEvent(QEvent::MouseButtonRelease, local, local, global,
                                                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// Runs Action from the first event loop that runs: inside the play's first wait.
void DuringFirstWait(QObject* context, std::function<void()> action)
{
    // A zero timer fires as soon as events are next processed. It is set before the blocking
    // Navigate call, and nothing between the two may run the event loop, or the action comes
    // before the play. The context drops the timer if it is destroyed first.
    QTimer::singleShot(0, context, std::move(action));
}

// Holds one player window with its recorded messages and a folder for course files. A test calls
// Open, arranges its input with DuringFirstWait and then calls Window.Navigate, which returns when
// the play has ended; what must be seen during the play is therefore sampled inside that action.
class PlayerWindowTest : public ::testing::Test {
protected:
    PlayerWindowTest()
    {
        // A stop that never comes fails the test instead of hanging it.
        Failsafe.setSingleShot(true);
        QObject::connect(&Failsafe, &QTimer::timeout, [this] {
            // ADD_FAILURE records the failure and goes on to the stop request, where FAIL would
            // return before it. The request ends the wait, so Navigate returns and the rest of the
            // test still runs.
            ADD_FAILURE() << "the play was still running after 10 s";
            Window.Playback().RequestStop();
        });
        // Started with the fixture, so the 10 s also cover opening the course. The long waits in
        // the tests are 600000 ms, ten minutes, and so cannot end by themselves within this time.
        Failsafe.start(10000);
    }
    void Open(const QByteArray& demoSteps)
    {
        ASSERT_TRUE(Folder.isValid());
        const QString path = Write(QStringLiteral("test.course"), Course(demoSteps));
        // A refused course leaves its reason in the recorder, and printing it here tells why the
        // opening failed.
        ASSERT_TRUE(Window.OpenCourse(path)) << Messages.Texts.join(u'\n').toStdString();
        WaitExposed(Window);
    }
    // Returns the full path in the temporary folder. Writing a name a second time replaces the
    // earlier file, which a test that calls Open twice relies on. The file is closed when the
    // function returns, so its bytes are written out before anyone opens the path.
    QString Write(const QString& name, const QByteArray& text)
    {
        const QString path = Folder.filePath(name);
        QFile file(path);
        // An ASSERT macro returns from its function without a value and so does not compile in one
        // that returns a QString; EXPECT does.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    // The stage and its controls are looked up afresh at each call, because opening another course
    // ends the old stage. A reference kept across OpenCourse would point at a destroyed control.
    course::TStage& Stage() { return *Window.Stage(); }
    course::TStageButton& Button1() { return *Find<course::TStageButton>(&Stage(), "Button1"); }
    course::TStageEdit& Edit1() { return *Find<course::TStageEdit>(&Stage(), "Edit1"); }
    course::TStageLabel& Label1() { return *Find<course::TStageLabel>(&Stage(), "Label1"); }
    // For plays that press the button without a mcMouseToControl step in front: the real pointer
    // has to be over the button already.
    void PointAtButton() { QCursor::setPos(Button1().mapToGlobal(Button1().rect().center())); }

    // The order of these members matters. Messages and its scope come before Window, so the
    // recorder is in place while the window is built and until it is gone. Failsafe comes last and
    // is destroyed first, so its handler cannot run on a window that has ended.
    TMessageRecorder Messages;
    platform::TMessageBoxScope MessageScope{Messages};
    QTemporaryDir Folder;
    player::TPlayerWindow Window;
    QTimer Failsafe;
};

// Stopping

struct TStopCase {
    // Also the last part of the test's name, so it must be unique in its table and made of
    // letters, digits or underscores.
    const char* Label;
    std::function<void(player::TPlayerWindow&)> Stop;
    // Whether the window is expected to be hidden after the play has stopped.
    bool Closes;
    // The title once the stopped play has returned; empty for the open course's.
    const char* TitleAfter = "";
};

// GoogleTest finds this overload through the argument's namespace and prints the label, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const TStopCase& c, std::ostream* os)
{
    *os << c.Label;
}

// PlayerWindowTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class StopTest : public PlayerWindowTest, public ::testing::WithParamInterface<TStopCase> {};

TEST_P(StopTest, AStopEndsTheWaitAndThePlayBeforeItsNextStep)
{
    // The wait is far longer than the failsafe, so a return without a failure means the stop
    // worked. The second step would change Label1, which makes the label the witness of whether
    // the play went on.
    Open(Step("mcSleep", "mSeconds = 600000") + Step("mcExecute", "Method = 'CopyEditToLabel'"));
    const TStopCase& c = GetParam();
    DuringFirstWait(&Window, [this, &c] { c.Stop(Window); });
    Window.Navigate(TNavigation::Demo);

    EXPECT_FALSE(Window.Playback().Playing());
    EXPECT_EQ(Label1().text(), QStringLiteral("Метка")) << "the step after the wait did not run";
    EXPECT_TRUE(Messages.Texts.isEmpty()) << Messages.Texts.join(u'\n').toStdString();
    // Runs what is still queued after the play, so that a close or an opening put off until then
    // has taken effect before the window is looked at.
    QCoreApplication::processEvents();
    EXPECT_EQ(Window.isVisible(), !c.Closes);
    EXPECT_EQ(Window.windowTitle(),
              *c.TitleAfter ? QString::fromUtf8(c.TitleAfter) : QStringLiteral("Проба — Пальцеход"));
}

// Besides the stop button, Escape counts wherever it arrives: at the window or at an edit inside
// the stage, although HeldBackTest shows other keys to that edit being kept from it. The last two
// cases ask for something else, and the play has to end for it.
INSTANTIATE_TEST_SUITE_P(
    Sources, StopTest,
    ::testing::Values(TStopCase{"EscapeToTheWindow", [](player::TPlayerWindow& w) { PostEscape(&w); }, false},
                      TStopCase{"EscapeToTheStageEdit",
                                [](player::TPlayerWindow& w) { PostEscape(Find<QWidget>(w.Stage(), "Edit1")); }, false},
                      TStopCase{"ClickOnStop",
                                [](player::TPlayerWindow& w) { PostClickThroughWindow(*w.StopButton()); }, false},
                      // The window closes, or opens another course, once the play has stopped.
                      TStopCase{"CloseRequest", [](player::TPlayerWindow& w) { w.close(); }, true},
                      TStopCase{"OpeningAnotherCourse",
                                [](player::TPlayerWindow& w) {
                                    w.OpenCourse(QStringLiteral(PALTSEKHOD_SOURCE_DIR "/examples/home-row.course"));
                                },
                                false, "Домашний ряд — Пальцеход"}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(PlayerWindowTest, AButtonAStoppedPlayLeftDownIsLetUp)
{
    // The stop falls in the sleep between press and release, so the course's own mcMouseUp is not
    // reached and the player has to let the button up.
    Open(Step("mcMouseDown", "Control = 'Button1'") + Step("mcSleep", "mSeconds = 600000")
         + Step("mcMouseUp", "Control = 'Button1'"));
    PointAtButton();
    // As after a click on Показ; a stage button that lost the focus would be let up by that alone.
    Window.Button(TNavigation::Demo)->setFocus();
    bool downDuringWait = false;
    DuringFirstWait(&Window, [&] {
        // Read inside the wait, since after Navigate the button is up again. Without this check
        // the test would also pass if the press had never taken place.
        downDuringWait = Button1().isDown();
        PostEscape(&Window);
    });
    Window.Navigate(TNavigation::Demo);
    EXPECT_TRUE(downDuringWait);
    EXPECT_FALSE(Button1().isDown());
    // Button1's click copies the edit's text to the label, so the label's first text shows that
    // the button came up without counting as clicked.
    EXPECT_EQ(Label1().text(), QStringLiteral("Метка")) << "no click: the release never came";
}

TEST_F(PlayerWindowTest, AFailedPlayIsShownWithTheLibrarysMessageAndLetsItsButtonUp)
{
    // A course whose names bind is all the player opens; a step's name that
    // changes after the check is the play's own error.
    Open(Step("mcMouseDown", "Control = 'Button1'") + Step("mcMouseUp", "Control = 'Button1'"));
    Window.Docs()->DocList().Items(0)->MacroDemo().Items(1)->Control().SetName(QStringLiteral("NoSuchButton"));
    PointAtButton();
    Window.Navigate(TNavigation::Demo);
    // One box and no more: a failed play is told once, even though the button is still to be let
    // up after the failure.
    ASSERT_EQ(Messages.Texts.size(), 1);
    EXPECT_TRUE(Messages.Texts[0].startsWith(QStringLiteral("«Показ» остановлен")));
    EXPECT_TRUE(
        Messages.Texts[0].endsWith(QStringLiteral(": у шага неверный аргумент: то, что он называет, не найдено "
                                                  "(Invalid argument in macro Docs1.DocList[0].MacroDemo on line 1.)")))
        << Messages.Texts[0].toStdString();
    // The fault in Russian, the library's own text after it, follow the
    // step's place in the file, told in the words of the faults found at
    // open: the line of the step's item.
    const QByteArray text =
        Course(Step("mcMouseDown", "Control = 'Button1'") + Step("mcMouseUp", "Control = 'Button1'"));
    const int line = static_cast<int>(text.left(text.indexOf("mcMouseUp")).count('\n'));
    EXPECT_TRUE(Messages.Texts[0].contains(
        QStringLiteral(
            "\nстрока %1: Docs1, документ 1 «Первый», MacroDemo, шаг 2, MouseUp(NoSuchButton): у шага неверный")
            .arg(line)))
        << Messages.Texts[0].toStdString();
    // The failing step was the very one that would have released the button, so its release comes
    // from the end of the play.
    EXPECT_FALSE(Button1().isDown());
    EXPECT_FALSE(Window.Playback().Playing());
}

TEST_F(PlayerWindowTest, AStepThatFailsInABinaryCourseIsToldAtItsOffset)
{
    const QByteArray steps = Step("mcMouseDown", "Control = 'Button1'") + Step("mcMouseUp", "Control = 'Button1'");
    // Converts the same text to the binary form, which has no lines to name; the fault is then
    // placed by an offset in the file.
    const QString path =
        Write(QStringLiteral("binary.course"), platform::ObjectTextToBinary(QByteArrayView(Course(steps))));
    ASSERT_TRUE(Window.OpenCourse(path)) << Messages.Texts.join(u'\n').toStdString();
    WaitExposed(Window);
    Window.Docs()->DocList().Items(0)->MacroDemo().Items(1)->Control().SetName(QStringLiteral("NoSuchButton"));
    PointAtButton();
    Window.Navigate(TNavigation::Demo);
    ASSERT_EQ(Messages.Texts.size(), 1);
    // Any number is accepted as the offset, so the test does not hang on the exact layout of the
    // binary file. Here the place follows the step's description, while in a text course the line
    // comes in front of it.
    EXPECT_TRUE(Messages.Texts[0].contains(QRegularExpression(QStringLiteral(
        "\\nDocs1, документ 1 «Первый», MacroDemo, шаг 2, MouseUp\\(NoSuchButton\\): смещение \\d+: у шага неверный"))))
        << Messages.Texts[0].toStdString();
}

// Input held back

struct TInputCase {
    const char* Label;
    // Posts a click at the button in one of two ways and returns before it is delivered.
    std::function<void(QWidget& button)> Click;
};

void PrintTo(const TInputCase& c, std::ostream* os)
{
    *os << c.Label;
}

class HeldBackTest : public PlayerWindowTest, public ::testing::WithParamInterface<TInputCase> {};

// Counts the paints a widget gets.
class TPaintCounter : public QObject {
public:
    int Paints = 0;
    // Returning false lets the event go on to the widget, so counting does not hold back the paint
    // it counts.
    bool eventFilter(QObject*, QEvent* event) override
    {
        Paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

TEST_P(HeldBackTest, InputToTheStageDuringAWaitNeverReachesItButPaintsDo)
{
    // A single long wait, so whatever reaches the stage meanwhile arrives during the play and is
    // not the work of a step.
    Open(Step("mcSleep", "mSeconds = 600000"));
    int clicks = 0;
    QObject::connect(&Button1(), &QPushButton::clicked, [&clicks] { ++clicks; });
    // The fixture can tell: outside a play the same click gets through.
    GetParam().Click(Button1());
    QCoreApplication::processEvents();
    // The count stands at 1 from here on, and the check after the play expects it to be 1 still.
    // If the click missed the button even outside a play, that later check would prove nothing.
    ASSERT_EQ(clicks, 1);

    Edit1().setFocus();
    TPaintCounter paints;
    Label1().installEventFilter(&paints);
    DuringFirstWait(&Window, [&] {
        GetParam().Click(Button1());
        QCoreApplication::postEvent(&Edit1(), new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
        // Changing the text asks for a repaint, which has to be carried out within the same wait:
        // no events are processed between the end of Navigate and the check of the count.
        Label1().setText(QStringLiteral("перерисована"));
        // The stop comes after the input in the queue.
        QTimer::singleShot(50, &Window, [this] { PostEscape(&Window); });
    });
    Window.Navigate(TNavigation::Demo);
    EXPECT_EQ(clicks, 1);
    // The edit's text from the course, without the x that was posted to it during the wait.
    EXPECT_EQ(Edit1().text(), QStringLiteral("набранное"));
    EXPECT_GT(paints.Paints, 0) << "the stage repaints during a wait";
}

INSTANTIATE_TEST_SUITE_P(Clicks, HeldBackTest,
                         ::testing::Values(TInputCase{"ThroughTheWindow", PostClickThroughWindow},
                                           TInputCase{"ToTheButton", PostClickToWidget}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(PlayerWindowTest, TheButtonsAndTheMenuAreDisabledWhileAPlayRuns)
{
    // Writes the state as text, so that one comparison covers all the controls: a digit each for
    // Back, Prev, Demo and Next, then Stop, then the menu. "1111 - menu" means that the four
    // buttons are enabled, Stop is disabled and the menu is enabled.
    auto states = [this] {
        std::string s;
        for (TNavigation action : {TNavigation::Back, TNavigation::Prev, TNavigation::Demo, TNavigation::Next})
            s += Window.Button(action)->isEnabled() ? '1' : '0';
        s += Window.StopButton()->isEnabled() ? " stop" : " -";
        s += Window.Menu()->isEnabled() ? " menu" : " -";
        return s;
    };
    EXPECT_EQ(states(), "0000 - menu") << "no course";
    Open(Step("mcSleep", "mSeconds = 600000"));
    EXPECT_EQ(states(), "1111 - menu");
    std::string duringPlay;
    DuringFirstWait(&Window, [&] {
        // Taken from inside the wait: the buttons are enabled again by the time Navigate returns.
        duringPlay = states();
        PostEscape(&Window);
    });
    Window.Navigate(TNavigation::Demo);
    EXPECT_EQ(duringPlay, "0000 stop -");
    EXPECT_EQ(states(), "1111 - menu");
}

// What a course may name

// The steps, added to a course already open: the player refuses to open a
// course whose names reach outside its stage, so they come in afterwards, as
// a name that changed after the check would.
struct TOutsideCase {
    const char* Label;
    // Each pair is a command and the dotted name of the component it is to act on, added in this
    // order after the course's own first step.
    std::vector<std::pair<courseware::TMacroCmd, const char*>> Steps;
};

void PrintTo(const TOutsideCase& c, std::ostream* os)
{
    *os << c.Label;
}

class OutsideTest : public PlayerWindowTest, public ::testing::WithParamInterface<TOutsideCase> {};

TEST_P(OutsideTest, AStepNamingAComponentOutsideTheStageIsRefusedBeforeAnyStepRuns)
{
    // A separate top-level widget, outside the stage's tree, which the dotted names reach through
    // its object name. It owns the button and the point, so both end with it when the test
    // returns.
    QWidget other;
    other.setObjectName(QStringLiteral("Other"));
    auto* button = new QPushButton(&other);
    button->setObjectName(QStringLiteral("Button9"));
    button->setGeometry(0, 0, 50, 20);
    auto* point = new courseware::TDesignPoint(&other);
    point->setObjectName(QStringLiteral("Point9"));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });

    Open(Step("mcExecute", "Method = 'CopyEditToLabel'"));
    // A reference to the macro the window will play, not a copy, so the steps added below are part
    // of the next Demo.
    courseware::TMacro& demo = Window.Docs()->DocList().Items(0)->MacroDemo();
    for (const auto& [cmd, name] : GetParam().Steps) {
        courseware::TMacroItem* step = demo.Add();
        // mcMouseToPoint takes its target from Point(), and the other commands used here take
        // theirs from Control(). The cast gives both branches of the choice one common type to
        // call SetName on.
        step->SetCmd(cmd);
        (cmd == courseware::mcMouseToPoint ? static_cast<courseware::TComponentContainer&>(step->Point())
                                           : step->Control())
            .SetName(QString::fromLatin1(name));
    }
    // Compared after the refusal: a glide that had begun would have moved the real pointer.
    const QPoint before = QCursor::pos();
    Window.Navigate(TNavigation::Demo);
    ASSERT_EQ(Messages.Texts.size(), 1);
    EXPECT_TRUE(Messages.Texts[0].contains(QStringLiteral("вне сцены"))) << Messages.Texts[0].toStdString();
    // CopyEditToLabel comes before the steps that are refused, so an unchanged label shows that
    // the whole macro is checked before the first step is carried out.
    EXPECT_EQ(Label1().text(), QStringLiteral("Метка")) << "not even the first step ran";
    EXPECT_EQ(QCursor::pos(), before);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Window.Playback().Playing());
}

INSTANTIATE_TEST_SUITE_P(Names, OutsideTest,
                         ::testing::Values(TOutsideCase{"Control",
                                                        {{courseware::mcMouseToControl, "Other.Button9"},
                                                         {courseware::mcMouseDown, "Other.Button9"},
                                                         {courseware::mcMouseUp, "Other.Button9"}}},
                                           TOutsideCase{"Point", {{courseware::mcMouseToPoint, "Other.Point9"}}}),
                         [](const auto& info) { return std::string(info.param.Label); });

// A stage with a method that plays the set's Demo again.
class TLoopingStage : public course::TStage {
    Q_OBJECT

public:
    // What DemoAgain does is set by the test after the stage is built, since it needs the
    // playback, which is made later. While the hook is empty, DemoAgain does nothing.
    std::function<void()> Hook;

public slots:
    // A slot, so that it is in the class's meta-object and an mcExecute step can call it by its
    // name.
    void DemoAgain()
    {
        if (Hook)
            Hook();
    }
};

TEST(PlayerPlaybackTest, APlayMayStartAnotherOnlyUpToTheDepthThenAllStop)
{
    TMessageRecorder messages;
    platform::TMessageBoxScope scope(messages);
    QWidget window;
    // setParent hands the stage to the window, which deletes it. The window is declared before the
    // playback and so outlives it.
    auto* stage = new TLoopingStage;
    stage->setParent(&window);
    course::ReadCourse(
        Course(Step("mcExecute", "Method = 'DemoAgain'") + Step("mcExecute", "Method = 'CopyEditToLabel'")), *stage);
    player::TPlayerPlayback playback(window);
    std::vector<int> depths;
    // Each call notes the depth it runs at and starts the same Demo again, whose first step calls
    // the hook once more. The first play notes 1, the second 2, the third 3; the fourth is refused
    // before its first step, so no 4 is noted.
    stage->Hook = [&] {
        depths.push_back(playback.Depth());
        playback.Navigate(*stage->Docs(), TNavigation::Demo);
    };
    playback.Navigate(*stage->Docs(), TNavigation::Demo);

    EXPECT_EQ(depths, (std::vector<int>{1, 2, 3}));
    // The refusal happens three plays deep, yet it gives one box in all and not one for each level
    // it passes on the way out.
    ASSERT_EQ(messages.Texts.size(), 1);
    EXPECT_TRUE(messages.Texts[0].contains(QStringLiteral("3 вложенных"))) << messages.Texts[0].toStdString();
    // On each level CopyEditToLabel is the step after DemoAgain. Had just the innermost play
    // stopped, an outer one would have gone on to it and changed the label.
    EXPECT_EQ(Find<QLabel>(stage, "Label1")->text(), QStringLiteral("Метка")) << "every level stopped";
    EXPECT_FALSE(playback.Playing());
}

// Opening courses

TEST_F(PlayerWindowTest, ACourseThatCannotBeReadIsShownWithItsLineAndTheOpenOneStays)
{
    Open({});
    // Kept as a plain pointer to compare with: after each refusal the window must still show this
    // very stage, not a new one read from the same course.
    course::TStage* shown = Window.Stage();
    const QString title = Window.windowTitle();

    QByteArray broken = Course({});
    // Takes out the equals sign, which makes the text itself unreadable, unlike the edits below,
    // whose text can be read but whose contents are refused.
    broken.replace("ClientHeight = 120", "ClientHeight 120");
    // The course with Original replaced, and the fault at the replacement's line.
    auto edited = [](const QByteArray& course, const char* original, const QByteArray& replacement) {
        const qsizetype at = course.indexOf(original);
        // A pattern that is no longer in the test course would leave it without a fault; this
        // names the pattern instead of letting the case fail for no visible reason.
        EXPECT_GE(at, 0) << original;
        return std::pair{QByteArray(course).replace(original, replacement),
                         QStringLiteral("строка %1: ").arg(course.left(at).count('\n') + 1)};
    };
    const auto [onClick, onClickLine] = edited(Course({}), "OnClick = CopyEditToLabel", "OnClick = deleteLater");
    const auto [execute, executeLine] =
        edited(Course(Step("mcExecute", "Method = 'CopyEditToLabel'")), "'CopyEditToLabel'", "'close'");
    const auto [twice, twiceLine] = edited(Course({}), "object Label1: TLabel", "object EDIT1: TLabel");
    // The wrapper adds 8 bytes to the body, 7 for the opening with its space and 1 for the closing
    // brace, so the body goes just past MaxRtfBodySize. The 65544 expected in the message is 65536
    // + 8.
    const auto [body, bodyLine] =
        edited(Course({}), "MacroBack = <>",
               "RTF = '{\\rtf1 " + QByteArray(course::MaxRtfBodySize, 'x') + "}'\n        MacroBack = <>");
    {
        QFile large(Folder.filePath(QStringLiteral("large.course")));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        // Sets the size to one byte over the limit without writing any contents. The block around
        // it closes the file before the window tries to open it.
        ASSERT_TRUE(large.resize(course::MaxCourseFileSize + 1));
    }
    const QString tooLarge = QStringLiteral("файл больше 64 МБ, а курс не бывает таким большим.");
    struct TCase {
        QString Path;
        // The place, a colon and a space, then the words of the fault. The loop below splits it at
        // the first such colon, because the message puts the position in the course between the
        // two.
        QString Fault;
    };
    // The row for /dev/zero cannot be judged by size: reading it never comes to an end, so it has
    // to be refused for what it is.
    const TCase cases[] = {
        {Write(QStringLiteral("broken.course"), broken), QStringLiteral("строка 4: ")},
        {Folder.filePath(QStringLiteral("missing.course")), QStringLiteral("такого файла нет.")},
        {Write(QStringLiteral("onclick.course"), onClick),
         onClickLine + QStringLiteral("OnClick называет «deleteLater»")},
        {Write(QStringLiteral("execute.course"), execute),
         executeLine + QStringLiteral("Method «close»: такого метода у сцены нет")},
        {Write(QStringLiteral("twice.course"), twice), twiceLine + QStringLiteral("второй объект с именем «EDIT1»")},
        {Write(QStringLiteral("body.course"), body), bodyLine + QStringLiteral("текст документа (RTF) в 65544 байт")},
        {Folder.filePath(QStringLiteral("large.course")), tooLarge},
        {QStringLiteral("/dev/zero"), QStringLiteral("файл не прочитан: это устройство, а не обычный файл")},
    };
    for (const TCase& c : cases) {
        // The recorder gathers messages over the whole test, so it is emptied for each case to
        // count that case's box alone.
        Messages.Texts.clear();
        EXPECT_FALSE(Window.OpenCourse(c.Path));
        ASSERT_EQ(Messages.Texts.size(), 1);
        const QString name = QFileInfo(c.Path).fileName();
        // The line, then where in the course, then what is wrong.
        const QString line = c.Fault.section(QStringLiteral(": "), 0, 0) + QStringLiteral(": ");
        // Everything after the first colon. For "строка 4: " and for faults without a colon this
        // is empty and matches any message, so those cases rest on the check of the beginning.
        const QString words = c.Fault.section(QStringLiteral(": "), 1);
        const QString header = QStringLiteral("Не удалось открыть курс «%1»:\n").arg(name);
        EXPECT_TRUE(
            Messages.Texts[0].startsWith(header + (c.Fault.startsWith(QStringLiteral("строка")) ? line : c.Fault)))
            << Messages.Texts[0].toStdString();
        EXPECT_TRUE(Messages.Texts[0].contains(words)) << Messages.Texts[0].toStdString();
        EXPECT_EQ(Window.Stage(), shown);
        EXPECT_EQ(Window.windowTitle(), title);
        // The outline still lists the two documents of the course that was open before.
        EXPECT_EQ(Window.Outline()->topLevelItemCount(), 2);
    }
    // The window answers after each refusal.
    Window.Navigate(TNavigation::Next);
    EXPECT_EQ(Window.Docs()->SelIndex(), 1);
    EXPECT_TRUE(Window.Button(TNavigation::Demo)->isEnabled());
}

TEST_F(PlayerWindowTest, EveryFaultOfACourseIsShownInOneBoxOneLineEachAndTheCourseIsNotOpened)
{
    const QString path = QStringLiteral(PALTSEKHOD_TEST_DATA "/broken/stage-faults.course");
    EXPECT_FALSE(Window.OpenCourse(path));
    // Nothing was open before in this test, so a refusal leaves the window without a stage.
    EXPECT_EQ(Window.Stage(), nullptr);
    ASSERT_EQ(Messages.Texts.size(), 1);
    const QStringList lines = Messages.Texts[0].split(u'\n');
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("Не удалось открыть курс «stage-faults.course»:"),
                         QStringLiteral("строка 22: Button1, OnClick: OnClick называет «SelectFirstDok», а такого "
                                        "метода у сцены нет"),
                         QStringLiteral("строка 29: CheckBox1, Checked: свойство «Checked» принимает True или False, "
                                        "а стоит слово «Flase»"),
                         QStringLiteral("строка 31: Slider1: класса «TSlider» нет"),
                     }));
}

TEST_F(PlayerWindowTest, TheRoomTheCheckReckonsAroundAStageHoldsTheWindowsOwnLayOut)
{
    // A stage wider than the document view, so the stage sets the width, and
    // narrow enough for the test's screen, so it shows whole.
    const QString path = Write(QStringLiteral("wide.course"), QByteArray(Course({}))
                                                                  .replace("ClientWidth = 300", "ClientWidth = 520")
                                                                  .replace("ClientHeight = 120", "ClientHeight = 250"));
    ASSERT_TRUE(Window.OpenCourse(path)) << Messages.Texts.join(u'\n').toStdString();
    // The size hint is what the window would like to have, before any screen cuts it down. Taking
    // the stage's 520 by 250 from it leaves the room of everything around the stage.
    const QSize window = Window.sizeHint();
    const QSize room(window.width() - 520, window.height() - 250);
    // The reckoned room may not be smaller than the real one, or a stage that passes the check
    // could be too large for its window. With the lower bound below, a measured width of 200
    // allows a constant from 200 to 240.
    EXPECT_LE(room.width(), course::PlayerRoomBesideStage) << room.width();
    EXPECT_LE(room.height(), course::PlayerRoomAroundStage) << room.height();
    // The window's frame and title bar are not in its size hint.
    EXPECT_GE(room.width(), course::PlayerRoomBesideStage - 40) << room.width();
    EXPECT_GE(room.height(), course::PlayerRoomAroundStage - 80) << room.height();
}

TEST_F(PlayerWindowTest, EachStageHasOneOwnerThroughCoursesOpenedInTurnAndTheWindowClosing)
{
    Open({});
    // A QPointer turns null when its object is destroyed, so it can be asked about a stage that
    // may have ended, where a plain pointer could not.
    const QPointer<course::TStage> first = Window.Stage();
    ASSERT_TRUE(Window.OpenCourse(QStringLiteral(PALTSEKHOD_SOURCE_DIR "/examples/home-row.course")))
        << Messages.Texts.join(u'\n').toStdString();
    EXPECT_TRUE(first.isNull()) << "the first course's stage ended as the second opened";
    const QPointer<course::TStage> second = Window.Stage();
    ASSERT_FALSE(second.isNull());

    // A stage that ends by itself leaves the window with none, not with a
    // pointer to it.
    second->deleteLater();
    // deleteLater only queues the deletion for an event loop. Asking for this type of event by
    // name carries it out at once, before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    // Everything that rests on the stage has to go with it: the documents, the enabled buttons and
    // the items of the outline.
    EXPECT_EQ(Window.Stage(), nullptr);
    EXPECT_EQ(Window.Docs(), nullptr);
    EXPECT_FALSE(Window.Button(TNavigation::Demo)->isEnabled());
    EXPECT_EQ(Window.Outline()->topLevelItemCount(), 0);

    // Opens the test course again in the same window, which shows that it can still take a course
    // after losing its stage.
    Open({});
    const QPointer<course::TStage> third = Window.Stage();
    EXPECT_TRUE(Window.close());
    EXPECT_FALSE(Window.isVisible());
    // Checked while the window object is alive: the fixture destroys it after the test body, and
    // the stage ends then.
    EXPECT_FALSE(third.isNull()) << "closing hides the window; the window's end ends the stage";
}

TEST_F(PlayerWindowTest, TheExampleCoursesDemoClicksTheStageButtonAndGoesToTheNextDocument)
{
    ASSERT_TRUE(Window.OpenCourse(QStringLiteral(PALTSEKHOD_SOURCE_DIR "/examples/home-row.course")))
        << Messages.Texts.join(u'\n').toStdString();
    // The button's place on the screen is settled once the window is shown, and the pointer is put
    // beside it just below.
    WaitExposed(Window);
    EXPECT_EQ(Window.windowTitle(), QStringLiteral("Домашний ряд — Пальцеход"));
    ASSERT_EQ(Window.Outline()->topLevelItemCount(), 3);
    EXPECT_EQ(Window.Outline()->currentItem(), Window.Outline()->topLevelItem(0));
    EXPECT_TRUE(Window.Document()->toPlainText().startsWith(QStringLiteral("Домашний ряд")));

    // A short glide: the pointer starts off the button's row and column.
    const QPoint centre = Button1().mapToGlobal(QPoint(Button1().width() / 2, Button1().height() / 2));
    // Starts 9 pixels right of the centre and 12 below it, so the glide has to move in both
    // directions and ending at the centre is no accident.
    QCursor::setPos(centre + QPoint(9, 12));
    const QString before = Label1().text();
    Window.Navigate(TNavigation::Demo);

    EXPECT_TRUE(Messages.Texts.isEmpty()) << Messages.Texts.join(u'\n').toStdString();
    EXPECT_EQ(QCursor::pos(), centre);
    // Two checks for one click: the label has changed, and it has the edit's text. The second
    // alone would pass if the two had been equal from the start.
    EXPECT_NE(Label1().text(), before);
    EXPECT_EQ(Label1().text(), Edit1().text());
    // The Demo ends on the second document, and the selected index, the outline and the document
    // view all have to follow.
    EXPECT_EQ(Window.Docs()->SelIndex(), 1);
    EXPECT_EQ(Window.Outline()->currentItem(), Window.Outline()->topLevelItem(1));
    EXPECT_TRUE(Window.Document()->toPlainText().startsWith(QStringLiteral("Цвета пальцев")));
}

TEST_F(PlayerWindowTest, TheBinaryFormOfACourseOpensAsItsTextForm)
{
    ASSERT_TRUE(Folder.isValid());
    QFile text(QStringLiteral(PALTSEKHOD_SOURCE_DIR "/examples/home-row.course"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // Other tests open text and binary courses alike under names ending in .course, and this one
    // is named .bin: the form is not told by the file's name.
    const QString path = Write(QStringLiteral("home-row.bin"), platform::ObjectTextToBinary(text.readAll()));
    ASSERT_TRUE(Window.OpenCourse(path)) << Messages.Texts.join(u'\n').toStdString();
    EXPECT_EQ(Window.windowTitle(), QStringLiteral("Домашний ряд — Пальцеход"));
    EXPECT_EQ(Window.Outline()->topLevelItemCount(), 3);
    EXPECT_EQ(Stage().size(), QSize(440, 150));
    // The handler is kept by its method name, so the comparison shows that the event survived the
    // change of form as well as the sizes did.
    EXPECT_EQ(Button1().OnClick().name(), QByteArray("CopyEditToLabel"));
}

TEST_F(PlayerWindowTest, ChoosingANodeInTheOutlineShowsItsDocumentAndEmptyMacrosNavigate)
{
    Open({});
    // Has the same effect as a user choosing the second node. The macros are empty here, so the
    // navigation that follows is the player's own: the index goes 1, 0 by Prev, 1 by Next and 0 by
    // Back.
    Window.Outline()->setCurrentItem(Window.Outline()->topLevelItem(1));
    EXPECT_EQ(Window.Docs()->SelIndex(), 1);
    Window.Navigate(TNavigation::Prev);
    EXPECT_EQ(Window.Docs()->SelIndex(), 0);
    Window.Navigate(TNavigation::Next);
    EXPECT_EQ(Window.Docs()->SelIndex(), 1);
    Window.Navigate(TNavigation::Back);
    EXPECT_EQ(Window.Docs()->SelIndex(), 0);
    EXPECT_EQ(Window.Outline()->currentItem(), Window.Outline()->topLevelItem(0));
}

#include "PlayerTests.moc"

// The drawn pointer, as on Wayland, forced on the platform the tests run on.

class TDrawnPointerEnvironment {
protected:
    // Set and unset in a base class of its own, so that the variable is there when the fixture's
    // window is built and does not leak into the tests that use the real pointer.
    TDrawnPointerEnvironment() { qputenv("PALTSEKHOD_DRAWN_POINTER", "1"); }
    ~TDrawnPointerEnvironment() { qunsetenv("PALTSEKHOD_DRAWN_POINTER"); }
};

// The environment must stay the first base. Bases are built in the order listed and destroyed in
// reverse, so the variable is set before PlayerWindowTest builds its Window and unset after that
// window has ended.
class DrawnPointerTest : protected TDrawnPointerEnvironment, public PlayerWindowTest {
protected:
    player::TDrawnPointer& Pointer() { return *Window.Playback().DrawnPointer(); }
    // Half the width and height, not rect().center(): for a width of 100 this gives 50, while the
    // centre of the rectangle is at 49. The glide ends at the former, and the tests compare for
    // equality.
    QPoint ButtonCentre() { return Button1().mapToGlobal(QPoint(Button1().width() / 2, Button1().height() / 2)); }
};

// One whole click, from the glide to the release. When it arrives, Button1 copies Edit1's text to
// Label1, which is how the tests see whether it was carried out.
const QByteArray ClickOnButton = Step("mcMouseToControl", "Control = 'Button1'")
                                 + Step("mcMouseDown", "Control = 'Button1'")
                                 + Step("mcMouseUp", "Control = 'Button1'");

// A stage larger than the screen scrolls: the window and its buttons stay on
// the screen, and a step brings the control it points at into view.
TEST_F(PlayerWindowTest, AStageLargerThanTheScreenScrollsAndAStepBringsItsControlIntoView)
{
    QByteArray text = Course(ClickOnButton);
    text.replace("ClientWidth = 300", "ClientWidth = 3000").replace("ClientHeight = 120", "ClientHeight = 2000");
    // Moves the button near the far corner of the 3000 by 2000 stage: its right edge is at 2850 +
    // 100 = 2950. The replacement matches the exact text with its indents and changes nothing if
    // the course is laid out differently.
    text.replace("    Left = 10\n    Top = 10\n    Width = 100", "    Left = 2850\n    Top = 1900\n    Width = 100");
    ASSERT_TRUE(Window.OpenCourse(Write(QStringLiteral("huge.course"), text)))
        << Messages.Texts.join(u'\n').toStdString();
    WaitExposed(Window);
    const QRect screen = Window.screen()->availableGeometry();
    EXPECT_LE(Window.frameGeometry().width(), screen.width());
    EXPECT_LE(Window.frameGeometry().height(), screen.height());
    // Narrower than the stage, so the view really scrolls and has not grown to the stage's size.
    EXPECT_LT(Window.StageView()->width(), 3000);
    EXPECT_LT(Window.StageView()->height(), 2000);
    for (TNavigation action : {TNavigation::Back, TNavigation::Prev, TNavigation::Demo, TNavigation::Next}) {
        const QPushButton* button = Window.Button(action);
        // Each button's rectangle is taken in screen coordinates and must lie wholly on the
        // screen; one pushed off by the large stage could not be clicked.
        EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
            << button->text().toStdString() << " at " << button->mapToGlobal(QPoint(0, 0)).y() << " window "
            << Window.frameGeometry().y() << "+" << Window.frameGeometry().height() << " screen " << screen.height();
    }
    const QWidget* viewport = Window.StageView()->viewport();
    auto buttonInView = [&] { return viewport->rect().contains(Button1().mapTo(viewport, Button1().rect().center())); };
    // The button has to be out of view at first, or finding it in view after the play would say
    // nothing about the step.
    EXPECT_FALSE(buttonInView());
    Window.Navigate(TNavigation::Demo);
    EXPECT_TRUE(Messages.Texts.isEmpty()) << Messages.Texts.join(u'\n').toStdString();
    EXPECT_TRUE(buttonInView());
    EXPECT_EQ(Label1().text(), QStringLiteral("набранное")) << "the click reached the button";
}

struct TDrawnStartCase {
    const char* Label;
    // Where the real pointer was last seen, from the stage's top left; none for never.
    std::optional<QPoint> Seen;
};

void PrintTo(const TDrawnStartCase& c, std::ostream* os)
{
    *os << c.Label;
}

class DrawnStartTest : public DrawnPointerTest, public ::testing::WithParamInterface<TDrawnStartCase> {};

TEST_P(DrawnStartTest, TheDrawnPointerGlidesToTheButtonAndClicksItWhileTheRealOneStays)
{
    const std::optional<QPoint> seen = GetParam().Seen;
    if (!seen)  // the user's pointer far from where the window shows
        QCursor::setPos(QPoint(-1000, -1000));
    Open(ClickOnButton);
    // Fatal on null, since Pointer() dereferences it in the steps below.
    ASSERT_NE(Window.Playback().DrawnPointer(), nullptr);
    const QPoint expectedStart = seen ? Stage().mapToGlobal(*seen) : Stage().mapToGlobal(Stage().rect().center());
    if (seen) {
        // The user's pointer over the window: the platform reports the move.
        QCursor::setPos(expectedStart);
        // Lets the move reach the window before the play starts, because the window can know of
        // the real pointer just from the events it gets.
        QCoreApplication::processEvents();
    }
    // Taken after the test's own moves, so a difference at the end could come from the play alone.
    const QPoint realBefore = QCursor::pos();

    QPoint first;
    bool shownOnTop = false;
    DuringFirstWait(&Window, [&] {
        // Sampled in the play's first wait, when the glide may already have taken a small step;
        // hence the tolerance of 2 pixels in the check below instead of equality.
        first = Pointer().Position();
        // Above every other widget of the window, and over all of it.
        shownOnTop =
            Pointer().isVisible() && Window.children().last() == &Pointer() && Pointer().geometry() == Window.rect();
    });
    Window.Navigate(TNavigation::Demo);

    EXPECT_TRUE(Messages.Texts.isEmpty()) << Messages.Texts.join(u'\n').toStdString();
    EXPECT_LE((first - expectedStart).manhattanLength(), 2) << "first drawn at " << first.x() << "," << first.y();
    EXPECT_TRUE(shownOnTop);
    EXPECT_EQ(Pointer().Position(), ButtonCentre());
    EXPECT_EQ(Label1().text(), Edit1().text()) << "the press and release reached the button";
    EXPECT_EQ(QCursor::pos(), realBefore) << "the system's pointer was not moved";
    EXPECT_FALSE(Pointer().isVisible()) << "hidden once the play ended";
    // The steps hold no navigation, so the first document stays selected.
    EXPECT_EQ(Window.Docs()->SelIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, DrawnStartTest,
                         ::testing::Values(TDrawnStartCase{"FromWhereTheRealPointerWasLastSeen", QPoint(250, 100)},
                                           TDrawnStartCase{"FromTheStageCentre", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(DrawnPointerTest, TheDrawnPointerLetsTheUsersMouseEventsThrough)
{
    Open({});
    // The pointer's widget covers the whole window above everything else. Without this attribute
    // it would catch the user's clicks itself, those on the stop button included.
    EXPECT_TRUE(Pointer().testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(DrawnPointerTest, EscapeStopsADrawnGlideBeforeTheClick)
{
    Open(ClickOnButton);
    DuringFirstWait(&Window, [this] { PostEscape(&Window); });
    Window.Navigate(TNavigation::Demo);
    EXPECT_TRUE(Messages.Texts.isEmpty()) << Messages.Texts.join(u'\n').toStdString();
    // The glide was cut short on its way. Had the play gone on to the press, the pointer would
    // already have reached the centre.
    EXPECT_NE(Pointer().Position(), ButtonCentre());
    EXPECT_EQ(Label1().text(), QStringLiteral("Метка"));
    EXPECT_FALSE(Pointer().isVisible());
}

TEST_F(DrawnPointerTest, AGlideOutOfTheWindowIsAnErrorThatNamesTheStepAndEndsThePlay)
{
    // FarPoint lies at 5000, 10 on the stage, far beyond the window. The drawn pointer is a child
    // of the window and cannot be shown there, so the step fails; the click after it would change
    // the label if the play went on.
    Open(Step("mcMouseToPoint", "Point = 'FarPoint'") + ClickOnButton);
    Window.Navigate(TNavigation::Demo);
    ASSERT_EQ(Messages.Texts.size(), 1);
    const QString& text = Messages.Texts[0];
    EXPECT_TRUE(text.startsWith(QStringLiteral("«Показ» остановлен"))) << text.toStdString();
    // Placed as the faults found at open are: the step's line, its document, the step counted from 1.
    EXPECT_TRUE(
        text.contains(QRegularExpression(QStringLiteral("\\nстрока \\d+: Docs1, документ 1 «Первый», MacroDemo, "
                                                        "шаг 1, MouseToPoint\\(5000,10\\): .*за пределы окна"))))
        << text.toStdString();
    EXPECT_EQ(Label1().text(), QStringLiteral("Метка")) << "no later step ran";
    EXPECT_FALSE(Window.Playback().Playing());
}

}  // namespace

namespace {

// The box of a course with 10⁵ faults, as the player writes its message: it
// fits the screen, says how many it leaves out, and its «Все ошибки…» opens
// every fault in a view while the box stays.
TEST(PlayerMessageBoxTest, AFloodOfFaultsFillsTheBoxAsFarAsTheScreenGoesWithEveryFaultOneClickAway)
{
    QStringList faults;
    // The numbers start at 6 and differ for each fault, so the comparisons below would notice a
    // line left out, repeated or out of order.
    for (int i = 1; i <= 100000; ++i)
        faults << QStringLiteral("строка %1: Button1: у TButton нет свойства «Colour»").arg(i + 5);
    const QString heading = QStringLiteral("Не удалось открыть курс «flood.course»:");
    const std::unique_ptr<QMessageBox> box =
        player::MessageBoxFor(heading + u'\n' + faults.join(u'\n'), platform::TMessageKind::Error);
    box->show();
    WaitExposed(*box);
    EXPECT_LE(box->frameGeometry().height(), box->screen()->availableGeometry().height());
    const QStringList lines = box->text().split(u'\n');
    // At least the heading, two faults and the closing count, so the list compared below is not
    // empty.
    ASSERT_GT(lines.size(), 3) << "the box lists the first faults";
    EXPECT_EQ(lines.front(), heading);
    // Two of the lines are not faults, the heading and the closing count. A box of 30 lines shows
    // the first 28 faults and ends with 100000 - 28 = 99972 more.
    EXPECT_EQ(lines.mid(1, lines.size() - 2), faults.mid(0, lines.size() - 2));
    EXPECT_EQ(lines.back(), QStringLiteral("и ещё %1").arg(faults.size() - (lines.size() - 2)));

    auto* all = box->findChild<QPushButton*>(QStringLiteral("allFaultsButton"));
    ASSERT_NE(all, nullptr);
    // Runs the button's handler before returning, so the view has to open without a loop of its
    // own that waits for it to be closed.
    all->click();
    EXPECT_TRUE(box->isVisible()) << "the box stays under the view";
    auto* view = box->findChild<QDialog*>(QStringLiteral("allFaults"));
    ASSERT_NE(view, nullptr);
    // The view holds the message whole, heading included, with nothing cut from the list.
    EXPECT_EQ(view->findChild<QPlainTextEdit*>()->toPlainText(), heading + u'\n' + faults.join(u'\n'));
    view->close();
}

TEST(PlayerMessageBoxTest, AFewFaultsAreShownWholeWithNoFurtherButton)
{
    const QString text = QStringLiteral("Не удалось открыть курс «x.course»:\nстрока 7: первая\nстрока 9: вторая");
    const std::unique_ptr<QMessageBox> box = player::MessageBoxFor(text, platform::TMessageKind::Error);
    EXPECT_EQ(box->text(), text);
    // With every fault already in the box there is nothing further to open, so the button must be
    // missing altogether.
    EXPECT_EQ(box->findChild<QPushButton*>(QStringLiteral("allFaultsButton")), nullptr);
}

}  // namespace

// The controls of a course are polished before its stage shows: a request
// answered once the stage is visible has a button ask its parent to lay out
// again, and the toolkit searches its whole queue for each such request, in
// time quadratic in the controls (seconds of a window that does not answer
// for a course of 10⁵ buttons).
TEST_F(PlayerWindowTest, AStagesControlsArePolishedBeforeTheStageShows)
{
    struct TPolishAfterShow : QObject {
        int Count = 0;
        bool eventFilter(QObject* object, QEvent* event) override
        {
            // A filter on the application sees the events of every object in it, so objects that
            // are not widgets give null here and are passed over.
            auto* widget = qobject_cast<QWidget*>(object);
            if (event->type() == QEvent::PolishRequest && widget != nullptr && widget->isVisible()
                && qobject_cast<course::TStage*>(widget->parentWidget()) != nullptr)
                ++Count;
            return false;
        }
    } polish;
    // Installed before Open, because the controls do not exist until then and their polish
    // requests come while the stage is being shown.
    qApp->installEventFilter(&polish);
    Open(ClickOnButton);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&polish);
    EXPECT_EQ(polish.Count, 0) << "polish requests answered by controls already on screen";
    // Guards the zero above: it would also be zero if the stage had never come on screen.
    EXPECT_TRUE(Button1().isVisible());
}

// A course opened into a window already on screen (another open, a reload)
// is repainted with the window, not control by control: the toolkit's list
// of widgets to paint is gone over once for each sibling above each of them,
// quadratic in the controls (a minute for a course of 10⁵ buttons).
TEST_F(PlayerWindowTest, ACourseOpenedIntoAShownWindowIsRepaintedWholeNotControlByControl)
{
    // Opens the first course and shows the window, so that the second one below arrives in a
    // window already on screen.
    Open(ClickOnButton);
    struct TEvents : QObject {
        int UpdatesOfControls = 0;
        int PaintsOfButton = 0;
        QObject* Button = nullptr;
        bool eventFilter(QObject* object, QEvent* event) override
        {
            auto* widget = qobject_cast<QWidget*>(object);
            // UpdateLater reaches a widget that is to be queued for a later repaint. Just the
            // stage's direct children are counted, so repaints asked for by the window's own parts
            // do not matter.
            if (event->type() == QEvent::UpdateLater && widget != nullptr
                && qobject_cast<course::TStage*>(widget->parentWidget()) != nullptr)
                ++UpdatesOfControls;
            if (event->type() == QEvent::Paint && object == Button)
                ++PaintsOfButton;
            return false;
        }
    } events;
    qApp->installEventFilter(&events);
    ASSERT_TRUE(Window.OpenCourse(Write(QStringLiteral("again.course"), Course(ClickOnButton))));
    // Set after the opening, when Button1() finds the button of the new stage. Until then Button
    // is null and no paint is counted, so paints of the old button are left out.
    events.Button = &Button1();
    QElapsedTimer clock;
    clock.start();
    // Paints arrive when events are processed, so this runs the loop until the button is painted
    // once, for at most 5 s.
    while (events.PaintsOfButton == 0 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    qApp->removeEventFilter(&events);
    EXPECT_EQ(events.UpdatesOfControls, 0) << "controls marked for repainting one by one";
    // Shows that the new stage was really painted; no requests and no paint either would mean an
    // empty window.
    EXPECT_GT(events.PaintsOfButton, 0) << "the new stage's controls are painted";
}
