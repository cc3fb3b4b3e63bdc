/*
 * Checks ownership, lookup by name and the loading mark on a small tree of Qt objects that is
 * built anew for each test. The owner of an object is the window it lies in, while a window
 * belongs to the application even when its Qt parent is another window. Lookup by name follows
 * that ownership, not the Qt parent chain. The loading checks make sure that marks nest and do not
 * outlive their object.
 */
#include "platform/Components.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

// Form1 with a panel holding a button, a timer, and a child window Form2 that
// holds a button of its own.
class ComponentsTest : public ::testing::Test {
protected:
    ComponentsTest()
    {
        Form1.setObjectName("Form1");
        Panel1->setObjectName("Panel1");
        Button1->setObjectName("Button1");
        Timer1->setObjectName("Timer1");
        Form2->setObjectName("Form2");
        Form2Button->setObjectName("Button2");
    }

    // Declared first because the members below take it as their parent; on destruction it deletes
    // them with it, so they are held as plain pointers.
    QWidget Form1;
    QWidget* Panel1 = new QWidget(&Form1);
    QPushButton* Button1 = new QPushButton(Panel1);
    QTimer* Timer1 = new QTimer(&Form1);
    QWidget* Form2 = new QWidget(&Form1, Qt::Window);
    QPushButton* Form2Button = new QPushButton(Form2);
};

TEST_F(ComponentsTest, AFormOwnsEverythingBelowItOutsideOtherWindows)
{
    EXPECT_TRUE(IsForm(&Form1));
    EXPECT_TRUE(IsForm(Form2));
    EXPECT_FALSE(IsForm(Panel1));
    EXPECT_EQ(ComponentOwner(Button1), &Form1);
    EXPECT_EQ(ComponentOwner(Timer1), &Form1);
    EXPECT_EQ(ComponentOwner(Form2Button), Form2);
    EXPECT_EQ(ComponentOwner(&Form1), QCoreApplication::instance());
    EXPECT_EQ(ComponentOwner(Form2), QCoreApplication::instance());
}

TEST_F(ComponentsTest, FindComponentMatchesNamesWithoutRegardToCase)
{
    EXPECT_EQ(FindComponent(&Form1, u"BUTTON1"), Button1);
    EXPECT_EQ(FindComponent(&Form1, u"timer1"), Timer1);
    EXPECT_EQ(FindComponent(&Form1, u"Button2"), nullptr) << "owned by the other form";
    EXPECT_EQ(FindComponent(Form2, u"button2"), Form2Button);
    EXPECT_EQ(FindComponent(&Form1, u""), nullptr);
    EXPECT_EQ(FindComponent(nullptr, u"Button1"), nullptr);
}

TEST_F(ComponentsTest, TheApplicationOwnsTheForms)
{
    QObject* app = QCoreApplication::instance();
    EXPECT_EQ(FindComponent(app, u"form1"), &Form1);
    EXPECT_EQ(FindComponent(app, u"FORM2"), Form2);
    EXPECT_EQ(FindComponent(app, u"Button1"), nullptr);
}

TEST_F(ComponentsTest, LoadingScopeMarksAndRestores)
{
    EXPECT_FALSE(IsLoading(&Form1));
    {
        TLoadingScope outer(&Form1);
        EXPECT_TRUE(IsLoading(&Form1));
        {
            TLoadingScope inner(&Form1);
        }
        EXPECT_TRUE(IsLoading(&Form1)) << "an inner scope leaves the outer one loading";
    }
    EXPECT_FALSE(IsLoading(&Form1));
    EXPECT_FALSE(IsLoading(nullptr));

    // One gone while it loaded leaves nothing loading at its address, where
    // a later component may be made.
    std::vector<std::unique_ptr<QObject>> made;
    made.push_back(std::make_unique<QObject>());
    const QObject* address = made.back().get();
    SetLoading(made.back().get(), true);
    made.clear();
    // Tries up to eight times to get the freed address back. The allocator need not return it; the
    // check below then holds for ordinary new objects, so the test does not fail by chance.
    for (int i = 0; i < 8 && (made.empty() || made.back().get() != address); ++i)
        made.push_back(std::make_unique<QObject>());
    for (const std::unique_ptr<QObject>& later : made)
        EXPECT_FALSE(IsLoading(later.get()));
}

}  // namespace
