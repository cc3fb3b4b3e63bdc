#include "platform/PublishedMethods.h"

#include "platform/Exception.h"
#include "platform/Persistent.h"

namespace platform {

namespace {

bool IsPublished(const QMetaMethod& method)
{
    return method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Public;
}

// Qt keeps the prefix Q for its own classes, and this project names its
// classes T...: the first class up the chain whose name starts with Q, with or
// without the namespace Qt may be built in, is Qt's, and so is every class
// above it, since Qt's classes never derive from the project's.
bool IsQtClass(const QMetaObject* meta)
{
    QByteArrayView name(meta->className());
#ifdef QT_NAMESPACE
    const QByteArrayView qtNamespace(QT_STRINGIFY(QT_NAMESPACE) "::");
    if (name.startsWith(qtNamespace))
        name = name.sliced(qtNamespace.size());
#endif
    return meta == &QObject::staticMetaObject || name.startsWith('Q');
}

// The index of the first method that a class of the form's own declares: all
// methods below it belong to Qt's classes (QObject's deleteLater, QWidget's
// close, QDialog's done and exec, ...), which a course must never reach.
int FirstOwnMethod(const QMetaObject* meta)
{
    while (meta != nullptr && !IsQtClass(meta))
        meta = meta->superClass();
    return meta != nullptr ? meta->methodCount() : 0;
}

[[noreturn]] void RaiseCallError(const QMetaMethod& method)
{
    throw EMethodCallError(
        Format("Method %s cannot be called with these arguments.", QString::fromLatin1(method.methodSignature())));
}

}  // namespace

QMetaMethod FindPublishedMethod(const QObject* form, QStringView name)
{
    if (form == nullptr || name.isEmpty())
        return {};
    const QMetaObject* meta = form->metaObject();
    const int first = FirstOwnMethod(meta);
    for (int i = meta->methodCount() - 1; i >= first; --i) {
        const QMetaMethod method = meta->method(i);
        if (IsPublished(method) && QString::fromLatin1(method.name()).compare(name, Qt::CaseInsensitive) == 0)
            return method;
    }
    return {};
}

QString PublishedMethodName(const QObject* form, const QMetaMethod& method)
{
    if (form == nullptr || !method.isValid() || !IsPublished(method))
        return {};
    const QMetaObject* meta = form->metaObject();
    const int first = FirstOwnMethod(meta);
    for (int i = meta->methodCount() - 1; i >= first; --i)
        if (meta->method(i) == method)
            return QString::fromLatin1(method.name());
    return {};
}

void TMethod::Call() const
{
    if (!IsSet())
        return;
    if (FCode.parameterCount() != 0 || !FCode.invoke(FData.data(), Qt::DirectConnection))
        RaiseCallError(FCode);
}

bool TakesSender(const QMetaMethod& method)
{
    // A form that declares its slot with TPersistent only forward-declared
    // leaves moc to find the argument's type by its name, which finds it only
    // once the type is registered.
    static const int senderType = qRegisterMetaType<TPersistent*>();
    return method.parameterCount() == 1 && method.parameterMetaType(0).id() == senderType;
}

void TMethod::Call(TPersistent* sender) const
{
    if (!IsSet())
        return;
    // A direct call hands the argument over untyped, so the signature is
    // checked here rather than trusted.
    if (!TakesSender(FCode))
        RaiseCallError(FCode);
    const QByteArray typeName = FCode.parameterTypeName(0);
    if (!FCode.invoke(FData.data(), Qt::DirectConnection, QGenericArgument(typeName.constData(), &sender)))
        RaiseCallError(FCode);
}

}  // namespace platform
