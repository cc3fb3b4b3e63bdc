/*
 * Plays macros against a fake pointer device that records moves and waits, so no test depends on
 * the real mouse or on real time. The first tests call the glide and mouse message functions
 * directly, and the later ones build steps in a document's macro and run Play or a single step.
 * Play goes through the steps in order and throws at the first invalid one, while a stop request
 * ends it without an error. What a step did is read from the device's records, the counters of
 * Form1 and the set's current document.
 */
#include "CoursewareFixture.h"

#include "courseware/Macro.h"
#include "courseware/Playback.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

#include <gtest/gtest.h>

using namespace courseware;

namespace {

// Playback drives the fake pointer; nothing waits for real.
class PlaybackTest : public ::testing::Test {
protected:
    // Has to be declared before the scope that refers to it, so that the scope is destroyed first.
    TFakePlaybackDevice Device;
    platform::TPlaybackDeviceScope DeviceScope{Device};
};

// Glides

struct TGlideCase {
    const char* Label;
    QPoint From;
    QPoint To;
    std::uint32_t SleepPerPixel;
    std::vector<QPoint> Moves;
};

class GlideTest : public PlaybackTest, public ::testing::WithParamInterface<TGlideCase> {};

TEST_P(GlideTest, WalksTheLinePositionByPosition)
{
    const TGlideCase& c = GetParam();
    Device.Position = c.From;
    MoveCursorTo(c.To.x(), c.To.y(), c.SleepPerPixel);
    EXPECT_EQ(Device.Moves, c.Moves);
    // Exactly one wait belongs to each move, all of the same length; no moves means no waits.
    EXPECT_EQ(Device.Waits, std::vector<std::uint32_t>(c.Moves.size(), c.SleepPerPixel));
}

// Ten moves for a distance of 10: the first is the starting point itself, and the target at y 110
// is left out.
std::vector<QPoint> Vertical100()
{
    std::vector<QPoint> moves;
    for (int y = 100; y <= 109; ++y)
        moves.emplace_back(100, y);
    return moves;
}

// A glide has as many moves as the distance has whole pixels, and each offset from the target is
// cut to a whole number. From (10,10) to (0,0) the distance is 14.14, so there are 14 moves; the
// first two lie 14 x 0.707 = 9.9 and 13 x 0.707 = 9.2 away on each axis, and both become 9. That
// is why positions repeat.
INSTANTIATE_TEST_SUITE_P(
    Glides, GlideTest,
    ::testing::Values(TGlideCase{"StraightDownStopsOnePixelShort", {100, 100}, {100, 110}, 5, Vertical100()},
                      TGlideCase{"ThreeFourFive", {0, 0}, {3, 4}, 5, {{1, 0}, {1, 1}, {2, 2}, {2, 3}, {3, 4}}},
                      TGlideCase{"DiagonalRepeatsSomePositions",
                                 {10, 10},
                                 {0, 0},
                                 1,
                                 {{9, 9},
                                  {9, 9},
                                  {8, 8},
                                  {7, 7},
                                  {7, 7},
                                  {6, 6},
                                  {5, 5},
                                  {4, 4},
                                  {4, 4},
                                  {3, 3},
                                  {2, 2},
                                  {2, 2},
                                  {1, 1},
                                  {0, 0}}},
                      TGlideCase{"OnePixelDiagonal", {5, 5}, {6, 6}, 5, {{6, 6}}},
                      TGlideCase{"AlreadyThere", {7, 7}, {7, 7}, 5, {}}),
    [](const auto& info) { return std::string(info.param.Label); });

// The difference of 80000 squared is 6400000000, more than 32 bits hold, so the distance has to be
// worked out in a wider type. The coordinates themselves are beyond 16 bits too.
TEST_F(PlaybackTest, AFarTargetGlidesWithoutWrapping)
{
    Device.Position = QPoint(-40000, -40000);
    MoveCursorTo(40000, 40000, 0);
    ASSERT_EQ(Device.Moves.size(), 113137u) << "trunc(sqrt(2) * 80000) moves";
    EXPECT_EQ(Device.Moves.back(), QPoint(40000, 40000));
}

// Mouse messages

// Records the position and buttons of every press and release it gets.
class TRecordingWidget : public QWidget {
public:
    using QWidget::QWidget;
    std::vector<std::string> Events;

protected:
    void mousePressEvent(QMouseEvent* e) override { Record("down", e); }
    void mouseReleaseEvent(QMouseEvent* e) override { Record("up", e); }

private:
    // Writes entries such as "down 75,20 left", with the position relative to the widget that
    // received the event.
    void Record(const char* what, QMouseEvent* e)
    {
        Events.push_back(std::string(what) + " " + std::to_string(e->position().toPoint().x()) + ","
                         + std::to_string(e->position().toPoint().y())
                         + (e->button() == Qt::LeftButton ? " left" : " other"));
    }
};

TEST_F(PlaybackTest, MouseMessagesCarryClientCoordinates)
{
    QWidget form;
    auto* target = new TRecordingWidget(&form);
    target->setGeometry(200, 150, 100, 60);
    const QPoint origin = target->mapToGlobal(QPoint(0, 0));
    // Makes sure the widget's place on the form counts in the global mapping, since the positions
    // below are built on origin.
    EXPECT_EQ(origin - form.mapToGlobal(QPoint(0, 0)), QPoint(200, 150));

    // The device holds a screen position; the message must deliver it relative to the target, as
    // 75,20.
    Device.Position = origin + QPoint(75, 20);
    SendMouseDown(*target);
    SendMouseUp(*target);
    // 70000 does not fit into 16 bits and arrives as 70000 - 65536 = 4464, while -3 keeps its
    // sign.
    Device.Position = origin + QPoint(70000, -3);
    SendMouseDown(*target);
    EXPECT_EQ(target->Events, (std::vector<std::string>{"down 75,20 left", "up 75,20 left", "down 4464,-3 left"}))
        << "each coordinate travels in 16 bits";
}

TEST_F(PlaybackTest, GlideToAControlAimsAtItsCentre)
{
    QWidget form;
    auto* target = new QWidget(&form);
    target->setGeometry(10, 20, 41, 31);
    // Half of 41 and half of 31, rounded down, give 20 and 15.
    const QPoint centre = target->mapToGlobal(QPoint(20, 15));
    Device.Position = centre + QPoint(0, 3);
    MoveCursorToControl(*target);
    // The glide starts three pixels below the centre, so it has three moves and ends one pixel
    // short, as straight glides do.
    EXPECT_EQ(Device.Moves, (std::vector<QPoint>{centre + QPoint(0, 3), centre + QPoint(0, 2), centre + QPoint(0, 1)}));
    EXPECT_EQ(Device.Waits, (std::vector<std::uint32_t>{5, 5, 5}));
}

// Playing macros

// Form1 holds a set with three documents; the steps go into the first
// document's MacroNext.
class PlayTest : public PlaybackTest {
protected:
    // The numbers are nesting levels: document 1 is a child of document 0, and document 2 stands
    // beside document 0. The select tests rely on this shape.
    PlayTest() { Docs = AddLevels(Set->List(), {0, 1, 0}); }

