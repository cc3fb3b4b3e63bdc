#include "platform/Components.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

constexpr char FormProperty[] = "paltsekhodForm";

bool NameMatches(const QObject* component, QStringView name)
{
    return component->objectName().compare(name, Qt::CaseInsensitive) == 0;
}

// The hash key of a name: each character folded as NameMatches folds it,
// by code point. Two names that NameMatches takes for one get one key; names
// that only share a key are told apart by NameMatches itself. No folded copy
// of the name is made, where a hundred thousand names are indexed at a time.
std::size_t FoldedKey(QStringView name)
{
    std::size_t key = 14695981039346656037u;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && QChar::isLowSurrogate(name[i + 1].unicode()))
            c = QChar::surrogateToUcs4(static_cast<char16_t>(c), name[++i].unicode());
        c = c < 0x80 ? (c >= U'A' && c <= U'Z' ? c + 32 : c) : QChar::toCaseFolded(c);
        key = (key ^ c) * 1099511628211u;
    }
    return key;
}

// The indexes that stand, by their owner. Components live on the GUI thread,
// and so do these.
QHash<const QObject*, TComponentIndex*>& Indexes()
{
    static QHash<const QObject*, TComponentIndex*> indexes;
    return indexes;
}

// The components that are loading. Kept beside them rather than as a
// dynamic property of each, which cost an allocation and two events a
// component, where a form may hold a hundred thousand; the guarded pointer
// tells a component gone while it loaded from one made later at its address.
QHash<const QObject*, QPointer<QObject>>& Loading()
{
    static QHash<const QObject*, QPointer<QObject>> loading;
    return loading;
}

}  // namespace

bool IsForm(const QObject* component)
{
    const auto* widget = qobject_cast<const QWidget*>(component);
    return widget != nullptr && (widget->isWindow() || widget->property(FormProperty).toBool());
}

void SetForm(QWidget* widget, bool form)
{
    // Setting an invalid QVariant removes the dynamic property, so an unmarked widget carries no
    // trace of it.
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
    if (const TComponentIndex* index = Indexes().value(owner))
        return index->Find(name);
    const QList<QObject*> below = owner->findChildren<QObject*>();
    for (QObject* component : below)
        if (NameMatches(component, name) && ComponentOwner(component) == owner)
            return component;
    return nullptr;
}

TComponentIndex::TComponentIndex(QObject* owner)
    : FOwner(owner)
    , FOuter(Indexes().value(owner))
{
    if (FOuter != nullptr)
        return;
    for (QObject* component : owner->findChildren<QObject*>())
        Insert(component);
    Indexes().insert(FOwner, this);
}

TComponentIndex::~TComponentIndex()
{
    if (FOuter == nullptr)
        Indexes().remove(FOwner);
}

void TComponentIndex::Add(QObject* component)
{
    if (component == nullptr)
        return;
    if (FOuter != nullptr) {
        FOuter->Add(component);
        return;
    }
    Insert(component);
    for (QObject* below : component->findChildren<QObject*>())
        Insert(below);
}

void TComponentIndex::Insert(QObject* component)
{
    if (!component->objectName().isEmpty())
        FByName[FoldedKey(component->objectName())].append(component);
}

QObject* TComponentIndex::Find(QStringView name) const
{
    if (FOuter != nullptr)
        return FOuter->Find(name);
    if (name.isEmpty())
        return nullptr;
    const auto found = FByName.constFind(FoldedKey(name));
    if (found == FByName.cend())
        return nullptr;
    for (const QPointer<QObject>& component : *found)
        if (component && NameMatches(component, name) && ComponentOwner(component) == FOwner)
            return component;
    return nullptr;
}

bool IsLoading(const QObject* component)
{
    if (component == nullptr)
        return false;
    const auto found = Loading().constFind(component);
    return found != Loading().cend() && found->data() == component;
}

void SetLoading(QObject* component, bool loading)
{
    if (component == nullptr)
        return;
    if (loading)
        Loading().insert(component, component);
    else
        Loading().remove(component);
}

TLoadingScope::TLoadingScope(QObject* component)
    : FComponent(component)
    , FWasLoading(IsLoading(component))
{
    SetLoading(FComponent, true);
}

TLoadingScope::~TLoadingScope()
{
    // Restoring the earlier mark lets scopes nest: an inner one leaves the component loading. The
    // component must outlive the scope.
    SetLoading(FComponent, FWasLoading);
}

}  // namespace platform
