/*
 * Reads a small course from form text into a stage and checks its size, controls and documents,
 * who owns the controls, which objects count as lying on it, and how clicks reach the slots the
 * text names. Most tests call Read, which fills the fixture's stage, and then fetch controls by
 * name with Find. Tests that need another layout replace pieces of the Course text before they
 * read it. Mouse input goes straight to a control as Qt events, or through the playback functions
 * with a pointer whose position the test holds.
 */
#include "course/Stage.h"
#include "course/StageControls.h"
#include "courseware/DesignPoint.h"
#include "courseware/DocSet.h"
#include "courseware/Playback.h"
#include "forms/FormClasses.h"
#include "forms/FormReader.h"
#include "forms/FormTextParser.h"
#include "platform/Components.h"
#include "platform/PlaybackDevice.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

using course::TStage;

// Later tests replace pieces of this text, and QByteArray::replace changes nothing when its
// pattern is not found, so an edit here, even of spaces, must be carried over to those patterns.
// CheckBox1 is checked and disabled because a fresh check box is neither, which makes both values
// visible after a read.
constexpr char Course[] = R"(object Stage1: TStage
  Caption = 'Домашний ряд'
  ClientWidth = 320
  ClientHeight = 200
  object Docs1: TDocs
    List = <
      item
        Title = 'Первый'
        MacroBack = <>
        MacroDemo = <
          item
            Cmd = mcMouseToControl
            Control = 'Button1'
          end>
        MacroNext = <>
        MacroPrev = <>
      end
      item
        Title = 'Второй'
        MacroBack = <>
        MacroDemo = <>
        MacroNext = <>
        MacroPrev = <>
      end>
    Selected = 0
  end
  object Point1: TDesignPoint
    Left = 12
    Top = -3
  end
  object Button1: TButton
    Left = 10
    Top = 20
    Width = 90
    Height = 30
    Caption = 'Нажми'
    OnClick = ClearEdits
  end
  object Label1: TLabel
    Left = 10
    Top = 60
    Width = 200
    Height = 20
    Caption = 'Метка'
  end
  object Edit1: TEdit
    Left = 10
    Top = 90
    Width = 200
    Height = 24
    Text = 'набранное'
  end
  object CheckBox1: TCheckBox
    Left = 10
    Top = 120
    Width = 200
    Height = 24
    Caption = 'Готово'
    Checked = True
    Enabled = False
  end
end
)";

// gtest builds a new fixture for each test, so no test sees controls or classes another one left
// behind.
class StageTest : public ::testing::Test {
protected:
    void Read(QByteArrayView text)
    {
        // The classes must be registered before the read, since the reader creates the controls
        // from the class names in the text.
        course::RegisterCourseClasses(Classes);
        platform::TReader reader(platform::ObjectTextToBinary(text), &Classes);
        reader.ReadRootComponent(&Stage);
    }

    // The result is null when the name is not found and also when the object has another type, so
    // a non-null check covers both.
    template <typename T>
    T* Find(const char* name)
    {
        return qobject_cast<T*>(platform::FindComponent(&Stage, QString::fromLatin1(name)));
    }

    platform::TFormClassRegistry Classes;
    TStage Stage;
};

TEST_F(StageTest, ReadsItsSizeControlsAndDocuments)
{
    Read(Course);
    EXPECT_EQ(Stage.Caption(), QStringLiteral("Домашний ряд"));
    EXPECT_EQ(Stage.size(), QSize(320, 200));

    auto* button = Find<course::TStageButton>("Button1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(10, 20, 90, 30));
    EXPECT_EQ(button->text(), QStringLiteral("Нажми"));
    auto* edit = Find<course::TStageEdit>("Edit1");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("набранное"));
    auto* box = Find<course::TStageCheckBox>("CheckBox1");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    auto* point = Find<courseware::TDesignPoint>("Point1");
    ASSERT_NE(point, nullptr);
    // A negative coordinate has to survive the way from text to binary and into the component.
    EXPECT_EQ(point->Top(), -3);

    ASSERT_NE(Stage.Docs(), nullptr);
    EXPECT_EQ(Stage.Docs()->Count(), 2);
    EXPECT_EQ(Stage.Docs()->SelIndex(), 0);
}

