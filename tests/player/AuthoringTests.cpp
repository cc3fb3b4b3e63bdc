// The author's loop in the player: the open course reloaded as its file
// changes, places read off the stage, and a demonstration recorded by doing it
// and written into the course.

#include "common/OddPlaces.h"
#include "common/ProbaCourse.h"
#include "course/BodyValue.h"
#include "course/DemoTarget.h"
#include "course/Stage.h"
#include "courseware/DocSet.h"
#include "courseware/Docs.h"
#include "forms/FormTextParser.h"
#include "platform/Components.h"
#include "platform/MessageBox.h"
#include "player/AuthorTools.h"
#include "player/BodySync.h"
#include "player/DemoDialog.h"
#include "player/DemoRecorder.h"
#include "player/PlayerWindow.h"
#include "player/StatusLine.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

using courseware::mcMouseDown;
using courseware::mcMouseToControl;
using courseware::mcMouseUp;
using courseware::mcSleep;

// The test course with a design point inside the stage.
QByteArray Course(const QByteArray& label = "Метка", const QByteArray& firstTitle = "Первый")
{
    // Point1 lies at 250, 100 on a stage 300 wide and 120 high. It takes the first design point
    // name, which is why the ruler test expects its new point to be called Point2.
    return tests::ProbaCourse({.FirstTitle = firstTitle,
                               .Label = label,
                               .Points = "  object Point1: TDesignPoint\n    Left = 250\n    Top = 100\n  end\n"});
}

// Keeps the texts in order instead of showing a box, so a test can ask for silence with an empty
// list and no modal box holds up the run.
class TMessageRecorder : public platform::IMessageBoxService {
public:
    QStringList Texts;
    void ShowMessage(const QString& text, platform::TMessageKind) override { Texts << text; }
};

// Runs the event loop until Done holds, for at most ten seconds.
bool WaitFor(const std::function<bool()>& done)
{
    // The condition is asked before the first turn, so one that holds already costs no time. Each
    // turn runs a new event loop for 10 ms, in which timers, file events and queued calls are
    // handled. The condition is asked once more at the end, so it may be called again after it
    // held and must not have side effects.
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

// A mouse event at Point of the stage, delivered to its window as the window
// system delivers it.
void SendThroughWindow(QWidget& stage, QEvent::Type type, QPoint point, Qt::MouseButton button = Qt::LeftButton)
{
    // The point goes from the stage to the screen and from there to the window, since the stage
    // sits at an offset inside it. Sending the event to the QWindow lets Qt choose the widget
    // under the point, as it does for real input. The handle exists only once the window has been
    // created, so the window must be shown first.
    const QPoint global = stage.mapToGlobal(point);
    QWindow* window = stage.window()->windowHandle();
    const QPointF local = window->mapFromGlobal(global);
    // The buttons still down after the event: the pressed one after a press, none after a release.
    // A move is sent as one with no button held, so it cannot pass for a drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, local, local, QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

void ClickThroughWindow(QWidget& stage, QPoint point)
{
    // The pointer arrives before it presses, as a real one does. Each event is sent rather than
    // posted, so the click has been handled when this returns.
    SendThroughWindow(stage, QEvent::MouseMove, point);
    SendThroughWindow(stage, QEvent::MouseButtonPress, point);
    SendThroughWindow(stage, QEvent::MouseButtonRelease, point);
}

// A player window on a course file in a temporary folder, with message boxes recorded. The two
// write helpers are public because the lambdas in the save table reach them through a reference to
// this class. The stage is asked of the window at each use, since a reload puts another one in its
// place.
class AuthoringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        Path = Folder.filePath(QStringLiteral("test.course"));
        WriteInPlace(Course());
        ASSERT_TRUE(Window.OpenCourse(Path)) << Messages.Texts.join(u'\n').toStdString();
        Window.show();
        // SendThroughWindow needs the native window, so no test body starts before the window is
        // on the screen.
        ASSERT_TRUE(WaitFor([this] { return Window.windowHandle()->isExposed(); }));
    }

public:
    void WriteInPlace(const QByteArray& text)
    {
        // Truncating keeps the same file on disk with new contents, while a rename puts a
        // different file at the path. A watch on the file sees the two differently, so both ways
        // are needed.
        QFile file(Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
    }
    // As an editor that writes a new file and renames it over the old one.
    void WriteAndRename(const QByteArray& text)
    {
        const QString fresh = Folder.filePath(QStringLiteral("test.course.new"));
        {
            // The inner block closes the file before the rename, so all bytes are written out when
            // the new file takes the place of the old.
            QFile file(fresh);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(text), text.size());
        }
        // std::rename replaces an existing file in one step; QFile::rename refuses when the target
        // exists.
        ASSERT_EQ(std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(Path).constData()), 0);
    }

protected:
    QByteArray FileText() const
    {
        QFile file(Path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    course::TStage& Stage() { return *Window.Stage(); }
    // Looks the control up on the stage shown now. The reference is good only until the next
    // reload, which destroys the stage and its controls.
    template <typename T>
    T& Control(const char* name)
    {
        auto* control = qobject_cast<T*>(platform::FindComponent(Window.Stage(), QString::fromLatin1(name)));
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    QString CurrentTitle() { return Window.Docs()->DocList().Current()->Title(); }
    // Whether the stage Before has given way to another one.
    bool Reloaded(const QPointer<course::TStage>& before)
    {
        // The guarded pointer turns null when the old stage is destroyed, so a new stage that
        // happens to get the same address is not taken for the old one. The second condition
        // covers the time between the two stages.
        return WaitFor([&] { return before.isNull() && Window.Stage() != nullptr; });
    }

    TMessageRecorder Messages;
    // The order of these members matters. They are destroyed from the last to the first: the
    // window goes while the recorder is still in place and the folder still exists, then the scope
    // restores the former service, and the recorder goes last.
    platform::TMessageBoxScope MessageScope{Messages};
    QTemporaryDir Folder;
    QString Path;
    player::TPlayerWindow Window;
};

// Live reload

TEST_F(AuthoringTest, ASavedChangeReloadsOnTheSameDocumentWhicheverWayTheEditorSaves)
{
    // The second document is chosen so that a reload which fell back to the first one would show
    // in the title and the outline.
    Window.Docs()->SetSelIndex(1);
    struct TSave {
        const char* Label;
        std::function<void(AuthoringTest&, const QByteArray&)> Write;
    };
    const TSave saves[] = {
        {"in place", [](AuthoringTest& t, const QByteArray& text) { t.WriteInPlace(text); }},
        {"renamed over", [](AuthoringTest& t, const QByteArray& text) { t.WriteAndRename(text); }},
        // The watch is renewed after a rename: a second one is seen too.
        {"renamed over again", [](AuthoringTest& t, const QByteArray& text) { t.WriteAndRename(text); }},
        {"in place after renames", [](AuthoringTest& t, const QByteArray& text) { t.WriteInPlace(text); }},
    };
    int round = 0;
    for (const TSave& save : saves) {
        SCOPED_TRACE(save.Label);
        // Each round needs a text of its own: "Правка 1", "Правка 2" and so on. A save with
        // unchanged bytes starts no reload, and the wait would run to its end.
        const QString label = QStringLiteral("Правка %1").arg(++round);
        const QPointer<course::TStage> before = Window.Stage();
        save.Write(*this, Course(label.toUtf8()));
        ASSERT_TRUE(Reloaded(before));
        EXPECT_EQ(Control<QLabel>("Label1").text(), label);
        EXPECT_EQ(CurrentTitle(), QStringLiteral("Второй"));
        EXPECT_EQ(Window.Outline()->currentItem(), Window.Outline()->topLevelItem(1));
        EXPECT_TRUE(Messages.Texts.isEmpty()) << Messages.Texts.join(u'\n').toStdString();
    }
}

TEST_F(AuthoringTest, ADocumentRenamedIsFoundByItsNumberAndAnUnchangedSaveDoesNothing)
{
    const QPointer<course::TStage> before = Window.Stage();
    // The first document is the current one, so its old title is no longer anywhere in the file
    // and only its position leads back to it.
    WriteInPlace(Course("Метка", "Переименованный"));
    ASSERT_TRUE(Reloaded(before));
    EXPECT_EQ(CurrentTitle(), QStringLiteral("Переименованный"));

    int changes = 0;
    // Connected after the reload above, so that the count starts with the two saves that change no
    // byte, one in place and one by rename.
    QObject::connect(&Window.LiveReload(), &player::TLiveReload::Changed, &Window, [&changes] { ++changes; });
    const QPointer<course::TStage> same = Window.Stage();
    WriteInPlace(Course("Метка", "Переименованный"));
    WriteAndRename(Course("Метка", "Переименованный"));
    // The events arrive and settle, and nothing is read onto a new stage.
    ASSERT_TRUE(WaitFor([&] { return Window.LiveReload().Pending(); }));
    // The wait for pending events comes first. Waiting only for their end could succeed before the
    // file system had reported anything, and the zero below would prove nothing.
    ASSERT_TRUE(WaitFor([&] { return !Window.LiveReload().Pending(); }));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Window.Stage(), same);

    // Ctrl+R reads the file whether or not it changed.
    QAction* reload = nullptr;
    // Found by its shortcut, so the test does not depend on the wording of the menu.
    for (QAction* action : Window.Menu()->findChildren<QAction*>())
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_R))
            reload = action;
    ASSERT_NE(reload, nullptr);
    reload->trigger();
    // No wait is needed: the action reads the file and replaces the stage before trigger()
    // returns.
    EXPECT_TRUE(same.isNull());
}

