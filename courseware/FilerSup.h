#pragma once

#include "platform/Collection.h"
#include "platform/Exception.h"
#include "platform/Persistent.h"
#include "platform/PublishedMethods.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace courseware {

using platform::TOwnerRef;
using platform::TPersistent;

class EOwnedObject : public platform::Exception {
public:
    using Exception::Exception;
};

// An object with a fixed owner that can name the form at the top of its owner
// chain. References to it are borrowed: its owner alone decides its lifetime.
class IOwnerObject {
public:
    // The implementing object itself.
    virtual TOwnerRef Instance() const = 0;
    // The form that ultimately owns the object, or none where the object's own
    // answer allows none.
    virtual QWidget* OwnerForm() const = 0;
    virtual TOwnerRef Owner() const = 0;
    // The owner's own IOwnerObject, or none.
    virtual IOwnerObject* OwnerObject() const = 0;

protected:
    ~IOwnerObject() = default;
};

// Climbs the owner chain from Obj to a form; raises EOwnedObject rather than
// returning none.
QWidget* FindOwnerForm(const IOwnerObject& obj);

// The owner's IOwnerObject, if the owner implements one.
IOwnerObject* OwnerObjectOf(const TOwnerRef& owner);

class TOwnedObject : public TPersistent, public IOwnerObject {
public:
    explicit TOwnedObject(TOwnerRef owner);

    TOwnerRef GetOwner() const override { return FOwner; }

    TOwnerRef Instance() const override;
    QWidget* OwnerForm() const override;
    TOwnerRef Owner() const override { return FOwner; }
    IOwnerObject* OwnerObject() const override;

private:
    const TOwnerRef FOwner;
};

class TOwnedObjectCollection : public platform::TCollection, public IOwnerObject {
public:
    TOwnedObjectCollection(TOwnerRef owner, platform::TCollectionItemClass itemClass);

    TOwnerRef GetOwner() const override { return FOwner; }

    TOwnerRef Instance() const override;
    QWidget* OwnerForm() const override;
    TOwnerRef Owner() const override { return FOwner; }
    IOwnerObject* OwnerObject() const override;

private:
    const TOwnerRef FOwner;
};

// An item that only an owned-object collection accepts.
class TOwnedObjectCollectionItem : public platform::TCollectionItem, public IOwnerObject {
public:
    explicit TOwnedObjectCollectionItem(platform::TCollection& collection);

    TOwnerRef Instance() const override;
    QWidget* OwnerForm() const override;
    TOwnerRef Owner() const override { return GetOwner(); }
    IOwnerObject* OwnerObject() const override;
};

// What a container is bound to: a component, a published method, or nothing.
class TPropValue {
public:
    TPropValue() = default;
    TPropValue(QObject* component)
        : FComponent(component)
    {}
    TPropValue(const QMetaMethod& method)
        : FMethod(method)
    {}

    QObject* Component() const { return FComponent.data(); }
    const QMetaMethod& Method() const { return FMethod; }
    bool IsSet() const { return !FComponent.isNull() || FMethod.isValid(); }

private:
    // Watched, so a freed component reads as unbound instead of dangling.
    QPointer<QObject> FComponent;
    QMetaMethod FMethod;
};

// A reference to a component or a method of the owner form, held as text and
// bound on demand.
class TPropContainer : public TOwnedObject {
public:
    explicit TPropContainer(TOwnerRef owner);

    const QString& Name() const { return FName; }
    const TPropValue& Value() const { return FValue; }

    virtual void SetName(const QString& s);
    virtual void SetValue(const TPropValue& p);

    QObject* FindComponentByPath(QString path) const;
    QString ComponentPath(const QObject* comp) const;
    QMetaMethod FindMethod(const QString& s) const;
    QString MethodName(const QMetaMethod& p) const;
    // The bound method on the owner form, ready to call.
    platform::TMethod GetMethod() const;

protected:
    void AssignTo(TPersistent* dest) const override;

    void StoreName(const QString& s) { FName = s; }
    void StoreValue(const TPropValue& p) { FValue = p; }

private:
    QString FName;
    TPropValue FValue;
};

// The signature a method container's method is called with.
enum class TMethodType { ObjectMethod, NotifyEvent };

class TMethodContainer : public TPropContainer {
public:
    TMethodContainer(TOwnerRef owner, TMethodType methodType);

    TMethodType MethodType() const { return FMethodType; }

    void SetName(const QString& s) override;
    void SetValue(const TPropValue& p) override;

private:
    TMethodType FMethodType;
};

// A method called with one argument, the sender.
class TNotifyContainer : public TMethodContainer {
public:
    explicit TNotifyContainer(TOwnerRef owner);
};

// A method called without arguments.
class TExecuteContainer : public TMethodContainer {
public:
    explicit TExecuteContainer(TOwnerRef owner);
};

class TComponentContainer : public TPropContainer {
public:
    explicit TComponentContainer(TOwnerRef owner);

    QObject* Component() const { return Value().Component(); }
    // The class a component must be an instance of for SetValue to take it.
    void SetComponentClass(const QMetaObject* componentClass) { FComponentClass = componentClass; }
    const QMetaObject* ComponentClass() const { return FComponentClass; }

    void SetName(const QString& s) override;
    void SetValue(const TPropValue& p) override;

private:
    const QMetaObject* FComponentClass = &QObject::staticMetaObject;
};

}  // namespace courseware