TEST_F(StageTest, TheStageIsTheFormItsControlsBindAgainstInsideAHostWindow)
{
    QWidget host;
    host.setObjectName(QStringLiteral("Host"));
    // The stage gets its parent before the read, so the test would notice controls that took the
    // outermost window as their owner.
    Stage.setParent(&host);
    Read(Course);
    auto* button = Find<course::TStageButton>("Button1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(platform::ComponentOwner(button), &Stage);
    // Looking from the host does not reach into the stage: the names on a stage belong to that
    // stage.
    EXPECT_EQ(platform::FindComponent(&host, QStringLiteral("Button1")), nullptr);
    // The stage is a member of the fixture, not a heap object. A QWidget deletes its children, so
    // the stage must leave the host before the host goes out of scope.
    Stage.setParent(nullptr);
}

TEST_F(StageTest, WhatLiesOnTheStageIsTheStageAndAllUnderItAndNothingAboveOrBeside)
{
    QWidget host;
    Stage.setParent(&host);
    Read(Course);
    QWidget beside(&host);
    // A window of its own that a control of the stage opened.
    QWidget window(Find<QWidget>("Button1"), Qt::Window);
    QObject underWindow(&window);
    struct TCase {
        const char* What;
        const QObject* Object;
        bool OnStage;
    };
    // The opened window has Button1 as its parent but is a top-level window, so QWidget::window()
    // would not lead from it to the stage. Following parents does, also for the plain QObject
    // beneath it. The host and its other child lie outside that chain, and null must be answered
    // without a crash.
    const TCase cases[] = {
        {"the stage", &Stage, true},
        {"a control", Find<QWidget>("Edit1"), true},
        {"a design point", Find<QObject>("Point1"), true},
        {"a window a control opened", &window, true},
        {"an object under that window", &underWindow, true},
        {"the host", &host, false},
        {"a widget beside the stage", &beside, false},
        {"nothing", nullptr, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(course::LiesOnStage(c.Object, Stage), c.OnStage) << c.What;
    // As above, the stage has to leave the host before the host deletes its children.
    Stage.setParent(nullptr);
}

TEST_F(StageTest, OnClickRunsTheNamedSlotOfTheStage)
{
    Read(Course);
    auto* button = Find<course::TStageButton>("Button1");
    auto* edit = Find<course::TStageEdit>("Edit1");
    button->click();
    // Edit1 starts with text from the course, so an empty edit shows that ClearEdits ran.
    EXPECT_TRUE(edit->text().isEmpty());
}

// A label and an edit have no click of their own: a left press, then a left
// release inside the control, is one.
TEST_F(StageTest, ALabelOrAnEditIsClickedByAPressAndAReleaseInsideIt)
{
    struct TCase {
        const char* Name;
        Qt::MouseButton Button;
        QPoint ReleaseAt;
        bool Clicked;
    };
    // Both controls are 200 wide, so x = 500 lies outside them. The release is still sent to the
    // control that got the press, as Qt does while a button is held.
    const TCase cases[] = {
        {"left press and release inside", Qt::LeftButton, QPoint(5, 5), true},
        {"released outside", Qt::LeftButton, QPoint(500, 5), false},
        {"right button", Qt::RightButton, QPoint(5, 5), false},
    };
    // ToggleChecks gives the click a visible effect: it flips CheckBox1, which is disabled here
    // and so shows that the slot, not the box's own input, made the change.
    QByteArray text(Course);
    text.replace("    Caption = 'Метка'\n", "    Caption = 'Метка'\n    OnClick = ToggleChecks\n");
    text.replace("    Text = 'набранное'\n", "    Text = 'набранное'\n    OnClick = ToggleChecks\n");
    Read(QByteArrayView(text));
    auto* box = Find<course::TStageCheckBox>("CheckBox1");
    for (const char* name : {"Label1", "Edit1"}) {
        auto* control = Find<QWidget>(name);
        ASSERT_NE(control, nullptr);
        for (const TCase& c : cases) {
            // The state is taken anew for each case because a counted click leaves the box
            // flipped. Over Label1 it goes from checked to unchecked and stays there for the other
            // two cases; over Edit1 it goes back to checked.
            const bool before = box->isChecked();
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), control->mapToGlobal(QPointF(5, 5)), c.Button,
                              c.Button, Qt::NoModifier);
            QCoreApplication::sendEvent(control, &press);
            // A release names the button that changed but lists none as still held, hence NoButton
            // in the second place.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(c.ReleaseAt),
                                control->mapToGlobal(QPointF(c.ReleaseAt)), c.Button, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(control, &release);
            EXPECT_EQ(box->isChecked() != before, c.Clicked) << name << ": " << c.Name;
        }
    }
}

// A pointer that stays where playback puts it; nothing waits.
class TStillPointer : public platform::IPlaybackDevice {
public:
    QPoint CursorPos() const override { return FPosition; }
    void SetCursorPos(QPoint position) override { FPosition = position; }
    void Sleep(std::uint32_t) override {}
    std::int64_t Now() const override { return 0; }

private:
    QPoint FPosition;
};

// A box far wider than its caption: its centre lies past the caption's text,
// where the toolkit's own check box would not take the click.
TEST_F(StageTest, ACheckBoxTogglesOnAClickAnywhereInItsRectangle)
{
    QByteArray text(Course);
    // Without these two lines the box starts unchecked and enabled, so it can take mouse input.
    text.replace("    Checked = True\n    Enabled = False\n", "");
    // The caption belongs to the pattern because Edit1 has the same width and height and must keep
    // them.
    text.replace("    Width = 200\n    Height = 24\n    Caption = 'Готово'",
                 "    Width = 300\n    Height = 40\n    Caption = 'Да'");
    Read(QByteArrayView(text));
    auto* box = Find<course::TStageCheckBox>("CheckBox1");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->size(), QSize(300, 40));
    Stage.show();
    ASSERT_FALSE(box->isChecked());
    // QRect counts the last pixel as 299 and 39, so this centre is (149, 19), one less each way
    // than the (150, 20) where the macro's glide ends.
    const QPoint centre = box->rect().center();

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(centre), box->mapToGlobal(QPointF(centre)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(centre), box->mapToGlobal(QPointF(centre)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &release);
    EXPECT_TRUE(box->isChecked()) << "a real click at the centre";

    // A macro's glide ends at the control's centre, and its press and release
    // go where the pointer stands.
    TStillPointer pointer;
    // Declared after the pointer, the scope ends before it. While it lives the playback functions
    // move and read this pointer, not the real one.
    const platform::TPlaybackDeviceScope scope(pointer);
    courseware::MoveCursorToControl(*box);
    ASSERT_EQ(box->mapFromGlobal(pointer.CursorPos()), QPoint(150, 20));
    courseware::SendMouseDown(*box);
    courseware::SendMouseUp(*box);
    // The real click left the box checked, so this second click must clear it.
    EXPECT_FALSE(box->isChecked()) << "mcMouseDown and mcMouseUp at the centre";

    // Outside the rectangle it is still no click.
    pointer.SetCursorPos(box->mapToGlobal(QPoint(305, 20)));
    courseware::SendMouseDown(*box);
    courseware::SendMouseUp(*box);
    EXPECT_FALSE(box->isChecked()) << "past the right edge";
}

TEST_F(StageTest, OnClickMustNameAMethodOfTheStageWithoutArguments)
{
    for (const char* slot : {"Nothing", "ShowDocTitle"}) {
        QByteArray text(Course);
        text.replace("OnClick = ClearEdits", QByteArray("OnClick = ") + slot);
        // A read that throws may leave a stage partly filled, so each name gets its own stage and
        // registry in place of the fixture's.
        TStage stage;
        platform::TFormClassRegistry classes;
        course::RegisterCourseClasses(classes);
        platform::TReader reader(platform::ObjectTextToBinary(QByteArrayView(text)), &classes);
        // A slot that does not fit is refused while the course is read, not when the button is
        // first clicked.
        EXPECT_THROW(reader.ReadRootComponent(&stage), platform::EReadError) << slot;
    }
}

}  // namespace
