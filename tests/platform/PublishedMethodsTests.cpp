/*
 * Checks which slots of a form can be found by name, and how a found method is called. A lookup
 * gives a QMetaMethod, which is turned back into its name or bound to the form in a TMethod and
 * called with or without a sender. A method that is not published gives an invalid result or an
 * empty name, while a call with the wrong arguments throws.
 */
#include "platform/PublishedMethods.h"

#include "PublishedMethodsForm.h"
#include "common/QtSlots.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class TSender : public TPersistent {};

TEST(PublishedMethods, FoundByNameWithoutRegardToCase)
{
    TMethodsForm form;
    const QMetaMethod method = FindPublishedMethod(&form, u"doexecute");
    ASSERT_TRUE(method.isValid());
    EXPECT_EQ(PublishedMethodName(&form, method), "DoExecute");
}

TEST(PublishedMethods, OnlyPublicSlotsArePublished)
{
    TMethodsForm form;
    EXPECT_FALSE(FindPublishedMethod(&form, u"Hidden").isValid());
    EXPECT_FALSE(FindPublishedMethod(&form, u"NotASlot").isValid());
    EXPECT_FALSE(FindPublishedMethod(&form, u"NoSuchMethod").isValid());
    EXPECT_FALSE(FindPublishedMethod(nullptr, u"DoExecute").isValid());

    const QMetaObject* meta = form.metaObject();
    // The private slot is known to the meta-object, as the assertion below confirms, so the empty
    // name must come from its not being published.
    const QMetaMethod hidden = meta->method(meta->indexOfMethod("Hidden()"));
    ASSERT_TRUE(hidden.isValid());
    EXPECT_EQ(PublishedMethodName(&form, hidden), "");
}

TEST(PublishedMethods, OnlyTheFormsOwnClassesPublishNoneOfQtsClassesAbove)
{
    TMethodsForm form;
    const QStringList walked = ExpectNoQtSlotIsPublished(form, QWidget::staticMetaObject);
    // Finding well-known Qt slots among the names walked shows that the helper really went through
    // them; an empty walk would pass unnoticed.
    for (const char* name :
         {"deleteLater", "close", "hide", "showFullScreen", "showMinimized", "lower", "setFocus", "update", "repaint"})
        EXPECT_TRUE(walked.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(FindPublishedMethod(&form, u"DoExecute").isValid());

    TLabelForm label;
    const QStringList labelSlots = ExpectNoQtSlotIsPublished(label, QLabel::staticMetaObject);
    EXPECT_TRUE(labelSlots.contains(QStringLiteral("setText")));
    EXPECT_TRUE(labelSlots.contains(QStringLiteral("clear")));
    const QMetaMethod own = FindPublishedMethod(&label, u"showagain");
    ASSERT_TRUE(own.isValid());
    EXPECT_EQ(PublishedMethodName(&label, own), "ShowAgain");
}

TEST(PublishedMethods, AMethodOfAnotherClassHasNoNameOnTheForm)
{
    TMethodsForm form;
    QObject other;
    const QMetaMethod foreign = FindPublishedMethod(&form, u"DoExecute");
    // The method is valid, but it belongs to TMethodsForm and the object is a plain QObject, so no
    // name is given.
    EXPECT_EQ(PublishedMethodName(&other, foreign), "");
    EXPECT_EQ(PublishedMethodName(&form, QMetaMethod()), "");
}

TEST(PublishedMethods, CallsWithoutArgumentsAndWithTheSender)
{
    TMethodsForm form;
    TSender sender;
    TMethod(FindPublishedMethod(&form, u"DoExecute"), &form).Call();
    TMethod(FindPublishedMethod(&form, u"DoNotify"), &form).Call(&sender);
    EXPECT_EQ(form.ExecuteCalls, 1);
    EXPECT_EQ(form.LastSender, &sender);
}

TEST(PublishedMethods, AMismatchedSignatureFailsInsteadOfCalling)
{
    TMethodsForm form;
    TSender sender;
    EXPECT_THROW(TMethod(FindPublishedMethod(&form, u"DoExecute"), &form).Call(&sender), EMethodCallError);
    EXPECT_THROW(TMethod(FindPublishedMethod(&form, u"DoNotify"), &form).Call(), EMethodCallError);
    // One argument is the right count here, yet an int is not a sender, so the type is checked
    // too.
    EXPECT_THROW(TMethod(FindPublishedMethod(&form, u"TakesAnInt"), &form).Call(&sender), EMethodCallError);
    EXPECT_EQ(form.ExecuteCalls, 0);
    EXPECT_EQ(form.LastSender, nullptr);
}

TEST(PublishedMethods, AnUnboundMethodDoesNothing)
{
    TMethod unbound;
    EXPECT_FALSE(unbound.IsSet());
    EXPECT_NO_THROW(unbound.Call());
}

}  // namespace
