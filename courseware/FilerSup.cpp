/*
 * Lets objects nested inside a form find that form through their owners, and binds references kept
 * as text to the form's components and methods. An owned object looks for a form at its owner and
 * otherwise passes the question one level up; a collection item asks its collection. The method
 * and component containers build on this: setting a name looks it up from the owner form, and
 * setting a value turns it into a name first. A component name set while the form is loading stays
 * unbound until it is set again.
 */
#include "courseware/FilerSup.h"

#include "platform/Components.h"

#include <QWidget>

namespace courseware {

using platform::Format;

QWidget* FindOwnerForm(const IOwnerObject& obj)
{
    // Having no owner at all and having owners that lead to no form raise different messages, so
    // the text tells which end of the chain is broken.
    if (obj.Owner().IsNull() && obj.OwnerObject() == nullptr)
        throw EOwnedObject(Format("Class %s: Object does not have an owner.", obj.Instance().ClassName()));
    QWidget* result = obj.Owner().Form();
    if (result == nullptr) {
        // An owned owner climbs one level further by this same routine.
        if (IOwnerObject* ownerObject = obj.OwnerObject())
            result = ownerObject->OwnerForm();
    }
    if (result == nullptr)
        throw EOwnedObject(Format("Class %s: Owner did not return any form.", obj.Instance().ClassName()));
    return result;
}

IOwnerObject* OwnerObjectOf(const TOwnerRef& owner)
{
    // The result is borrowed, and null when the owner does not implement the interface;
    // FindOwnerForm takes that null as the end of the climb.
    return owner.As<IOwnerObject>();
}

// TOwnedObject

TOwnedObject::TOwnedObject(TOwnerRef owner)
    : FOwner(std::move(owner))
{}

TOwnerRef TOwnedObject::Instance() const
{
    return const_cast<TOwnedObject*>(this);
}

QWidget* TOwnedObject::OwnerForm() const
{
    return FindOwnerForm(*this);
}

IOwnerObject* TOwnedObject::OwnerObject() const
{
    return OwnerObjectOf(FOwner);
}

// TOwnedObjectCollection

TOwnedObjectCollection::TOwnedObjectCollection(TOwnerRef owner, platform::TCollectionItemClass itemClass)
    : TCollection(std::move(itemClass))
    , FOwner(std::move(owner))
{}

TOwnerRef TOwnedObjectCollection::Instance() const
{
    return const_cast<TOwnedObjectCollection*>(this);
}

QWidget* TOwnedObjectCollection::OwnerForm() const
{
    return FindOwnerForm(*this);
}

IOwnerObject* TOwnedObjectCollection::OwnerObject() const
{
    return OwnerObjectOf(FOwner);
}

// TOwnedObjectCollectionItem

TOwnedObjectCollectionItem::TOwnedObjectCollectionItem(platform::TCollection& collection)
    : TCollectionItem(collection)
{
    // The collection adds an item only once it is built, so failing here keeps
    // the item out of it.
    if (dynamic_cast<TOwnedObjectCollection*>(&collection) == nullptr)
        throw EOwnedObject(Format("%s is not TOwnedObjectCollection", collection.ClassName()));
}

TOwnerRef TOwnedObjectCollectionItem::Instance() const
{
    return const_cast<TOwnedObjectCollectionItem*>(this);
}

QWidget* TOwnedObjectCollectionItem::OwnerForm() const
{
    auto* collection = dynamic_cast<TOwnedObjectCollection*>(Collection());
    // The constructor refuses other kinds of collection, so this is the case of an item that is in
    // no collection.
    if (collection == nullptr)
        throw EOwnedObject(Format("Class %s: Object does not have an owner.", ClassName()));
    QWidget* form = collection->OwnerForm();
    if (form == nullptr)
        throw EOwnedObject(Format("Class %s: Owner did not return any form.", ClassName()));
    return form;
}

IOwnerObject* TOwnedObjectCollectionItem::OwnerObject() const
{
    return dynamic_cast<TOwnedObjectCollection*>(Collection());
}

// TPropContainer

TPropContainer::TPropContainer(TOwnerRef owner)
    : TOwnedObject(std::move(owner))
{}

void TPropContainer::SetName(const QString& s)
{
    FName = s;
}

void TPropContainer::SetValue(const TPropValue& p)
{
    FValue = p;
}

// Resolves "Edit1" on the owner form. For "Form2.Edit1" the text splits at the first dot into
// "Form2" and "Edit1", and the prefix is tried as a component of the owner form before it is tried
// as another form.
QObject* TPropContainer::FindComponentByPath(QString path) const
{
    QString prefix;
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        prefix = path.left(dot);
        path = path.mid(dot + 1);
    }
    QWidget* form = OwnerForm();
    // Null here means not bound yet rather than a wrong name, since a loading form may still lack
    // some of its components.
    if (form == nullptr || platform::IsLoading(form))
        return nullptr;
    if (prefix.isEmpty())
        return platform::FindComponent(form, path);
    if (QObject* owned = platform::FindComponent(form, prefix))
        return platform::FindComponent(owned, path);
    // A form name first: a component of another form of the application.
    QObject* formOwner = platform::ComponentOwner(form);
    if (formOwner == nullptr)
        return nullptr;
    return platform::FindComponent(platform::FindComponent(formOwner, prefix), path);
}