// The window answers: a call queued behind whatever the window does now runs.
bool Answers(QWidget& window)
{
    bool answered = false;
    // A queued call runs only when the event loop gets to it. A direct call would succeed even
    // with the loop stuck.
    QMetaObject::invokeMethod(
        &window, [&answered] { answered = true; }, Qt::QueuedConnection);
    return WaitFor([&answered] { return answered; });
}

// A FIFO without a writer, a socket, a device, a folder, or a link to one:
// refused unread, named, on opening, in the recorder and when one takes the
// course's place under live reload, and the window goes on answering.
TEST_F(AuthoringTest, AFileFromAnOddPlaceIsRefusedAtOnceAndTheWindowAnswers)
{
    const tests::TOddPlaces odd{QDir(Folder.path())};
    for (const tests::TOddPlace& place : odd.Places) {
        SCOPED_TRACE(place.Path.toStdString());
        const QPointer<course::TStage> shown = Window.Stage();
        Messages.Texts.clear();
        EXPECT_FALSE(Window.OpenCourse(place.Path));
        ASSERT_EQ(Messages.Texts.size(), 1);
        EXPECT_TRUE(Messages.Texts[0].contains(QString::fromUtf8("файл не прочитан: " + place.Said)))
            << Messages.Texts[0].toStdString();
        EXPECT_EQ(Window.Stage(), shown);
        EXPECT_EQ(player::DemoCannotBeWritten(place.Path), std::nullopt);
        EXPECT_TRUE(Answers(Window));

        // The course's own name now leads there.
        const QString link = Folder.filePath(QStringLiteral("test.course.link"));
        ASSERT_TRUE(QFile::link(place.Path, link));
        // Renaming a symbolic link moves the link itself and not what it points to, so the course
        // path leads to the odd place from one moment to the next, without a time when it is
        // absent.
        ASSERT_EQ(std::rename(QFile::encodeName(link).constData(), QFile::encodeName(Path).constData()), 0);
        ASSERT_TRUE(WaitFor([&] { return Window.Status()->Fault().contains(QString::fromUtf8(place.Said)); }))
            << Window.Status()->Fault().toStdString();
        EXPECT_EQ(Window.Stage(), shown);
        EXPECT_TRUE(Answers(Window));
        // Put back by rename, because writing in place would follow the link, and opening a FIFO
        // for writing waits until somebody reads it. The text is the same as that of the course
        // still shown, and yet a new stage is expected after the fault.
        WriteAndRename(Course());
        ASSERT_TRUE(Reloaded(shown));
    }
    // A FIFO itself renamed over the course.
    const QString fifo = Folder.filePath(QStringLiteral("fresh-fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_EQ(std::rename(QFile::encodeName(fifo).constData(), QFile::encodeName(Path).constData()), 0);
    // Asked for directly, so the fault is there on return and the checks need not wait for the
    // watch.
    Window.Reload();
    EXPECT_TRUE(Window.Status()->Fault().contains(QStringLiteral("это канал (FIFO)")));
    EXPECT_TRUE(Answers(Window));
}

TEST_F(AuthoringTest, ACourseThatPlaysWithWarningsShowsThemInTheStatusLineUntilAReloadWithout)
{
    // Two slips: a pause of some fifty days and a caption given twice.
    QByteArray slips = tests::ProbaCourse(
        {.DemoSteps = "\n          item\n            Cmd = mcSleep\n            mSeconds = -5000\n          end"});
    slips.replace("    Caption = 'Нажми'\n", "    Caption = 'Нажми'\n    Caption = 'Жми'\n");
    const QPointer<course::TStage> before = Window.Stage();
    WriteInPlace(slips);
    ASSERT_TRUE(Reloaded(before));
    // The fault text holds one warning per line, so splitting it gives their number.
    const QStringList warnings = Window.Status()->Fault().split(u'\n');
    ASSERT_EQ(warnings.size(), 2) << Window.Status()->Fault().toStdString();
    // Counts the line breaks before the text and adds one, so a text on the first line gives 1.
    // The first occurrence is taken, so the part passed in must be found nowhere earlier in the
    // course.
    const auto lineOf = [&slips](const char* part) { return slips.left(slips.indexOf(part)).count('\n') + 1; };
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("строка %1: ").arg(lineOf("mSeconds = -5000"))));
    // The pause is an unsigned 32-bit number, so -5000 becomes 4294967296 - 5000 = 4294962296 ms.
    // Divided by 86400000 ms a day this is about 49.7, told as 50 days.
    EXPECT_TRUE(warnings[0].endsWith(QStringLiteral("пауза 4294962296 мс длиннее часа (около 50 сут.)")))
        << warnings[0].toStdString();
    EXPECT_TRUE(warnings[1].startsWith(QStringLiteral("строка %1: Button1, Caption: ").arg(lineOf("Caption = 'Жми'"))))
        << warnings[1].toStdString();
    // The line itself shows the count and the first warning; the second is left to the tooltip,
    // checked next.
    EXPECT_EQ(Window.Status()->FaultShown(),
              QStringLiteral("Курс «test.course» играет, но проверьте (предупреждений: 2): ") + warnings[0]);
    EXPECT_TRUE(Window.Status()->FaultTip().contains(warnings[1])) << Window.Status()->FaultTip().toStdString();
    EXPECT_EQ(Control<QPushButton>("Button1").text(), QStringLiteral("Жми")) << "the last value is kept";
    EXPECT_TRUE(Messages.Texts.isEmpty());

    const QPointer<course::TStage> warned = Window.Stage();
    WriteInPlace(Course());
    ASSERT_TRUE(Reloaded(warned));
    EXPECT_TRUE(Window.Status()->FaultShown().isEmpty()) << Window.Status()->FaultShown().toStdString();
}

