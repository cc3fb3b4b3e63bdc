#include "platform/Components.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

constexpr char LoadingProperty[] = "paltsekhodLoading";
constexpr char FormProperty[] = "paltsekhodForm";

bool NameMatches(const QObject* component, QStringView name)
{
    return component->objectName().compare(name, Qt::CaseInsensitive) == 0;
}

}  // namespace

bool IsForm(const QObject* component)
{
    const auto* widget = qobject_cast<const QWidget*>(component);
    return widget != nullptr && (widget->isWindow() || widget->property(FormProperty).toBool());
}

void SetForm(QWidget* widget, bool form)
{
    if (widget != nullptr)
        widget->setProperty(FormProperty, form ? QVariant(true) : QVariant());
}

QObject* ComponentOwner(const QObject* component)
{
    if (component == nullptr || component == QCoreApplication::instance())
        return nullptr;
    if (IsForm(component))
        return QCoreApplication::instance();
    for (QObject* above = component->parent(); above != nullptr; above = above->parent())
        if (IsForm(above) || above == QCoreApplication::instance())
            return above;
    return component->parent();
}

QObject* FindComponent(const QObject* owner, QStringView name)
{
    if (owner == nullptr || name.isEmpty())
        return nullptr;
    if (owner == QCoreApplication::instance()) {
        // Windows need not be QObject children of the application.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (NameMatches(window, name))
                return window;
    }
    const QList<QObject*> below = owner->findChildren<QObject*>();
    for (QObject* component : below)
        if (NameMatches(component, name) && ComponentOwner(component) == owner)
            return component;
    return nullptr;
}

bool IsLoading(const QObject* component)
{
    return component != nullptr && component->property(LoadingProperty).toBool();
}

void SetLoading(QObject* component, bool loading)
{
    if (component != nullptr)
        component->setProperty(LoadingProperty, loading ? QVariant(true) : QVariant());
}

TLoadingScope::TLoadingScope(QObject* component)
    : FComponent(component)
    , FWasLoading(IsLoading(component))
{
    SetLoading(FComponent, true);
}

TLoadingScope::~TLoadingScope()
{
    SetLoading(FComponent, FWasLoading);
}

}  // namespace platform