    // Writes the name to all four containers, so one helper serves every command; the step uses
    // only the one its command calls for.
    TMacroItem* AddStep(TMacroCmd cmd, const QString& name = {})
    {
        TMacroItem* step = Macro().Add();
        step->SetCmd(cmd);
        step->Control().SetName(name);
        step->Point().SetName(name);
        step->Method().SetName(name);
        step->Notify().SetName(name);
        return step;
    }
    TMacro& Macro() { return Docs[0]->MacroNext(); }

    // Catches only EInvalidArgument. Cast and method call errors pass through, so tests that
    // expect those call Play directly.
    std::string PlayError()
    {
        try {
            Macro().Play();
        } catch (const EInvalidArgument& e) {
            return e.Message().toStdString();
        }
        return "no error";
    }

    TTestForm Form1{QStringLiteral("Form1")};
    TRecordingSet* Set = new TRecordingSet(&Form1);
    std::vector<TDoc*> Docs;
};

TEST_F(PlayTest, AnEmptyMacroReturnsAtOnce)
{
    EXPECT_EQ(PlayError(), "no error");
    EXPECT_TRUE(Device.Moves.empty());
}

TEST_F(PlayTest, AnInvalidStepStopsThePlayAfterTheStepsBeforeIt)
{
    AddStep(mcExecute, "DoExecute");
    AddStep(mcSleep)->SetmSeconds(10);
    AddStep(mcMouseDown, "NoSuchControl");
    AddStep(mcExecute, "DoExecute");
    EXPECT_EQ(PlayError(), "Invalid argument in macro Docs1.DocList[0].MacroNext on line 2.");
    EXPECT_EQ(Form1.ExecuteCalls, 1) << "the first step ran, the last did not";
    EXPECT_EQ(Device.Waits, (std::vector<std::uint32_t>{10}));
}

TEST_F(PlayTest, AnUnknownCommandIsNeverValid)
{
    AddStep(mcSleep);
    AddStep(static_cast<TMacroCmd>(9));
    EXPECT_EQ(PlayError(), "Invalid argument in macro Docs1.DocList[0].MacroNext on line 1.");
}

TEST_F(PlayTest, TheNamePathFallsBackToTheClassName)
{
    // With no owner there is no path to build, and the message carries the bare class name
    // instead.
    TMacro orphan(nullptr);
    orphan.Add()->SetCmd(mcSelect);
    try {
        orphan.Play();
        FAIL() << "no error";
    } catch (const EInvalidArgument& e) {
        EXPECT_EQ(e.Message(), "Invalid argument in macro TMacro on line 0.");
    }
    EXPECT_EQ(Docs[2]->MacroPrev().GetNamePath(), "Docs1.DocList[2].MacroPrev");
}

struct TSelectCase {
    const char* Label;
    int Index;
    // Chooses the document selected before the step runs; -1 selects none and leaves the list
    // without a current one.
    int CurrentBefore;  // -1 for none
    bool Valid;
    int CurrentAfter;
};

class SelectStepTest : public PlayTest, public ::testing::WithParamInterface<TSelectCase> {};

TEST_P(SelectStepTest, SelectsOrFails)
{
    const TSelectCase& c = GetParam();
    if (c.CurrentBefore >= 0)
        Docs[static_cast<std::size_t>(c.CurrentBefore)]->SetSelected(true);
    AddStep(mcSelect)->SetSelectDocIndex(c.Index);
    // Calls the step directly, where an invalid index gives false; the exception comes only from
    // Play.
    EXPECT_EQ(Macro().Items(0)->CheckAndPerform(), c.Valid);
    TDoc* current = Set->List().Current();
    EXPECT_EQ(current != nullptr ? current->Index() : -1, c.CurrentAfter);
}

// Next and Prev stay on one level, so from 0 Next skips the child and reaches 2; UpNext from 1
// goes through the parent to 2 as well. With no current document, Next takes the first and Prev
// the last on the top level. Valid does not imply a change: diNone, and diBack without history,
// succeed and leave the selection alone.
INSTANTIATE_TEST_SUITE_P(
    Select, SelectStepTest,
    ::testing::Values(TSelectCase{"IndexPastTheEnd", 3, -1, false, -1}, TSelectCase{"LastIndex", 2, -1, true, 2},
                      TSelectCase{"FirstIndex", 0, 2, true, 0}, TSelectCase{"NoneDoesNothing", diNone, 1, true, 1},
                      TSelectCase{"BelowTheNames", -8, 1, false, 1}, TSelectCase{"Next", diNext, 0, true, 2},
                      TSelectCase{"NextWithoutCurrent", diNext, -1, true, 0}, TSelectCase{"Prev", diPrev, 2, true, 0},
                      TSelectCase{"PrevWithoutCurrent", diPrev, -1, true, 2}, TSelectCase{"Down", diDown, 0, true, 1},
                      TSelectCase{"Up", diUp, 1, true, 0}, TSelectCase{"UpNext", diUpNext, 1, true, 2},
                      TSelectCase{"BackWithoutHistory", diBack, 1, true, 1}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(PlayTest, SelectBackReturnsToThePreviousDocument)
{
    // The two selections in this order create the history that diBack needs: 2 is current and 1
    // came before it.
    Docs[1]->SetSelected(true);
    Docs[2]->SetSelected(true);
    AddStep(mcSelect)->SetSelectDocIndex(diBack);
    Macro().Play();
    EXPECT_EQ(Set->List().Current(), Docs[1]);
}

TEST_F(PlayTest, ASelectStepIsInvalidWhenTheDocumentIsInNoList)
{
    // Without a list there is nothing to select in, so the check fails before the index matters.
    TDoc loose(nullptr);
    TMacroItem* step = loose.MacroNext().Add();
    step->SetCmd(mcSelect);
    EXPECT_FALSE(step->CheckAndPerform()) << "even diNone";
}

TEST_F(PlayTest, MethodStepsCallTheFormWithTheDocumentAsSender)
{
    AddStep(mcNotify, "docnotify");
    AddStep(mcExecute, "DOEXECUTE");
    Macro().Play();
    // The sender is the document that owns the macro, not the step or the form.
    EXPECT_EQ(Form1.NotifySenders, (std::vector<platform::TPersistent*>{Docs[0]}));
    EXPECT_EQ(Form1.ExecuteCalls, 1);
}

TEST_F(PlayTest, AMethodOfTheWrongSignatureIsNotCalled)
{
    // The name exists on the form, so the step counts as valid; the mismatch shows only at the
    // call, which must fail without running the method.
    AddStep(mcNotify, "DoExecute");
    EXPECT_THROW(Macro().Play(), platform::EMethodCallError);
    EXPECT_EQ(Form1.ExecuteCalls, 0);
}

TEST_F(PlayTest, APlayEndsWhenAStepFreesTheMacro)
{
    // Frees the document, and with it the macro and the step that is being performed. Play must
    // notice this before touching either again, and the test afterwards looks only at the set and
    // the device.
    Form1.ExecuteHook = [this] { Docs[0]->Delete(); };
    AddStep(mcExecute, "DoExecute");
    AddStep(mcSleep)->SetmSeconds(5);
    Macro().Play();
    EXPECT_EQ(Set->List().Count(), 1) << "the document went with its child";
    EXPECT_EQ(Device.Clock, 0) << "the steps of the freed macro do not run";
}

TEST_F(PlayTest, StepsFollowTheirNamesAtEveryPlay)
{
    TMacroItem* step = AddStep(mcMouseToControl, "Later");
    EXPECT_EQ(PlayError(), "Invalid argument in macro Docs1.DocList[0].MacroNext on line 0.");
    auto* later = new QPushButton(&Form1);
    // The step's name was written before this control existed, so the second play has to repeat
    // the lookup to find it.
    later->setObjectName("Later");
    EXPECT_EQ(PlayError(), "no error") << "a control created after the macro was made is found by name";
    EXPECT_EQ(step->Control().Component(), later);
    delete later;
    EXPECT_EQ(PlayError(), "Invalid argument in macro Docs1.DocList[0].MacroNext on line 0.");
}

TEST_F(PlayTest, AControlNameOfATimerFailsWithTheCastError)
{
    // The name does find a component, but a timer is no widget. That gives a cast error, not the
    // invalid argument error of a name that finds nothing.
    AddStep(mcMouseDown, "Timer1");
    EXPECT_THROW(Macro().Play(), platform::ECastError);
    Macro().Items(0)->SetCmd(mcMouseToPoint);
    Macro().Items(0)->Point().SetName("Button1");
    EXPECT_THROW(Macro().Play(), platform::ECastError) << "a point name of a button";
}

TEST_F(PlayTest, PerformOnAnUnboundStepDoesNothing)
{
    // Perform skips the check that Play makes first, so each of these commands has to cope with an
    // unbound container itself. mcSelect and mcSleep are left out because they use no name.
    for (TMacroCmd cmd : {mcNotify, mcExecute, mcMouseToControl, mcMouseToPoint, mcMouseDown, mcMouseUp, mcRepaint})
        AddStep(cmd, "Nothing")->Perform();
    EXPECT_TRUE(Device.Moves.empty());
    EXPECT_EQ(Form1.ExecuteCalls, 0);
}

TEST_F(PlayTest, SleepStepsWaitTheirTimeAndAnEndlessWaitNotAtAll)
{
    AddStep(mcSleep)->SetmSeconds(0);
    AddStep(mcSleep)->SetmSeconds(1500);
    // An endless wait would never return, so it is passed over: the clock shows only 0 + 1500, and
    // the step after it still runs.
    AddStep(mcSleep)->SetmSeconds(EndlessSleep);
    AddStep(mcExecute, "DoExecute");
    Macro().Play();
    EXPECT_EQ(Device.Clock, 1500);
    EXPECT_EQ(Form1.ExecuteCalls, 1) << "the endless wait counts as performed";
}

TEST_F(PlayTest, AGlideToADesignPointUsesTheMacrosFormAndThePointsSpeed)
{
    TTestForm form2(QStringLiteral("Form2"));
    form2.DesignPoint1->SetLeft(-5);
    form2.DesignPoint1->SetTop(3);
    form2.DesignPoint1->SetSleepPerPixel(7);
    // The point belongs to form2, but its coordinates are taken relative to Form1, the form of the
    // macro.
    const QPoint target = Form1.mapToGlobal(QPoint(-5, 3));
    // Four pixels below the target give four moves, the last one pixel short, each followed by the
    // point's own wait of 7.
    Device.Position = target + QPoint(0, 4);
    AddStep(mcMouseToPoint, "Form2.DesignPoint1");
    Macro().Play();
    EXPECT_EQ(Device.Moves.back(), target + QPoint(0, 1));
    EXPECT_EQ(Device.Waits, (std::vector<std::uint32_t>{7, 7, 7, 7}));
}

// Counts its paints.
class TPaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++Paints; }
};

TEST_F(PlayTest, RepaintPaintsTheControlAtOnce)
{
    auto* panel = new TPaintCounter(&Form1);
    panel->setObjectName("Panel1");
    panel->resize(20, 20);
    Form1.show();
    // Qt paints only exposed windows, so this handles events until Form1 is exposed, at most ten
    // times to avoid hanging.
    for (int i = 0; i < 10 && !Form1.windowHandle()->isExposed(); ++i)
        QCoreApplication::processEvents();
    // Lets paints that are still pending happen now, or they would be counted as the step's.
    QCoreApplication::processEvents();
    const int before = panel->Paints;
    AddStep(mcRepaint, "Panel1");
    Macro().Play();
    // No events are handled between Play and this check, so the extra paint must have happened
    // inside the step.
    EXPECT_EQ(panel->Paints, before + 1);
}

TEST_F(PlayTest, AClickOnARealButtonFiresClickedOnce)
{
    Form1.resize(300, 200);
    Form1.Button1->setGeometry(50, 40, 80, 30);
    Form1.show();
    int clicks = 0;
    QObject::connect(Form1.Button1, &QPushButton::clicked, [&clicks] { ++clicks; });
    // Starts away from the button, so that the pointer has to travel before the press.
    Device.Position = Form1.mapToGlobal(QPoint(250, 180));
    AddStep(mcMouseToControl, "Button1");
    AddStep(mcMouseDown, "Button1");
    AddStep(mcMouseUp, "Button1");
    Macro().Play();
    EXPECT_EQ(clicks, 1);
    // Half of 80 by 30 is (40,15). This glide slants, so the last offset is below one pixel on
    // both axes and is cut to 0, which puts the final move on the centre itself.
    EXPECT_EQ(Device.Moves.back(), Form1.Button1->mapToGlobal(QPoint(40, 15)));
    EXPECT_FALSE(Form1.Button1->isDown());
}

// A fake device on which the user asks for a stop during a given wait.
class TStoppingDevice : public TFakePlaybackDevice {
public:
    std::size_t StopAfterWaits = 0;