TEST_F(AuthoringTest, AStageTooLargeForASmallScreenIsAWarningInTheStatusLine)
{
    QByteArray large = Course();
    large.replace("ClientWidth = 300", "ClientWidth = 900");
    const QPointer<course::TStage> before = Window.Stage();
    WriteInPlace(large);
    ASSERT_TRUE(Reloaded(before));
    const int line = static_cast<int>(large.left(large.indexOf("ClientWidth")).count('\n')) + 1;
    // The window needs about 260 more in width and 470 more in height than the stage. At 1160×590
    // it is low enough for 768 but wider than 1024, so one dimension is enough for the warning.
    EXPECT_EQ(Window.Status()->Fault(),
              QStringLiteral("строка %1: ClientWidth: окно проигрывателя для сцены 900×120 занимает около 1160×590, "
                             "больше, чем умещает экран 1024×768")
                  .arg(line));
    EXPECT_EQ(Window.Stage()->width(), 900) << "the course plays";
    EXPECT_TRUE(Messages.Texts.isEmpty());
}

TEST_F(AuthoringTest, ACourseThatNoLongerReadsKeepsTheLastGoodOneAndTellsItsFaultsWithoutABox)
{
    Window.Docs()->SetSelIndex(1);
    const QPointer<course::TStage> good = Window.Stage();
    QByteArray broken = Course();
    // Two independent slips, a handler that does not exist and a property that does not exist,
    // show that reading goes on after the first fault and tells both.
    broken.replace("OnClick = CopyEditToLabel", "OnClick = CopyEditToLable");
    broken.replace("ClientHeight = 120", "ClientHieght = 120");
    WriteInPlace(broken);
    // Waits for the fault and not for a new stage, since a course that cannot be read must not
    // replace the one shown.
    ASSERT_TRUE(WaitFor([&] { return !Window.Status()->Fault().isEmpty(); }));
    const QStringList faults = Window.Status()->Fault().split(u'\n');
    ASSERT_EQ(faults.size(), 2) << Window.Status()->Fault().toStdString();
    EXPECT_TRUE(faults[0].startsWith(QStringLiteral("строка 4: "))) << faults[0].toStdString();
    EXPECT_EQ(Window.Status()->FaultShown(), QStringLiteral("«test.course» не перечитан (ошибок: 2): ") + faults[0]);
    const qsizetype onClickLine = broken.left(broken.indexOf("OnClick")).count('\n') + 1;
    EXPECT_TRUE(faults[1].startsWith(QStringLiteral("строка %1: Button1, OnClick: ").arg(onClickLine)))
        << faults[1].toStdString();
    EXPECT_TRUE(Messages.Texts.isEmpty()) << "a box would take the keyboard from the author's editor";
    EXPECT_EQ(Window.Stage(), good);
    EXPECT_EQ(CurrentTitle(), QStringLiteral("Второй"));
    EXPECT_TRUE(Window.Button(player::TNavigation::Demo)->isEnabled());

    WriteInPlace(Course("Исправлено"));
    // The stage from before the broken save is still the one to be replaced, which shows that it
    // lived through the failed read.
    ASSERT_TRUE(Reloaded(good));
    EXPECT_TRUE(Window.Status()->FaultShown().isEmpty());
    EXPECT_EQ(Control<QLabel>("Label1").text(), QStringLiteral("Исправлено"));
    EXPECT_EQ(CurrentTitle(), QStringLiteral("Второй"));
}

TEST_F(AuthoringTest, ASaveDuringAPlayIsReadOnceThePlayHasStopped)
{
    // A pause of 600000 ms, ten minutes, keeps the demonstration running for longer than the test
    // waits, so it ends by the stop request and not by itself. QByteArray::replace changes each
    // match, so an empty demonstration in the other document gets the pause too.
    WriteInPlace(QByteArray(Course()).replace(
        "MacroDemo = <>",
        "MacroDemo = <\n          item\n            Cmd = mcSleep\n            mSeconds = 600000\n          end>"));
    // Reads the file at once instead of waiting for the watch, so the stage taken on the next line
    // is already the one with the long pause.
    Window.Reload();
    QPointer<course::TStage> playing = Window.Stage();
    int changes = 0;
    QObject::connect(&Window.LiveReload(), &player::TLiveReload::Changed, &Window, [&changes] { ++changes; });
    bool keptDuringPlay = false;
    // Navigate returns only when the play has ended, so the save and the stop must come from
    // inside it. The timer fires in the event loop that the play runs while it waits.
    QTimer::singleShot(0, &Window, [&] {
        WriteInPlace(Course("Сохранено во время показа"));
        // The change is seen while the play waits; the stage it plays on stays.
        keptDuringPlay =
            WaitFor([&] { return changes > 0; }) && Window.Stage() == playing && Window.Playback().Playing();
        // Asked for even when the wait above failed; otherwise Navigate would not return until the
        // pause was over.
        Window.Playback().RequestStop();
    });
    Window.Navigate(player::TNavigation::Demo);
    EXPECT_TRUE(keptDuringPlay);
    // The reload was put off while the demonstration played and follows its end without another
    // save.
    ASSERT_TRUE(Reloaded(playing));
    EXPECT_EQ(Control<QLabel>("Label1").text(), QStringLiteral("Сохранено во время показа"));
}

// Разметка

TEST_F(AuthoringTest, TheRulerTellsThePlaceUnderThePointerAndAClickCopiesLinesInsteadOfActing)
{
    QAction* probe = Window.Author().ProbeAction();
    ASSERT_EQ(probe->text(), QStringLiteral("&Разметка"));
    probe->trigger();
    ASSERT_TRUE(probe->isChecked());

    SendThroughWindow(Stage(), QEvent::MouseMove, QPoint(30, 25));
    EXPECT_EQ(Window.Status()->Info(),
              QStringLiteral("Разметка: x 30, y 25 — Button1: Left 10, Top 10, Width 100, Height 30"));
    // Edit1 ends at 10 + 200 = 210 and Button1 at 10 + 100 = 110, so x 280 is to the right of both
    // and the ruler finds no control.
    SendThroughWindow(Stage(), QEvent::MouseMove, QPoint(280, 5));
    EXPECT_EQ(Window.Status()->Info(), QStringLiteral("Разметка: x 280, y 5 — пусто (щелчок даст точку)"));

    struct TCase {
        QPoint At;
        QString Lines;
    };
    const TCase cases[] = {
        {{30, 25}, QStringLiteral("    Left = 10\n    Top = 10\n    Width = 100\n    Height = 30\n")},
        {{100, 60}, QStringLiteral("    Left = 10\n    Top = 50\n    Width = 200\n    Height = 24\n")},
        // Point1 is taken, so the new point is Point2.
        {{280, 5}, QStringLiteral("  object Point2: TDesignPoint\n    Left = 280\n    Top = 5\n  end\n")},
    };
    for (const TCase& c : cases) {
        // Emptied before each click, so that text already on the clipboard cannot be taken for
        // what this click copied.
        QGuiApplication::clipboard()->clear();
        ClickThroughWindow(Stage(), c.At);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.Lines);
    }
    EXPECT_EQ(Control<QLabel>("Label1").text(), QStringLiteral("Метка")) << "the button acted";
    EXPECT_FALSE(Control<QLineEdit>("Edit1").hasFocus());

    probe->trigger();
    EXPECT_TRUE(Window.Status()->Info().isEmpty());
    // The same point as in the first case: with the ruler off the click reaches Button1 again, and
    // the label changes.
    ClickThroughWindow(Stage(), QPoint(30, 25));
    EXPECT_EQ(Control<QLabel>("Label1").text(), QStringLiteral("набранное")) << "the button does not act again";
}

