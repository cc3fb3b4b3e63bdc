/*
 * Supplies the default copying and naming of persistent objects. Assign dispatches twice: the
 * destination passes itself to the source's AssignTo, and the base AssignTo turns back to the
 * destination to raise the error, so overriding either half is enough for a copy to work. Class
 * names come from run-time type information or Qt's meta-object, and both pass through one helper
 * that strips the namespaces.
 */
#include "platform/Persistent.h"

#include "platform/Components.h"

#include <QWidget>

#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace platform {

namespace {

// The class name without namespaces, as messages show it.
QString ReadableTypeName(const char* mangled)
{
    QString name = QString::fromLatin1(mangled);
#if defined(__GNUG__)
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter; if it fails, the
    // name stays as given.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    if (status == 0 && demangled)
        name = QString::fromLatin1(demangled.get());
#endif
    // "platform::TPersistent" becomes "TPersistent"; a name without "::" is returned whole.
    const qsizetype lastScope = name.lastIndexOf(QLatin1String("::"));
    return lastScope < 0 ? name : name.mid(lastScope + 2);
}

}  // namespace

QWidget* TOwnerRef::Form() const
{
    QObject* component = FComponent.data();
    return IsForm(component) ? static_cast<QWidget*>(component) : nullptr;
}

QString TOwnerRef::ClassName() const
{
    if (FPersistent != nullptr)
        return FPersistent->ClassName();
    return ClassNameOf(FComponent.data());
}

void TPersistent::Assign(const TPersistent* source)
{
    // AssignError does not return, so a null source is never dereferenced below.
    if (source == nullptr)
        AssignError(nullptr);
    source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) const
{
    // Raised on the destination with this object as the source, which keeps the two names in the
    // message in the right order.
    dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent* source) const
{
    const QString sourceName = source != nullptr ? source->ClassName() : QStringLiteral("nil");
    throw EAssignError(Format("Cannot assign a %s to a %s", sourceName, ClassName()));
}

QString TPersistent::ClassName() const
{
    return ReadableTypeName(typeid(*this).name());
}

QString TPersistent::GetNamePath() const
{
    return ClassName();
}

TOwnerRef TPersistent::GetOwner() const
{
    return {};
}

QString TPersistent::PropertyNameOf(const TPersistent*) const
{
    return {};
}

QString ClassNameOf(const QObject* component)
{
    if (component == nullptr)
        return QStringLiteral("nil");
    return ReadableTypeName(component->metaObject()->className());
}

QString ClassNameOf(const TPersistent* object)
{
    return object != nullptr ? object->ClassName() : QStringLiteral("nil");
}

void RaiseCastError(const QString& from, const char* to)
{
    throw ECastError(Format("Cannot cast a %s to a %s", from, ReadableTypeName(to)));
}

}  // namespace platform