// The reverse of FindComponentByPath: a component of the owner form gets its bare name, one owned
// elsewhere gets its owner's name in front. A component without an owner has no path and gives an
// empty string.
QString TPropContainer::ComponentPath(const QObject* comp) const
{
    const QObject* owner = platform::ComponentOwner(comp);
    if (owner == nullptr)
        return {};
    if (owner == OwnerForm())
        return comp->objectName();
    return owner->objectName() + QLatin1Char('.') + comp->objectName();
}

QMetaMethod TPropContainer::FindMethod(const QString& s) const
{
    return platform::FindPublishedMethod(OwnerForm(), s);
}

QString TPropContainer::MethodName(const QMetaMethod& p) const
{
    return platform::PublishedMethodName(OwnerForm(), p);
}

platform::TMethod TPropContainer::GetMethod() const
{
    // The method is the one bound earlier, while the form is looked up at each call, so this
    // raises EOwnedObject when the owner chain leads to no form.
    return platform::TMethod(FValue.Method(), OwnerForm());
}

void TPropContainer::AssignTo(TPersistent* dest) const
{
    // The destination binds the name again in its own context.
    if (auto* container = dynamic_cast<TPropContainer*>(dest)) {
        // SetName is virtual, so a method or component container looks the name up from its own
        // form and may end up unbound although the source was bound.
        container->SetName(FName);
        return;
    }
    TOwnedObject::AssignTo(dest);
}

// TMethodContainer

TMethodContainer::TMethodContainer(TOwnerRef owner, TMethodType methodType)
    : TPropContainer(std::move(owner))
    , FMethodType(methodType)
{}

void TMethodContainer::SetName(const QString& s)
{
    // Looked up first: when the owner form cannot be found the old name stays.
    StoreValue(FindMethod(s));
    StoreName(s);
}

void TMethodContainer::SetValue(const TPropValue& p)
{
    // Going through the name keeps name and value in step, as the method stored is the one found
    // again under that name.
    SetName(MethodName(p.Method()));
}

TNotifyContainer::TNotifyContainer(TOwnerRef owner)
    : TMethodContainer(std::move(owner), TMethodType::NotifyEvent)
{}

TExecuteContainer::TExecuteContainer(TOwnerRef owner)
    : TMethodContainer(std::move(owner), TMethodType::ObjectMethod)
{}

// TComponentContainer

TComponentContainer::TComponentContainer(TOwnerRef owner)
    : TPropContainer(std::move(owner))
{}

void TComponentContainer::SetName(const QString& s)
{
    // Stored before the lookup, so a name that finds nothing yet is kept and can be bound later by
    // setting it again.
    StoreName(s);
    StoreValue(FindComponentByPath(s));
}

// The class is checked here, not in SetName. Null or a component of another class clears the
// reference by setting an empty name.
void TComponentContainer::SetValue(const TPropValue& p)
{
    QObject* component = p.Component();
    if (component != nullptr && component->metaObject()->inherits(FComponentClass))
        SetName(ComponentPath(component));
    else
        SetName(QString());
}

}  // namespace courseware