// Запись показа

TEST_F(AuthoringTest, TheRecorderTakesClicksOnNamedControlsAndLongPausesOnly)
{
    qint64 now = 0;
    // The clock is a variable that the test moves by hand, so pauses come out exact and no real
    // time passes. It must outlive the recorder, which reads it through a reference.
    player::TDemoRecorder recorder([this] { return Window.Stage(); }, [] { return true; }, [&now] { return now; });
    recorder.Start();
    ClickThroughWindow(Stage(), QPoint(30, 25));   // Button1
    now += 300;                                    // not more than the least pause
    ClickThroughWindow(Stage(), QPoint(100, 60));  // Edit1
    now += 1250;                                   // a pause goes by tenths of a second
    ClickThroughWindow(Stage(), QPoint(280, 5));   // no control
    SendThroughWindow(Stage(), QEvent::MouseButtonPress, QPoint(30, 25), Qt::RightButton);
    SendThroughWindow(Stage(), QEvent::MouseButtonRelease, QPoint(30, 25), Qt::RightButton);
    SendThroughWindow(Stage(), QEvent::MouseButtonPress, QPoint(30, 25));
    now += 400;  // the button held down
    SendThroughWindow(Stage(), QEvent::MouseButtonRelease, QPoint(30, 25));
    // Outside the stage: the player's own Показ button.
    QPushButton& demo = *Window.Button(player::TNavigation::Demo);
    // The helper takes points of the stage, so the centre of the button is converted to stage
    // coordinates, where it lies outside the stage. The helper converts it back to the same place
    // on the screen.
    ClickThroughWindow(Stage(), Stage().mapFrom(&Window, demo.mapTo(&Window, demo.rect().center())));
    recorder.Stop();
    ClickThroughWindow(Stage(), QPoint(30, 25));

    const QString button = QStringLiteral("Button1");
    const QString edit = QStringLiteral("Edit1");
    // Eleven steps are left. A click gives three: move, down and up. The 300 ms pause leaves none,
    // 1250 ms is rounded to 1300, and the 400 ms hold stands between down and up. The empty place,
    // the right button, the player's own button and the click after Stop add nothing.
    const std::vector<course::TDemoStep> expected{
        {mcMouseToControl, button}, {mcMouseDown, button}, {mcMouseUp, button}, {mcMouseToControl, edit},
        {mcMouseDown, edit},        {mcMouseUp, edit},     {mcSleep, {}, 1300}, {mcMouseToControl, button},
        {mcMouseDown, button},      {mcSleep, {}, 400},    {mcMouseUp, button},
    };
    EXPECT_EQ(recorder.Steps(), expected);
}

TEST_F(AuthoringTest, ARecordedClickIsWrittenAsTheDocumentsDemoAndPlaysAfterTheReload)
{
    Window.Docs()->SetSelIndex(1);
    qint64 now = 0;
    // The clock stands still at zero, so no pause gets between the steps however slow the machine
    // is.
    Window.Author().Recorder().SetClock([&now] { return now; });
    QAction* record = Window.Author().RecordAction();
    ASSERT_EQ(record->text(), QStringLiteral("&Запись показа"));
    record->trigger();
    ClickThroughWindow(Stage(), QPoint(30, 25));
    EXPECT_EQ(Control<QLabel>("Label1").text(), QStringLiteral("набранное")) << "a click records and acts";
    // The same action ends the recording and opens the dialog with the steps. There are three of
    // them, since the click that ended it did not go through the stage.
    record->trigger();

    player::TDemoDialog* dialog = Window.Author().Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->StepList()->count(), 3);
    // As the course check's outline reads a step.
    EXPECT_EQ(dialog->StepList()->item(0)->text(), QStringLiteral("MouseToControl(Button1)"));
    const QByteArray before = FileText();
    const QPointer<course::TStage> recorded = Window.Stage();
    // The dialog only writes the file. The player then learns of the change as it would of a save
    // from an editor, hence the wait for a new stage.
    dialog->ReplaceButton()->click();
    ASSERT_TRUE(Reloaded(recorded));
    EXPECT_TRUE(Messages.Texts.isEmpty()) << Messages.Texts.join(u'\n').toStdString();

    // Only the second document's demonstration changed.
    const QByteArray after = FileText();
    const QByteArray old = "        Title = 'Второй'\n        MacroBack = <>\n        MacroDemo = <>\n";
    ASSERT_TRUE(before.contains(old));
    // The expected file is made from the bytes before the write with this one value replaced, so a
    // change anywhere else fails the comparison. The title is part of the search text because the
    // other document may have an empty demonstration too.
    QByteArray expected = before;
    expected.replace(old, "        Title = 'Второй'\n        MacroBack = <>\n        MacroDemo = <\n"
                          "          item\n            Cmd = mcMouseToControl\n            Control = 'Button1'\n"
                          "          end\n"
                          "          item\n            Cmd = mcMouseDown\n            Control = 'Button1'\n"
                          "          end\n"
                          "          item\n            Cmd = mcMouseUp\n            Control = 'Button1'\n"
                          "          end>\n");
    EXPECT_EQ(after.toStdString(), expected.toStdString());

    // The reloaded course is on the same document, its label as the file has it.
    EXPECT_EQ(CurrentTitle(), QStringLiteral("Второй"));
    EXPECT_EQ(Control<QLabel>("Label1").text(), QStringLiteral("Метка"));
    // The label is back at the text in the file, so the change after this comes from the recorded
    // steps and not from the click made while recording.
    Window.Navigate(player::TNavigation::Demo);
    EXPECT_EQ(Control<QLabel>("Label1").text(), QStringLiteral("набранное"));
    EXPECT_TRUE(Messages.Texts.isEmpty()) << Messages.Texts.join(u'\n').toStdString();
}

