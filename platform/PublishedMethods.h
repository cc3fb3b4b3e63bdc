#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>

namespace platform {

class TPersistent;

// The published methods of a form are the public Qt slots that its own classes
// declare, from its class up to, and not into, the first of Qt's classes
// (QObject, QWidget, QDialog, ...): those are the toolkit's, never the form's.
// A method is found by name without regard to case; the most derived class's
// slot wins, so a form can shadow a slot of its base class.
QMetaMethod FindPublishedMethod(const QObject* form, QStringView name);

// The name of Method when it is a published method of Form's class, otherwise
// the empty string.
QString PublishedMethodName(const QObject* form, const QMetaMethod& method);

// Whether Method takes what Call(sender) passes: one argument, a TPersistent*.
bool TakesSender(const QMetaMethod& method);

// A method bound to the object it runs on.
class TMethod {
public:
    TMethod() = default;
    TMethod(QMetaMethod code, QObject* data)
        : FCode(code)
        , FData(data)
    {}

    const QMetaMethod& Code() const { return FCode; }
    QObject* Data() const { return FData.data(); }
    bool IsSet() const { return FCode.isValid() && !FData.isNull(); }

    // Calls a method that takes no arguments.
    void Call() const;
    // Calls a method that takes one argument, the sender (a TPersistent*).
    void Call(TPersistent* sender) const;

private:
    QMetaMethod FCode;
    QPointer<QObject> FData;
};

}  // namespace platform
