/*
 * Checks class names, copying between unlike classes, checked casts, owner references and message
 * formatting. The two small classes are set up so that copying works one way only: the destination
 * cannot take the source, and the source is then asked to copy itself. Failures are compared by
 * their full message, so the order of the class names counts.
 */
#include "platform/Persistent.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace platform;

namespace {

class TPlainA : public TPersistent {};

// Knows how to copy itself into a TPlainA only.
class TSourceB : public TPersistent {
public:
    // Mutable because AssignTo is const and still has to count its calls.
    mutable int CopiesMade = 0;

protected:
    void AssignTo(TPersistent* dest) const override
    {
        if (dynamic_cast<TPlainA*>(dest) != nullptr) {
            ++CopiesMade;
            return;
        }
        TPersistent::AssignTo(dest);
    }
};

TEST(Persistent, ClassNameIsTheBareClassName)
{
    TPlainA a;
    EXPECT_EQ(a.ClassName(), "TPlainA");
    EXPECT_EQ(a.GetNamePath(), "TPlainA");
    EXPECT_TRUE(a.GetOwner().IsNull());
}

TEST(Persistent, AssignAsksTheSourceWhenTheDestinationDoesNotKnowIt)
{
    TPlainA a;
    TSourceB b;
    // TPlainA has no Assign of its own, so the request ends in b.AssignTo, which counts one copy.
    a.Assign(&b);
    EXPECT_EQ(b.CopiesMade, 1);
}

TEST(Persistent, AssignBetweenStrangersFailsWithBothClassNames)
{
    TPlainA a;
    TSourceB b;
    try {
        // The other way round neither side knows the other, and the error names the source first.
        b.Assign(&a);
        FAIL() << "no error";
    } catch (const EAssignError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TPlainA to a TSourceB");
    }
    try {
        a.Assign(nullptr);
        FAIL() << "no error";
    } catch (const EAssignError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a nil to a TPlainA");
    }
}

TEST(Persistent, CheckedCastKeepsNoneAndRejectsAnotherClass)
{
    QTimer timer;
    EXPECT_EQ(CheckedCast<QWidget>(static_cast<QObject*>(nullptr)), nullptr);
    EXPECT_EQ(CheckedCast<QObject>(static_cast<QObject*>(&timer)), &timer);
    try {
        CheckedCast<QWidget>(static_cast<QObject*>(&timer));
        FAIL() << "no error";
    } catch (const ECastError& e) {
        EXPECT_EQ(e.Message(), "Cannot cast a QTimer to a QWidget");
    }
    TPlainA a;
    // The cast also works on classes that are not QObjects, where it has no Qt meta-object to go
    // by.
    EXPECT_THROW(CheckedCast<TSourceB>(static_cast<TPersistent*>(&a)), ECastError);
}

TEST(Persistent, OwnerRefForgetsAFreedComponentOwner)
{
    auto form = std::make_unique<QWidget>();
    TOwnerRef owner(static_cast<QObject*>(form.get()));
    EXPECT_EQ(owner.Form(), form.get());
    EXPECT_EQ(owner.ClassName(), "QWidget");
    form.reset();
    // The reference does not keep the widget alive: once the form is freed it reads as null
    // instead of dangling.
    EXPECT_TRUE(owner.IsNull());
    EXPECT_EQ(owner.Form(), nullptr);
}

TEST(Persistent, OwnerRefSeesOnlyWindowsAsForms)
{
    QWidget form;
    QWidget* panel = new QWidget(&form);
    EXPECT_EQ(TOwnerRef(static_cast<QObject*>(panel)).Form(), nullptr);
    EXPECT_EQ(TOwnerRef(static_cast<QObject*>(&form)).Form(), &form);
}

TEST(Format, FillsStringsAndNumbersInOrder)
{
    EXPECT_EQ(Format("Invalid argument in macro %s on line %d.", QStringLiteral("Docs1.DocList[3].MacroNext"), 2),
              "Invalid argument in macro Docs1.DocList[3].MacroNext on line 2.");
    EXPECT_EQ(Format("Could not insert an item at level %d.", -4), "Could not insert an item at level -4.");
}

}  // namespace