TEST_F(AuthoringTest, ABinaryCourseIsRefusedAndLeftAsItWas)
{
    // The same course in binary form opens and plays as usual, but the writer edits text in place
    // and has none here.
    const QByteArray binary = platform::ObjectTextToBinary(QByteArrayView(Course()));
    WriteInPlace(binary);
    // Refused as the recording would start, before the author does anything.
    ASSERT_TRUE(Window.OpenCourse(Path));
    QAction* record = Window.Author().RecordAction();
    record->trigger();
    // Triggering a checkable action checks it before its handler runs, so the refusal has to clear
    // the mark again.
    EXPECT_FALSE(record->isChecked());
    EXPECT_FALSE(Window.Author().Recorder().Recording());
    ASSERT_EQ(Messages.Texts.size(), 1);
    EXPECT_TRUE(Messages.Texts[0].startsWith(QStringLiteral("Курс «test.course» хранится в двоичном виде")))
        << Messages.Texts[0].toStdString();

    // And by the writer itself.
    const std::vector<course::TDemoStep> click{{mcMouseToControl, QStringLiteral("Button1")}};
    // A target holds the whole outline, each document as a title and a level, and the index of the
    // recorded one. The outline lets the writer find the document again in a file that has changed
    // since.
    const course::TDemoTarget first{{{QStringLiteral("Первый"), 0}, {QStringLiteral("Второй"), 0}}, 0};
    const std::optional<QString> fault = player::WriteDemoToCourse(Path, first, click).Fault;
    ASSERT_TRUE(fault.has_value());
    EXPECT_TRUE(fault->contains(QStringLiteral("двоичном виде"))) << fault->toStdString();
    EXPECT_EQ(FileText(), binary);

    // So are a text that does not read and a document that is gone, each with why.
    WriteInPlace(QByteArray(Course()).replace("ClientHeight = 120", "ClientHeight 120"));
    const std::optional<QString> broken = player::WriteDemoToCourse(Path, first, click).Fault;
    ASSERT_TRUE(broken.has_value());
    EXPECT_TRUE(broken->contains(QStringLiteral("строка 4: "))) << broken->toStdString();
    WriteInPlace(Course());
    course::TDemoTarget third = first;
    third.Outline.push_back({QStringLiteral("Третий"), 0});
    // Index 2 is the third document of the recorded outline, while the file holds just two.
    third.Index = 2;
    const std::optional<QString> gone = player::WriteDemoToCourse(Path, third, click).Fault;
    ASSERT_TRUE(gone.has_value());
    EXPECT_TRUE(gone->contains(QStringLiteral("документа «Третий» в курсе больше нет"))) << gone->toStdString();
    // Checked after the refusal: the file is still byte for byte what the test wrote.
    EXPECT_EQ(FileText(), Course());
}

// The first document's demonstration as the author wrote it: a pause of her
// own and the step that goes on to the next document, with her comment.
const QByteArray HandWritten = "\n          item\n            Cmd = mcSleep\n            mSeconds = 500\n          end"
                               "\n          item\n            Cmd = mcSelect\n"
                               "            SelectDocIndex = -4 // дальше, к следующему документу\n"
                               "          end";

// The mode bits of a file, without what they mean for whoever runs the test.
QFile::Permissions Mode(const QString& path)
{
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

QByteArray WithCrLf(QByteArray text)
{
    // Expects bare line feeds. A text that already has CR LF would get a second CR in each line
    // end.
    return text.replace("\n", "\r\n");
}

QByteArray Items(const std::vector<course::TDemoStep>& steps)
{
    const QByteArray value = course::MacroValueText(steps, "        ", "\r\n");
    // Cuts two characters from the front and one from the back: a value of ten characters keeps
    // those at positions 2 to 8. What is left are the items alone, which can stand right before a
    // closing bracket.
    return value.sliced(2, value.size() - 3);
}

// Records a click on Button1 and another on Edit1 1.25 s later, on the
// document at Index, and returns the dialog with the steps.
player::TDemoDialog* RecordTwoClicks(AuthoringTest& test, player::TPlayerWindow& window, int index)
{
    window.Docs()->SetSelIndex(index);
    qint64 now = 0;
    // The lambda refers to a local variable, so the clock is reset before this function returns;
    // the recorder would otherwise read a variable that no longer exists.
    window.Author().Recorder().SetClock([&now] { return now; });
    window.Author().RecordAction()->trigger();
    ClickThroughWindow(*window.Stage(), QPoint(30, 25));
    // The pause is rounded to 1300, so the dialog gets seven steps: three for each click and one
    // sleep between them.
    now += 1250;
    ClickThroughWindow(*window.Stage(), QPoint(100, 60));
    window.Author().RecordAction()->trigger();
    window.Author().Recorder().SetClock({});
    return window.Author().Dialog();
}

void PressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Sent to the widget itself, so it need not have the keyboard focus, and handled before the
    // call returns.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(&widget, &press);
    QCoreApplication::sendEvent(&widget, &release);
}

TEST_F(AuthoringTest, EditedStepsAreWrittenAfterOrInPlaceOfRecordedOnesAndTheAuthorsOwnStepsStay)
{
    const QByteArray course = WithCrLf("// Курс для проверки записи: комментарии остаются как были\n"
                                       + tests::ProbaCourse({.DemoSteps = HandWritten}));
    WriteInPlace(course);
    Window.Reload();
    player::TDemoDialog* dialog = RecordTwoClicks(*this, Window, 0);
    ASSERT_NE(dialog, nullptr);
    QListWidget& list = *dialog->StepList();
    ASSERT_EQ(list.count(), 7);
    EXPECT_EQ(list.item(3)->text(), QStringLiteral("Sleep(1300)"));

    // Delete drops the step; F2 edits a pause in place; Alt+Down moves a step.
    list.setCurrentRow(2);
    PressKey(list, Qt::Key_Delete);
    // Row 2 was the release of Button1. With that gone the sleep has moved up from row 3, so the
    // same row number now means the pause.
    list.setCurrentRow(2);
    PressKey(list, Qt::Key_F2);
    // The spin box exists only while a pause is being edited, so finding it shows that F2 opened
    // the editor.
    auto* pause = list.findChild<QSpinBox*>();
    ASSERT_NE(pause, nullptr) << "F2 opens no editor on a pause";
    pause->setValue(2000);
    PressKey(*pause, Qt::Key_Return);
    list.setCurrentRow(0);
    // Row 0 changes places with row 1: the press now comes before the move to the button, as the
    // list below has it.
    PressKey(list, Qt::Key_Down, Qt::AltModifier);
    const QString button = QStringLiteral("Button1");
    const QString edit = QStringLiteral("Edit1");
    const std::vector<course::TDemoStep> edited{{mcMouseDown, button}, {mcMouseToControl, button},
                                                {mcSleep, {}, 2000},   {mcMouseToControl, edit},
                                                {mcMouseDown, edit},   {mcMouseUp, edit}};
    ASSERT_EQ(dialog->Steps(), edited);
    EXPECT_EQ(list.item(2)->text(), QStringLiteral("Sleep(2000)"));

    // Added at the end: every byte before, CR LF kept, the steps after the author's.
    const QByteArray handWritten = WithCrLf(HandWritten);
    dialog->AppendButton()->click();
    EXPECT_EQ(Window.Author().Dialog(), nullptr) << dialog->Fault().toStdString();
    QByteArray appended = course;
    // The author's items followed by the closing bracket are found only at the end of the list, so
    // the new items go between her last step and the bracket.
    appended.replace(handWritten + ">", handWritten + Items(edited) + ">");
    // Makes sure that the search text was found. Otherwise the expected text would equal the old
    // course, and a write that did nothing would pass.
    ASSERT_NE(appended, course);
    EXPECT_EQ(FileText().toStdString(), appended.toStdString());
    EXPECT_EQ(Window.Status()->Info(), QStringLiteral("Показ «Первый» добавлен в курс: шагов 6"));

    // Undone: the bytes as they were.
    Window.Author().UndoAction()->trigger();
    EXPECT_EQ(FileText(), course);
    // Only the last write can be undone, so the action is switched off after use.
    EXPECT_FALSE(Window.Author().UndoAction()->isEnabled());

    // In place of the recorded steps: the author's pause goes, her select stays.
    dialog = RecordTwoClicks(*this, Window, 0);
    ASSERT_NE(dialog, nullptr);
    // Copied before the click, because the dialog is gone once the write has succeeded.
    const std::vector<course::TDemoStep> recorded = dialog->Steps();
    dialog->ReplaceButton()->click();
    const QByteArray select = WithCrLf("\n          item\n            Cmd = mcSelect\n"
                                       "            SelectDocIndex = -4 // дальше, к следующему документу\n"
                                       "          end");
    QByteArray replaced = course;
    // The author's sleep of 500 ms is replaced by the recorded steps. Her step to the next
    // document stays behind them, comment included, since without it the demonstration would no
    // longer go on.
    replaced.replace(handWritten + ">", Items(recorded) + select + ">");
    EXPECT_EQ(FileText().toStdString(), replaced.toStdString());

    // The file changed after the write: no undo, and the file as it is.
    const QByteArray changed = FileText() + "\r\n";
    WriteInPlace(changed);
    // Undo puts back the old bytes only if the file is still as the write left it. Here two bytes
    // were added since, and going back would lose them.
    Window.Author().UndoAction()->trigger();
    ASSERT_EQ(Messages.Texts.size(), 1);
    EXPECT_TRUE(Messages.Texts[0].contains(QStringLiteral("изменился после неё"))) << Messages.Texts[0].toStdString();
    EXPECT_EQ(FileText(), changed);
}

