#pragma once

#include "platform/Exception.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <typeinfo>

class QWidget;

namespace platform {

class TPersistent;

// Who owns a persistent object: another persistent object, a component (any
// QObject, a form among them) or nobody. A component owner is watched, so a
// freed component reads as no owner rather than as a dangling pointer.
class TOwnerRef {
public:
    TOwnerRef() = default;
    TOwnerRef(std::nullptr_t) {}
    TOwnerRef(TPersistent* persistent)
        : FPersistent(persistent)
    {}
    TOwnerRef(QObject* component)
        : FComponent(component)
    {}

    TPersistent* Persistent() const { return FPersistent; }
    QObject* Component() const { return FComponent.data(); }
    bool IsNull() const { return FPersistent == nullptr && FComponent.isNull(); }
    explicit operator bool() const { return !IsNull(); }

    // The owner when it is a form (a window widget), or none.
    QWidget* Form() const;
    QString ClassName() const;

    // The owner seen as T, whichever kind it is; none when it is no T.
    template <typename T>
    T* As() const
    {
        if (FPersistent != nullptr)
            return dynamic_cast<T*>(FPersistent);
        return dynamic_cast<T*>(FComponent.data());
    }

    friend bool operator==(const TOwnerRef& a, const TOwnerRef& b)
    {
        return a.FPersistent == b.FPersistent && a.FComponent == b.FComponent;
    }

private:
    TPersistent* FPersistent = nullptr;
    QPointer<QObject> FComponent;
};

// An object that can copy itself to and from others. Assign on the destination
// asks the source's AssignTo when it does not know the source's class; any pair
// neither side knows fails with EAssignError.
class TPersistent {
public:
    TPersistent() = default;
    TPersistent(const TPersistent&) = delete;
    TPersistent& operator=(const TPersistent&) = delete;
    virtual ~TPersistent() = default;

    virtual void Assign(const TPersistent* source);
    virtual QString ClassName() const;
    virtual QString GetNamePath() const;
    virtual TOwnerRef GetOwner() const;

    // The name of the property through which this object exposes Child, or the
    // empty string; lets a child build a name path through its owner.
    virtual QString PropertyNameOf(const TPersistent* child) const;

protected:
    virtual void AssignTo(TPersistent* dest) const;

    // Raises "Cannot assign a %s to a %s" for Source copied into this object.
    [[noreturn]] void AssignError(const TPersistent* source) const;
};

QString ClassNameOf(const QObject* component);
QString ClassNameOf(const TPersistent* object);

[[noreturn]] void RaiseCastError(const QString& from, const char* to);

// A checked conversion: none stays none, an object of another class raises
// ECastError.
template <typename T>
T* CheckedCast(TPersistent* object)
{
    if (object == nullptr)
        return nullptr;
    if (auto* result = dynamic_cast<T*>(object))
        return result;
    RaiseCastError(object->ClassName(), typeid(T).name());
}

template <typename T>
T* CheckedCast(QObject* component)
{
    if (component == nullptr)
        return nullptr;
    if (auto* result = dynamic_cast<T*>(component))
        return result;
    RaiseCastError(ClassNameOf(component), typeid(T).name());
}

template <typename T>
T* CheckedCast(const TOwnerRef& owner)
{
    if (owner.Persistent() != nullptr)
        return CheckedCast<T>(owner.Persistent());
    return CheckedCast<T>(owner.Component());
}

}  // namespace platform
