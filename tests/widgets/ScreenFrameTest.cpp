// A screen frame: what paint boxes show within it, and what other widgets of
// the window mark for painting, is painted together when it ends, before the
// event loop runs again; outside a frame a paint box paints at once.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPaintEvent>

#include <vector>

#include "common/Exposed.h"
#include "widgets/PaintBox.h"

namespace widgets {
namespace {

// Counts its paints.
template <class TBase>
class TCounting : public TBase {
public:
    using TBase::TBase;
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++Paints;
        TBase::paintEvent(event);
    }
};

using TBox = TCounting<TPaintBox>;
using TLabel = TCounting<QWidget>;

// Shown, on screen and painted once.
bool ShowAndWaitExposed(QWidget& window)
{
    if (!tests::ShowAndWaitExposed(window))
        return false;
    QCoreApplication::processEvents();  // the first paint
    return true;
}

class ScreenFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Window.resize(300, 200);
        Field->setGeometry(0, 0, 100, 100);
        Keyboard->setGeometry(100, 0, 100, 100);
        Label->setGeometry(200, 0, 100, 100);
        ASSERT_TRUE(ShowAndWaitExposed(Window));
        Field->Paints = Keyboard->Paints = Label->Paints = 0;
    }

    QWidget Window;
    TBox* Field = new TBox(&Window);
    TBox* Keyboard = new TBox(&Window);
    TLabel* Label = new TLabel(&Window);
};

TEST_F(ScreenFrameTest, OutsideAFrameAPaintBoxPaintsAtOnce)
{
    Field->Show(QRect(0, 0, 10, 10));
    EXPECT_EQ(Field->Paints, 1);
    EXPECT_FALSE(TScreenFrame::Open());
}

TEST_F(ScreenFrameTest, WithinAFrameEverythingMarkedIsPaintedTogetherWhenItEnds)
{
    {
        const TScreenFrame frame;
        EXPECT_TRUE(TScreenFrame::Open());
        Field->Show(QRect(0, 0, 10, 10));
        Keyboard->Show(QRect(5, 5, 10, 10));
        Keyboard->Show(QRect(50, 5, 10, 10));
        Label->update();
        EXPECT_EQ(Field->Paints + Keyboard->Paints + Label->Paints, 0) << "nothing painted while the frame is open";
    }
    // No turn of the event loop in between: the frame's end painted them.
    EXPECT_EQ(Field->Paints, 1);
    EXPECT_EQ(Keyboard->Paints, 1) << "both of its rectangles in one paint";
    EXPECT_EQ(Label->Paints, 1);
}

TEST_F(ScreenFrameTest, NestedFramesPaintAtTheOutermostEndAndFlushPaintsEarly)
{
    {
        const TScreenFrame outer;
        {
            const TScreenFrame inner;
            Field->Show(QRect(0, 0, 10, 10));
        }
        EXPECT_EQ(Field->Paints, 0);
        TScreenFrame::Flush();
        EXPECT_EQ(Field->Paints, 1) << "before a modal dialog, say";
        Keyboard->Show(QRect(0, 0, 10, 10));
        EXPECT_EQ(Keyboard->Paints, 0);
    }
    EXPECT_EQ(Keyboard->Paints, 1);
    EXPECT_EQ(Field->Paints, 1);
}

TEST_F(ScreenFrameTest, BoxesOfTwoWindowsAreBothPaintedAndAGoneBoxIsSkipped)
{
    QWidget other;
    other.resize(100, 100);
    auto* otherBox = new TBox(&other);
    otherBox->setGeometry(0, 0, 100, 100);
    ASSERT_TRUE(ShowAndWaitExposed(other));
    otherBox->Paints = 0;
    {
        const TScreenFrame frame;
        Field->Show(QRect(0, 0, 10, 10));
        otherBox->Show(QRect(0, 0, 10, 10));
        auto* gone = new TBox(&Window);
        gone->setGeometry(0, 100, 50, 50);
        gone->show();
        gone->Show(QRect(0, 0, 5, 5));
        delete gone;
    }
    EXPECT_EQ(Field->Paints, 1);
    EXPECT_EQ(otherBox->Paints, 1);
}

}  // namespace
}  // namespace widgets