TEST_F(AuthoringTest, ACourseWithoutWritePermissionIsNotWrittenByAnyoneAndTheRecordingGoesIntoACopy)
{
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(Path, readOnly));
    player::TDemoDialog* dialog = RecordTwoClicks(*this, Window, 1);
    ASSERT_NE(dialog, nullptr);
    // The write is refused and the dialog stays open with its steps, so the recording can still be
    // saved somewhere else.
    dialog->ReplaceButton()->click();
    // Root too: the mode says no, whatever the system would allow.
    ASSERT_EQ(Window.Author().Dialog(), dialog) << "the recording is gone";
    EXPECT_TRUE(dialog->Fault().contains(QStringLiteral("защищён от записи"))) << dialog->Fault().toStdString();
    EXPECT_EQ(FileText(), Course());
    EXPECT_EQ(Mode(Path), readOnly);
    EXPECT_EQ(dialog->Steps().size(), 7u);

    const QString copy = Folder.filePath(QStringLiteral("копия.course"));
    // The steps go into a new file made from the course, and a success closes the dialog. The
    // course itself, still read-only, is not touched.
    Window.Author().SaveCopy(copy);
    EXPECT_EQ(Window.Author().Dialog(), nullptr) << dialog->Fault().toStdString();
    QFile written(copy);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const std::vector<course::TBodyValue> documents = course::FindBodyValues(written.readAll());
    ASSERT_EQ(documents.size(), 2u);
    // The recording was made on the document at index 1, so its seven steps are there and the
    // first document has none.
    EXPECT_EQ(documents[1].DemoItems.size(), 7u);
    EXPECT_TRUE(documents[0].DemoItems.empty());
    EXPECT_EQ(FileText(), Course());
}

TEST_F(AuthoringTest, AWriteKeepsTheModeOfTheCourse)
{
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    // Readable by the group and closed to others. A write that puts a new file in place of the old
    // one has to carry this mode over, or the course would change who can read it.
    ASSERT_TRUE(QFile::setPermissions(Path, mode));
    player::TDemoDialog* dialog = RecordTwoClicks(*this, Window, 1);
    ASSERT_NE(dialog, nullptr);
    dialog->ReplaceButton()->click();
    EXPECT_EQ(Window.Author().Dialog(), nullptr) << dialog->Fault().toStdString();
    EXPECT_NE(FileText(), Course());
    EXPECT_EQ(Mode(Path), mode);
}

// The test course with a List of these documents, each a title and a level,
// with no demonstrations.
QByteArray OutlineCourse(const std::vector<std::pair<QByteArray, int>>& documents)
{
    QByteArray list;
    for (const auto& [title, level] : documents)
        list += "      item\n        Title = '" + title + "'\n        Level = " + QByteArray::number(level)
                + "\n        MacroDemo = <>\n      end\n";
    QByteArray course = tests::ProbaCourse({});
    // 13 is the length of the opening line with its line feed, so begin is right after it. Below,
    // 9 covers six spaces and the word end but not the bracket, so the closing bracket stays and
    // the new items are put before it.
    const qsizetype begin = course.indexOf("    List = <\n") + 13;
    const qsizetype end = course.indexOf("      end>\n", begin) + 9;
    return course.replace(begin, end - begin, list);
}

TEST_F(AuthoringTest, TheRecordingGoesToTheDocumentItWasRecordedOnOrNowhere)
{
    using TOutline = std::vector<std::pair<QByteArray, int>>;
    // Two documents are called "Урок" at level 1, and only their parents tell them apart. The last
    // one has no title at all, so it can be known only by what stands above it.
    const TOutline recorded{{"Раздел", 0}, {"Урок", 1}, {"Другой", 0}, {"Урок", 1}, {"", 0}};
    struct TCase {
        const char* Name;
        int Index;     // the recorded document
        TOutline Now;  // the file when the recording is written
        int Expected;  // the document written, or -1 for none
    };
    // A document is found again by its title and its parents, so "Урок" under "Раздел" moves from
    // 1 to 2 when one is inserted above. Where title and parents fit none, or do not single one
    // out, it counts only if the outline above is unchanged; otherwise nothing is written.
    const TCase cases[] = {
        {"a document inserted above",
         1,
         {{"Новый", 0}, {"Раздел", 0}, {"Урок", 1}, {"Другой", 0}, {"Урок", 1}, {"", 0}},
         2},
        {"its parent's other child inserted above",
         3,
         {{"Раздел", 0}, {"Урок", 1}, {"Другой", 0}, {"Вводный", 1}, {"Урок", 1}, {"", 0}},
         4},
        {"the recorded one deleted", 1, {{"Раздел", 0}, {"Другой", 0}, {"Урок", 1}, {"", 0}}, -1},
        {"moved under another parent", 1, {{"Раздел", 0}, {"Другой", 0}, {"Урок", 1}, {"Урок", 1}, {"", 0}}, -1},
        {"untitled, the outline above unchanged",
         4,
         {{"Раздел", 0}, {"Урок", 1}, {"Другой", 0}, {"Урок", 1}, {"", 0}, {"Конец", 0}},
         4},
        {"untitled, a document inserted above",
         4,
         {{"Новый", 0}, {"Раздел", 0}, {"Урок", 1}, {"Другой", 0}, {"Урок", 1}, {"", 0}},
         -1},
        {"twins, the outline above unchanged",
         1,
         {{"Раздел", 0}, {"Урок", 1}, {"Урок", 1}, {"Другой", 0}, {"Урок", 1}, {"", 0}},
         1},
        {"twins, a document inserted above",
         2,
         {{"Раздел", 0}, {"Новый", 1}, {"Урок", 1}, {"Урок", 1}, {"Другой", 0}, {"", 0}},
         -1},
    };
    course::TDemoTarget target;
    for (const auto& [title, level] : recorded)
        target.Outline.push_back({QString::fromUtf8(title), level});
    const std::vector<course::TDemoStep> click{{mcMouseToControl, QStringLiteral("Button1")}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        target.Index = c.Index;
        // For the twin cases row 2 becomes a second "Урок" next to row 1, under the same parent.
        // The other branch puts "Другой" back, because all cases share one target.
        if (std::string_view(c.Name).starts_with("twins"))
            target.Outline[2] = {QStringLiteral("Урок"), 1};
        else
            target.Outline[2] = {QStringLiteral("Другой"), 0};
        const QByteArray before = OutlineCourse(c.Now);
        WriteInPlace(before);
        const std::optional<QString> fault = player::WriteDemoToCourse(Path, target, click).Fault;
        const std::vector<course::TBodyValue> documents = course::FindBodyValues(FileText());
        ASSERT_EQ(documents.size(), c.Now.size());
        // Looks at every document, not just the expected one: one step there and none elsewhere.
        // With -1 no index matches, so all must be empty.
        for (int i = 0; i < static_cast<int>(documents.size()); ++i)
            EXPECT_EQ(documents[static_cast<std::size_t>(i)].DemoItems.size(), i == c.Expected ? 1u : 0u) << i;
        EXPECT_EQ(fault.has_value(), c.Expected < 0);
        if (c.Expected < 0)
            EXPECT_EQ(FileText(), before);
    }
}

