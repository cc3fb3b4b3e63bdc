// The author's loop in the player: the open course reloaded as its file
// changes, places read off the stage, and a demonstration recorded by doing it
// and written into the course.

#include "common/ProbaCourse.h"
#include "course/BodyValue.h"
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
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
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
    return tests::ProbaCourse({.FirstTitle = firstTitle,
                               .Label = label,
                               .Points = "  object Point1: TDesignPoint\n    Left = 250\n    Top = 100\n  end\n"});
}

class TMessageRecorder : public platform::IMessageBoxService {
public:
    QStringList Texts;
    void ShowMessage(const QString& text, platform::TMessageKind) override { Texts << text; }
};

// Runs the event loop until Done holds, for at most ten seconds.
bool WaitFor(const std::function<bool()>& done)
{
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
    const QPoint global = stage.mapToGlobal(point);
    QWindow* window = stage.window()->windowHandle();
    const QPointF local = window->mapFromGlobal(global);
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, local, local, QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

void ClickThroughWindow(QWidget& stage, QPoint point)
{
    SendThroughWindow(stage, QEvent::MouseMove, point);
    SendThroughWindow(stage, QEvent::MouseButtonPress, point);
    SendThroughWindow(stage, QEvent::MouseButtonRelease, point);
}

class AuthoringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        Path = Folder.filePath(QStringLiteral("test.course"));
        WriteInPlace(Course());
        ASSERT_TRUE(Window.OpenCourse(Path)) << Messages.Texts.join(u'\n').toStdString();
        Window.show();
        ASSERT_TRUE(WaitFor([this] { return Window.windowHandle()->isExposed(); }));
    }

public:
    void WriteInPlace(const QByteArray& text)
    {
        QFile file(Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
    }
    // As an editor that writes a new file and renames it over the old one.
    void WriteAndRename(const QByteArray& text)
    {
        const QString fresh = Folder.filePath(QStringLiteral("test.course.new"));
        {
            QFile file(fresh);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(text), text.size());
        }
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
        return WaitFor([&] { return before.isNull() && Window.Stage() != nullptr; });
    }

    TMessageRecorder Messages;
    platform::TMessageBoxScope MessageScope{Messages};
    QTemporaryDir Folder;
    QString Path;
    player::TPlayerWindow Window;
};

// Live reload

TEST_F(AuthoringTest, ASavedChangeReloadsOnTheSameDocumentWhicheverWayTheEditorSaves)
{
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
    WriteInPlace(Course("Метка", "Переименованный"));
    ASSERT_TRUE(Reloaded(before));
    EXPECT_EQ(CurrentTitle(), QStringLiteral("Переименованный"));

    int changes = 0;
    QObject::connect(&Window.LiveReload(), &player::TLiveReload::Changed, &Window, [&changes] { ++changes; });
    const QPointer<course::TStage> same = Window.Stage();
    WriteInPlace(Course("Метка", "Переименованный"));
    WriteAndRename(Course("Метка", "Переименованный"));
    // The events arrive and settle, and nothing is read onto a new stage.
    ASSERT_TRUE(WaitFor([&] { return Window.LiveReload().Pending(); }));
    ASSERT_TRUE(WaitFor([&] { return !Window.LiveReload().Pending(); }));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Window.Stage(), same);

    // Ctrl+R reads the file whether or not it changed.
    QAction* reload = nullptr;
    for (QAction* action : Window.Menu()->findChildren<QAction*>())
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_R))
            reload = action;
    ASSERT_NE(reload, nullptr);
    reload->trigger();
    EXPECT_TRUE(same.isNull());
}

TEST_F(AuthoringTest, ACourseThatNoLongerReadsKeepsTheLastGoodOneAndTellsItsFaultsWithoutABox)
{
    Window.Docs()->SetSelIndex(1);
    const QPointer<course::TStage> good = Window.Stage();
    QByteArray broken = Course();
    broken.replace("OnClick = CopyEditToLabel", "OnClick = CopyEditToLable");
    broken.replace("ClientHeight = 120", "ClientHieght = 120");
    WriteInPlace(broken);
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
    ASSERT_TRUE(Reloaded(good));
    EXPECT_TRUE(Window.Status()->FaultShown().isEmpty());
    EXPECT_EQ(Control<QLabel>("Label1").text(), QStringLiteral("Исправлено"));
    EXPECT_EQ(CurrentTitle(), QStringLiteral("Второй"));
}

