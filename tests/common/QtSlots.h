#pragma once
// Walks the slots of Qt's classes through the published-method look-ups.

#include "platform/PublishedMethods.h"

#include <QMetaMethod>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

// Expects no slot of QtClass, nor of the Qt classes it derives from, public or
// not, to be a published method of Form: not found by its name, and not named
// as Form's. Returns the names walked, so that a test can see the walk reached
// the slots it cares about.
inline QStringList ExpectNoQtSlotIsPublished(const QObject& form, const QMetaObject& qtClass)
{
    EXPECT_TRUE(form.metaObject()->inherits(&qtClass)) << form.metaObject()->className();
    QStringList names;
    for (int i = 0; i < qtClass.methodCount(); ++i) {
        const QMetaMethod slot = qtClass.method(i);
        if (slot.methodType() != QMetaMethod::Slot)
            continue;
        const QString name = QString::fromLatin1(slot.name());
        names << name;
        EXPECT_FALSE(platform::FindPublishedMethod(&form, name).isValid()) << name.toStdString();
        EXPECT_EQ(platform::PublishedMethodName(&form, slot), QString()) << name.toStdString();
    }
    return names;
}