// The status line

TEST_F(AuthoringTest, ALongFaultIsCutAfterAWordWithTheRestOneClickAwayAndANoteGoesWithItsDocument)
{
    // Two thousand faults are more than a tooltip can hold, so both the cut line and the count of
    // the rest are put to the test.
    QStringList faults;
    for (int i = 1; i <= 2000; ++i)
        faults << QStringLiteral("строка %1: Docs1, документ 1 «Домашний ряд», MacroDemo, шаг 4, нет такой команды")
                      .arg(i);
    player::TStatusLine& status = *Window.Status();
    status.SetFault(QStringLiteral("«test.course» не перечитан"), faults.join(u'\n'));
    const QString fitted = status.FaultFitted();
    ASSERT_TRUE(fitted.endsWith(QStringLiteral(" …"))) << fitted.toStdString();
    // Taking off the last two characters removes the space and the ellipsis. The full text must go
    // on with a space at that place, which means that the cut fell between two words.
    EXPECT_TRUE(status.FaultShown().startsWith(fitted.chopped(2) + u' ')) << "cut inside a word";
    // The tooltip holds the heading, the first faults as far as the screen
    // has room for them, and how many more there are.
    const QStringList tip = status.FaultTip().split(u'\n');
    ASSERT_GT(tip.size(), 3);
    EXPECT_LE(tip.size() * QFontMetrics(QToolTip::font()).lineSpacing(), Window.screen()->availableGeometry().height());
    // Two lines of the tooltip are not faults: the heading at the top and the count at the bottom.
    // With ten lines, eight faults are shown, the last of them is tip[8] or faults[7], and 1992
    // remain.
    const qsizetype shown = tip.size() - 2;
    EXPECT_EQ(tip[shown], faults[shown - 1]);
    EXPECT_EQ(tip.back(), QStringLiteral("… и ещё %1 (щелчок покажет все)").arg(faults.size() - shown));

    // The window grows, and so does what the line shows.
    Window.resize(Window.width() + 600, Window.height());
    ASSERT_TRUE(WaitFor([&] { return status.FaultFitted().size() > fitted.size(); }));

    auto* label = status.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    QMouseEvent press(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // The release alone makes the label act. The call returns with the dialog open, so the dialog
    // does not hold up the player with a loop of its own.
    QCoreApplication::sendEvent(label, &press);
    EXPECT_TRUE(Messages.Texts.isEmpty()) << "no box for every fault";
    auto* all = Window.findChild<QDialog*>(QStringLiteral("allFaults"));
    ASSERT_NE(all, nullptr) << "the click shows every fault";
    // The first line of the dialog is the heading, so it is skipped before the comparison.
    EXPECT_EQ(all->findChild<QPlainTextEdit*>()->toPlainText().split(u'\n').mid(1), faults);
    all->close();

    status.SetInfo(QStringLiteral("Показ «Первый» записан в курс: шагов 3"));
    // The note is about the document on show, so choosing another one must clear it.
    Window.Docs()->SetSelIndex(1);
    EXPECT_TRUE(status.Info().isEmpty()) << "the note outlived its document";
}

TEST_F(AuthoringTest, ALongPlaceGivesUpItsMiddleSoThatWhatIsWrongShowsWhole)
{
    // A title may hold a colon of its own.
    const QString first = QStringLiteral(
        "строка 27: Docs1, документ 12 «Пальцы правой руки: домашний ряд и верхний ряд», MacroDemo, шаг 4, "
        "mSeconds: пауза 4294962296 мс длиннее часа (около 50 сут.)");
    // Starts at the colon after mSeconds and not at the one inside the title, so a cut at the
    // wrong colon fails the check.
    const QString message = QStringLiteral(": пауза 4294962296 мс длиннее часа (около 50 сут.)");
    const QStringList warnings{first, QStringLiteral("строка 30: Button1, Caption: задано второй раз")};
    player::TStatusLine& status = *Window.Status();
    auto* label = status.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    const QFontMetrics metrics(label->font());
    // A short heading stays whole with the line number; a long one gives up
    // its middle with the place's.
    const struct {
        QString What;
        QString Kept;
    } cases[] = {
        {QStringLiteral("«t.course»"), QStringLiteral("«t.course» (предупреждений: 2): строка 27: Docs1")},
        {QStringLiteral("Курс «test.course» играет, но проверьте"), QStringLiteral("Курс «test.course» играет")},
    };
    for (const auto& c : cases) {
        status.SetWarnings(c.What, warnings);
        const int room = label->contentsRect().width();
        // If the whole line fitted, nothing would be cut and the checks below would say nothing.
        ASSERT_GT(metrics.horizontalAdvance(status.FaultShown()), room) << "the whole line does not fit";
        const QString fitted = status.FaultFitted();
        EXPECT_LE(metrics.horizontalAdvance(fitted), room);
        EXPECT_TRUE(fitted.startsWith(c.Kept)) << fitted.toStdString();
        EXPECT_TRUE(fitted.endsWith(message)) << fitted.toStdString();
        // The heading and the place are shortened by one common gap, not by one each.
        EXPECT_EQ(fitted.count(u'…'), 1) << fitted.toStdString();
        // The tooltip and the click still tell it whole.
        EXPECT_EQ(status.FaultShown(), c.What + QStringLiteral(" (предупреждений: 2): ") + first);
        EXPECT_TRUE(status.FaultTip().split(u'\n').contains(first)) << status.FaultTip().toStdString();
    }
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &release);
    auto* all = Window.findChild<QDialog*>(QStringLiteral("allFaults"));
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->findChild<QPlainTextEdit*>()->toPlainText().split(u'\n').contains(first));
    all->close();
}

// Bodies from files

// The test course with its first document's body taken from Name, with CR LF
// line ends, as a Windows editor saves it.
QByteArray NamingCourse(const QByteArray& name)
{
    QByteArray text = Course();
    text.replace("Title = 'Первый'", "Title = 'Первый' // текст: " + name);
    // Adds an empty body for the file to fill. The search text has a bare line feed, so the line
    // ends are converted only after this.
    text.replace("MacroPrev = <>\n      end", "MacroPrev = <>\n        RTF = ''\n      end");
    return text.replace("\n", "\r\n");
}