TEST_F(AuthoringTest, ASaveDuringAPlayIsReadOnceThePlayHasStopped)
{
    WriteInPlace(QByteArray(Course()).replace(
        "MacroDemo = <>",
        "MacroDemo = <\n          item\n            Cmd = mcSleep\n            mSeconds = 600000\n          end>"));
    Window.Reload();
    QPointer<course::TStage> playing = Window.Stage();
    int changes = 0;
    QObject::connect(&Window.LiveReload(), &player::TLiveReload::Changed, &Window, [&changes] { ++changes; });
    bool keptDuringPlay = false;
    QTimer::singleShot(0, &Window, [&] {
        WriteInPlace(Course("Сохранено во время показа"));
        // The change is seen while the play waits; the stage it plays on stays.
        keptDuringPlay =
            WaitFor([&] { return changes > 0; }) && Window.Stage() == playing && Window.Playback().Playing();
        Window.Playback().RequestStop();
    });
    Window.Navigate(player::TNavigation::Demo);
    EXPECT_TRUE(keptDuringPlay);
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
        QGuiApplication::clipboard()->clear();
        ClickThroughWindow(Stage(), c.At);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.Lines);
    }
    EXPECT_EQ(Control<QLabel>("Label1").text(), QStringLiteral("Метка")) << "the button acted";
    EXPECT_FALSE(Control<QLineEdit>("Edit1").hasFocus());

    probe->trigger();
    EXPECT_TRUE(Window.Status()->Info().isEmpty());
    ClickThroughWindow(Stage(), QPoint(30, 25));
    EXPECT_EQ(Control<QLabel>("Label1").text(), QStringLiteral("набранное")) << "the button does not act again";
}

// Запись показа

TEST_F(AuthoringTest, TheRecorderTakesClicksOnNamedControlsAndLongPausesOnly)
{
    qint64 now = 0;
    player::TDemoRecorder recorder([this] { return Window.Stage(); }, [] { return true; }, [&now] { return now; });
    recorder.Start();
    ClickThroughWindow(Stage(), QPoint(30, 25));   // Button1
    now += 300;                                    // not more than the least pause
    ClickThroughWindow(Stage(), QPoint(100, 60));  // Edit1
    now += 1250;
    ClickThroughWindow(Stage(), QPoint(280, 5));  // no control
    SendThroughWindow(Stage(), QEvent::MouseButtonPress, QPoint(30, 25), Qt::RightButton);
    SendThroughWindow(Stage(), QEvent::MouseButtonRelease, QPoint(30, 25), Qt::RightButton);
    SendThroughWindow(Stage(), QEvent::MouseButtonPress, QPoint(30, 25));
    now += 400;  // the button held down
    SendThroughWindow(Stage(), QEvent::MouseButtonRelease, QPoint(30, 25));
    // Outside the stage: the player's own Показ button.
    QPushButton& demo = *Window.Button(player::TNavigation::Demo);
    ClickThroughWindow(Stage(), Stage().mapFrom(&Window, demo.mapTo(&Window, demo.rect().center())));
    recorder.Stop();
    ClickThroughWindow(Stage(), QPoint(30, 25));

    const QString button = QStringLiteral("Button1");
    const QString edit = QStringLiteral("Edit1");
    const std::vector<course::TDemoStep> expected{
        {mcMouseToControl, button}, {mcMouseDown, button}, {mcMouseUp, button}, {mcMouseToControl, edit},
        {mcMouseDown, edit},        {mcMouseUp, edit},     {mcSleep, {}, 1250}, {mcMouseToControl, button},
        {mcMouseDown, button},      {mcSleep, {}, 400},    {mcMouseUp, button},
    };
    EXPECT_EQ(recorder.Steps(), expected);
}

TEST_F(AuthoringTest, ARecordedClickIsWrittenAsTheDocumentsDemoAndPlaysAfterTheReload)
{
    Window.Docs()->SetSelIndex(1);
    qint64 now = 0;
    Window.Author().Recorder().SetClock([&now] { return now; });
    QAction* record = Window.Author().RecordAction();
    ASSERT_EQ(record->text(), QStringLiteral("&Запись показа"));
    record->trigger();
    ClickThroughWindow(Stage(), QPoint(30, 25));
    EXPECT_EQ(Control<QLabel>("Label1").text(), QStringLiteral("набранное")) << "a click records and acts";
    record->trigger();

    player::TDemoDialog* dialog = Window.Author().Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->StepList()->count(), 3);
    EXPECT_EQ(dialog->StepList()->item(0)->text(), QStringLiteral("mcMouseToControl Button1"));
    const QByteArray before = FileText();
    const QPointer<course::TStage> recorded = Window.Stage();
    dialog->WriteButton()->click();
    ASSERT_TRUE(Reloaded(recorded));
    EXPECT_TRUE(Messages.Texts.isEmpty()) << Messages.Texts.join(u'\n').toStdString();

    // Only the second document's demonstration changed.
    const QByteArray after = FileText();
    const QByteArray old = "        Title = 'Второй'\n        MacroBack = <>\n        MacroDemo = <>\n";
    ASSERT_TRUE(before.contains(old));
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
    Window.Navigate(player::TNavigation::Demo);
    EXPECT_EQ(Control<QLabel>("Label1").text(), QStringLiteral("набранное"));
    EXPECT_TRUE(Messages.Texts.isEmpty()) << Messages.Texts.join(u'\n').toStdString();
}

