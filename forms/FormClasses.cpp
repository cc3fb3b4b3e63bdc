/*
 * Keeps two lists in order of registration, one of classes and one of stored properties, and
 * answers lookups by scanning them from the front, so the earliest matching entry wins. Names are
 * compared without regard to case, and inheritance is followed through Qt's meta-objects. Lookups
 * hand out pointers into the lists, so registration has to be finished before such a pointer is
 * held.
 */
#include "forms/FormClasses.h"

#include "platform/Persistent.h"

#include <utility>

namespace platform {

namespace {

bool SameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

void TFormClassRegistry::RegisterClass(QByteArray className, const QMetaObject& metaObject, TFactory factory)
{
    FClasses.push_back({std::move(className), &metaObject, std::move(factory)});
}

void TFormClassRegistry::RegisterProperty(const QMetaObject& metaObject, QByteArray name, TPropertySetter setter)
{
    FProperties.push_back({&metaObject, std::move(name), std::move(setter)});
}

const TFormClassRegistry::TClass* TFormClassRegistry::Find(QByteArrayView className) const
{
    for (const TClass& entry : FClasses)
        if (SameName(entry.Name, className))
            return &entry;
    return nullptr;
}

const TFormClassRegistry::TFactory* TFormClassRegistry::FindFactory(QByteArrayView className) const
{
    const TClass* entry = Find(className);
    // An entry registered without a factory gives the same answer as an unknown class.
    return entry != nullptr && entry->Factory ? &entry->Factory : nullptr;
}

bool TFormClassRegistry::Accepts(QByteArrayView className, const QObject* component) const
{
    if (SameName(ClassNameOf(component).toUtf8(), className))
        return true;
    const TClass* entry = Find(className);
    return entry != nullptr && component->metaObject()->inherits(entry->MetaObject);
}

QString TFormClassRegistry::StoredName(const QObject* component) const
{
    if (component == nullptr)
        return ClassNameOf(component);
    // The walk goes from the component's own class upwards, so a nearer class wins over a base
    // registered earlier.
    for (const QMetaObject* meta = component->metaObject(); meta != nullptr; meta = meta->superClass())
        for (const TClass& entry : FClasses)
            if (entry.MetaObject == meta)
                return QString::fromLatin1(entry.Name);
    return ClassNameOf(component);
}

// A setter for a derived class must be registered before one of the same name for its base, or the
// base's is found first.
const TFormClassRegistry::TPropertySetter* TFormClassRegistry::FindProperty(const QObject* component,
                                                                            QByteArrayView name) const
{
    for (const TProperty& entry : FProperties)
        if (SameName(entry.Name, name) && component->metaObject()->inherits(entry.MetaObject))
            return &entry.Setter;
    return nullptr;
}

}  // namespace platform