// Adds text files that lie beside the course and are named in it as a document's body. NameBody is
// for a file that should be shown, while Settle is for saves after which nothing visible is
// expected and there is no text to wait for.
class BodySyncTest : public AuthoringTest {
protected:
    void WriteBeside(const QString& name, const QByteArray& bytes)
    {
        QFile file(Folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The course, written to name Name, read again and in step with it.
    void NameBody(const QByteArray& name, const QString& shows)
    {
        const QPointer<course::TStage> before = Window.Stage();
        WriteInPlace(NamingCourse(name));
        ASSERT_TRUE(Reloaded(before));
        // The new stage only shows that the course was read. The body is set after that, so its
        // text is waited for separately.
        ASSERT_TRUE(WaitFor([&] { return Shown().contains(shows); })) << Shown().toStdString();
    }
    QString Shown() const { return Window.Document()->toPlainText(); }
    // Events come and settle, and whatever they lead to is done.
    void Settle()
    {
        ASSERT_TRUE(WaitFor([&] { return Window.Author().Bodies().Pending(); }));
        // Both watches must be at rest, because a body written into the course is a change of the
        // course file and can start a reload in turn.
        ASSERT_TRUE(WaitFor([&] { return !Window.Author().Bodies().Pending() && !Window.LiveReload().Pending(); }));
    }
};

// The RTF value cut out, so that what lies outside it can be compared.
QByteArray OutsideBody(const QByteArray& text)
{
    // Takes out the first document's value from its begin up to but not including its end. When no
    // document is found the text is returned whole, so the first element is not read from an empty
    // list.
    const std::vector<course::TBodyValue> documents = course::FindBodyValues(text);
    EXPECT_FALSE(documents.empty());
    return documents.empty()
               ? text
               : QByteArray(text).remove(documents[0].ValueBegin, documents[0].ValueEnd - documents[0].ValueBegin);
}

TEST_F(BodySyncTest, ASavedMarkdownFileSetsItsBodyAndTheDocumentShowsItWhicheverWayTheEditorSaves)
{
    // Written before the course names it, because a name is followed at once and a missing file
    // would be told as a fault.
    WriteBeside(QStringLiteral("intro.md"), "# Введение\n\nПервая правка.\n");
    // A name added to the course open is set at once.
    NameBody("intro.md", QStringLiteral("Первая правка."));
    const QByteArray named = NamingCourse("intro.md");
    EXPECT_EQ(OutsideBody(FileText()), OutsideBody(named)) << "the comment and the CR LF stay";

    struct TSave {
        const char* Label;
        bool Rename;
    };
    // The third save shows that the watch goes on after a rename has put another file under the
    // name.
    const TSave saves[] = {{"in place", false}, {"renamed over", true}, {"in place after a rename", false}};
    int round = 0;
    for (const TSave& save : saves) {
        SCOPED_TRACE(save.Label);
        const QString line = QStringLiteral("Правка %1.").arg(++round);
        const QByteArray text = "# Введение\n\n" + line.toUtf8() + "\n";
        if (save.Rename) {
            WriteBeside(QStringLiteral("intro.md.new"), text);
            ASSERT_EQ(std::rename(QFile::encodeName(Folder.filePath(QStringLiteral("intro.md.new"))).constData(),
                                  QFile::encodeName(Folder.filePath(QStringLiteral("intro.md"))).constData()),
                      0);
        } else {
            WriteBeside(QStringLiteral("intro.md"), text);
        }
        ASSERT_TRUE(WaitFor([&] { return Shown().contains(line); })) << Shown().toStdString();
        // Compared without the body value, which differs in each round; all other bytes must stay
        // as first written.
        EXPECT_EQ(OutsideBody(FileText()), OutsideBody(named));
        EXPECT_TRUE(Window.Status()->Fault().isEmpty()) << Window.Status()->Fault().toStdString();
    }

    // A save that changes no body writes nothing: the course may not be
    // written now, and nothing says so.
    const QByteArray inStep = FileText();
    ASSERT_TRUE(QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QPointer<course::TStage> same = Window.Stage();
    // The same text as in the third round, so the body in the course is already right. An attempt
    // to write it would meet the read-only mode and leave a fault in the status line.
    WriteBeside(QStringLiteral("intro.md"), "# Введение\n\nПравка 3.\n");
    Settle();
    EXPECT_TRUE(Window.Status()->Fault().isEmpty()) << Window.Status()->Fault().toStdString();
    EXPECT_EQ(Window.Stage(), same);
    EXPECT_EQ(FileText(), inStep);
}

TEST_F(BodySyncTest, ARefusedFileIsToldAtItsLineAndTheCourseStaysAsItWas)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    ASSERT_EQ(mkfifo(QFile::encodeName(Folder.filePath(QStringLiteral("fifo.md"))).constData(), 0600), 0);
    // The byte E9 is é in Latin-1. In UTF-8 it begins a sequence of three bytes, which a line feed
    // cannot continue, so the text is not valid.
    WriteBeside(QStringLiteral("latin1.md"), "caf\xE9\n");
    struct TCase {
        const char* Name;
        const char* Says;
    };
    // Each name is new to the course, so each is read at once.
    const TCase cases[] = {
        {"missing.md", "нет файла текста «missing.md»"},
        {"../outside.md", "«..» в имени не годится"},
        // The player would wait on it for good, were it opened.
        {"fifo.md", "не обычный файл"},
        {"latin1.md", "latin1.md: не текст в UTF-8"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray text = NamingCourse(c.Name);
        const QPointer<course::TStage> before = Window.Stage();
        WriteInPlace(text);
        ASSERT_TRUE(Reloaded(before));
        ASSERT_TRUE(WaitFor([&] { return !Window.Status()->Fault().isEmpty(); }));
        // The fault is expected at the line of the comment that names the file, not at the empty
        // body value further down.
        const int line = static_cast<int>(text.left(text.indexOf("// текст:")).count('\n')) + 1;
        EXPECT_TRUE(Window.Status()->Fault().startsWith(QStringLiteral("строка %1: ").arg(line)))
            << Window.Status()->Fault().toStdString();
        EXPECT_TRUE(Window.Status()->Fault().contains(QString::fromUtf8(c.Says)))
            << Window.Status()->Fault().toStdString();
        EXPECT_EQ(FileText(), text);
        EXPECT_TRUE(Messages.Texts.isEmpty()) << "a box would take the keyboard from the author's editor";
    }

    // Mended, the file is set and the fault goes.
    WriteBeside(QStringLiteral("latin1.md"), "café\n");
    // Only the text file is saved here and not the course, so a file that was refused must still
    // be watched.
    ASSERT_TRUE(WaitFor([&] { return Shown().contains(QStringLiteral("café")); })) << Shown().toStdString();
    EXPECT_TRUE(Window.Status()->Fault().isEmpty()) << Window.Status()->Fault().toStdString();
}

TEST_F(BodySyncTest, AReadOnlyCourseIsNotWrittenWhoeverRunsThePlayerAndTheTeacherIsTold)
{
    WriteBeside(QStringLiteral("intro.md"), "Было.\n");
    // Brings the course in step first, so the fault below comes from the second save alone.
    NameBody("intro.md", QStringLiteral("Было."));
    const QByteArray inStep = FileText();
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(Path, readOnly));
    WriteBeside(QStringLiteral("intro.md"), "Стало.\n");
    ASSERT_TRUE(WaitFor([&] { return !Window.Status()->Fault().isEmpty(); }));
    EXPECT_TRUE(Window.Status()->Fault().contains(QStringLiteral("защищён от записи")))
        << Window.Status()->Fault().toStdString();
    EXPECT_EQ(FileText(), inStep);
    EXPECT_EQ(QFileInfo(Path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), readOnly);
    // The document is shown from the course and not from the text file, so with the write refused
    // the old body stays on the screen.
    EXPECT_TRUE(Shown().contains(QStringLiteral("Было.")));
}

}  // namespace