TEST_F(AuthoringTest, ABinaryCourseIsRefusedAndLeftAsItWas)
{
    const QByteArray binary = platform::ObjectTextToBinary(QByteArrayView(Course()));
    WriteInPlace(binary);
    // Refused as the recording would start, before the author does anything.
    ASSERT_TRUE(Window.OpenCourse(Path));
    QAction* record = Window.Author().RecordAction();
    record->trigger();
    EXPECT_FALSE(record->isChecked());
    EXPECT_FALSE(Window.Author().Recorder().Recording());
    ASSERT_EQ(Messages.Texts.size(), 1);
    EXPECT_TRUE(Messages.Texts[0].startsWith(QStringLiteral("Курс «test.course» хранится в двоичном виде")))
        << Messages.Texts[0].toStdString();

    // And by the writer itself.
    const std::vector<course::TDemoStep> click{{mcMouseToControl, QStringLiteral("Button1")}};
    const std::optional<QString> fault = player::WriteDemoToCourse(Path, 0, click);
    ASSERT_TRUE(fault.has_value());
    EXPECT_TRUE(fault->contains(QStringLiteral("двоичном виде"))) << fault->toStdString();
    EXPECT_EQ(FileText(), binary);

    // So are a text that does not read and a document that is gone, each with why.
    WriteInPlace(QByteArray(Course()).replace("ClientHeight = 120", "ClientHeight 120"));
    const std::optional<QString> broken = player::WriteDemoToCourse(Path, 0, click);
    ASSERT_TRUE(broken.has_value());
    EXPECT_TRUE(broken->contains(QStringLiteral("строка 4: "))) << broken->toStdString();
    WriteInPlace(Course());
    const std::optional<QString> gone = player::WriteDemoToCourse(Path, 2, click);
    ASSERT_TRUE(gone.has_value());
    EXPECT_EQ(FileText(), Course());
}

// Bodies from files

// The test course with its first document's body taken from Name, with CR LF
// line ends, as a Windows editor saves it.
QByteArray NamingCourse(const QByteArray& name)
{
    QByteArray text = Course();
    text.replace("Title = 'Первый'", "Title = 'Первый' // текст: " + name);
    text.replace("MacroPrev = <>\n      end", "MacroPrev = <>\n        RTF = ''\n      end");
    return text.replace("\n", "\r\n");
}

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
        ASSERT_TRUE(WaitFor([&] { return Shown().contains(shows); })) << Shown().toStdString();
    }
    QString Shown() const { return Window.Document()->toPlainText(); }
    // Events come and settle, and whatever they lead to is done.
    void Settle()
    {
        ASSERT_TRUE(WaitFor([&] { return Window.Author().Bodies().Pending(); }));
        ASSERT_TRUE(WaitFor([&] { return !Window.Author().Bodies().Pending() && !Window.LiveReload().Pending(); }));
    }
};

// The RTF value cut out, so that what lies outside it can be compared.
QByteArray OutsideBody(const QByteArray& text)
{
    const std::vector<course::TBodyValue> documents = course::FindBodyValues(text);
    EXPECT_FALSE(documents.empty());
    return documents.empty()
               ? text
               : QByteArray(text).remove(documents[0].ValueBegin, documents[0].ValueEnd - documents[0].ValueBegin);
}

TEST_F(BodySyncTest, ASavedMarkdownFileSetsItsBodyAndTheDocumentShowsItWhicheverWayTheEditorSaves)
{
    WriteBeside(QStringLiteral("intro.md"), "# Введение\n\nПервая правка.\n");
    // A name added to the course open is set at once.
    NameBody("intro.md", QStringLiteral("Первая правка."));
    const QByteArray named = NamingCourse("intro.md");
    EXPECT_EQ(OutsideBody(FileText()), OutsideBody(named)) << "the comment and the CR LF stay";

    struct TSave {
        const char* Label;
        bool Rename;
    };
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
        EXPECT_EQ(OutsideBody(FileText()), OutsideBody(named));
        EXPECT_TRUE(Window.Status()->Fault().isEmpty()) << Window.Status()->Fault().toStdString();
    }

    // A save that changes no body writes nothing: the course may not be
    // written now, and nothing says so.
    const QByteArray inStep = FileText();
    ASSERT_TRUE(QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QPointer<course::TStage> same = Window.Stage();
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
    ASSERT_TRUE(WaitFor([&] { return Shown().contains(QStringLiteral("café")); })) << Shown().toStdString();
    EXPECT_TRUE(Window.Status()->Fault().isEmpty()) << Window.Status()->Fault().toStdString();
}

TEST_F(BodySyncTest, AReadOnlyCourseIsNotWrittenWhoeverRunsThePlayerAndTheTeacherIsTold)
{
    WriteBeside(QStringLiteral("intro.md"), "Было.\n");
    NameBody("intro.md", QStringLiteral("Было."));
    const QByteArray inStep = FileText();
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(Path, readOnly));
    WriteBeside(QStringLiteral("intro.md"), "Стало.\n");
    ASSERT_TRUE(WaitFor([&] { return !Window.Status()->Fault().isEmpty(); }));
    EXPECT_TRUE(Window.Status()->Fault().contains(QStringLiteral("только для чтения")))
        << Window.Status()->Fault().toStdString();
    EXPECT_EQ(FileText(), inStep);
    EXPECT_EQ(QFileInfo(Path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), readOnly);
    EXPECT_TRUE(Shown().contains(QStringLiteral("Было.")));
}

}  // namespace