    // Turns true once the given number of waits has been recorded, that is, during the last of
    // them; 0 means the user never asks.
    bool StopRequested() const override { return StopAfterWaits > 0 && Waits.size() >= StopAfterWaits; }
};

class StopTest : public PlayTest {
protected:
    // Takes the place of the base fixture's Device while its scope lasts, so these tests read
    // moves and waits from Stopping.
    TStoppingDevice Stopping;
    platform::TPlaybackDeviceScope StoppingScope{Stopping};
};

TEST_F(StopTest, AStopEndsThePlayQuietlyBeforeTheNextStep)
{
    AddStep(mcExecute, "DoExecute");
    AddStep(mcSleep)->SetmSeconds(10);
    AddStep(mcExecute, "DoExecute");
    AddStep(mcMouseDown, "NoSuchControl");
    // The only wait before the stop is that of the sleep step, so the second call and the invalid
    // step are both left out.
    Stopping.StopAfterWaits = 1;
    EXPECT_EQ(PlayError(), "no error") << "the invalid step after the stop is never reached";
    EXPECT_EQ(Form1.ExecuteCalls, 1);
    EXPECT_EQ(Stopping.Waits, (std::vector<std::uint32_t>{10}));
}

TEST_F(StopTest, AStopEndsAGlideAfterItsCurrentPixel)
{
    // One wait follows each move, so three waits allow three moves out of the ten this glide would
    // have.
    Stopping.StopAfterWaits = 3;
    AddStep(mcMouseToPoint, "DesignPoint1");
    AddStep(mcExecute, "DoExecute");
    Form1.DesignPoint1->SetLeft(0);
    Form1.DesignPoint1->SetTop(0);
    Stopping.Position = Form1.mapToGlobal(QPoint(0, 10));
    Macro().Play();
    // The step for n lies n pixels from the target, the first where the glide starts.
    EXPECT_EQ(Stopping.Moves, (std::vector<QPoint>{Form1.mapToGlobal(QPoint(0, 10)), Form1.mapToGlobal(QPoint(0, 9)),
                                                   Form1.mapToGlobal(QPoint(0, 8))}));
    // The stop ends not only the glide but the whole play, so the step after it does not run.
    EXPECT_EQ(Form1.ExecuteCalls, 0);
}

TEST_F(PlayTest, StepsAddedByACalledMethodRunInTheSamePlay)
{
    // Adds a step while Play is running, so Play has to look at the number of steps again after
    // each one instead of fixing it at the start.
    Form1.ExecuteHook = [this] { AddStep(mcSleep)->SetmSeconds(3); };
    AddStep(mcExecute, "DoExecute");
    Macro().Play();
    EXPECT_EQ(Macro().Count(), 2);
    EXPECT_EQ(Device.Clock, 3);
}

}  // namespace
