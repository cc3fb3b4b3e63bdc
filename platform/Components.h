#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>

class QWidget;

namespace platform {

// Components are QObjects named by their objectName. A form is a window
// widget; it owns every component below it that is not inside another window.
// The application object owns the forms.

bool IsForm(const QObject* component);
// Makes Widget a form although it is shown inside another window (a form
// embedded in a host's window), or makes it an ordinary control again.
void SetForm(QWidget* widget, bool form);

// The component that owns Component: the application for a form, otherwise the
// nearest window above it, otherwise its parent.
QObject* ComponentOwner(const QObject* component);

// The component owned by Owner whose name is Name, matched without regard to
// case; none for an empty name or when Owner owns no such component.
QObject* FindComponent(const QObject* owner, QStringView name);

// The components one owner holds, by name, for the span of a whole form
// read or checked at once: a hash of each case-folded name, so that finding one
// costs the same whether the owner holds ten components or a hundred
// thousand, where a scan of the owner would make reading a form quadratic.
// While an index of an owner exists, FindComponent on that owner asks it; it
// is made with one scan of what the owner holds then, and whatever is made
// under the owner meanwhile is given to Add once it has its name. A hit is
// checked again against the component as it is now (alive, its name, its
// owner), so the index answers as the scan would. An index made while
// another one of the same owner stands shares that one: it scans nothing,
// and what it is given goes to the other, so that a form read and then
// checked is indexed once.
class TComponentIndex {
public:
    explicit TComponentIndex(QObject* owner);
    ~TComponentIndex();
    TComponentIndex(const TComponentIndex&) = delete;
    TComponentIndex& operator=(const TComponentIndex&) = delete;

    // Takes Component and every named component it already holds.
    void Add(QObject* component);
    QObject* Find(QStringView name) const;

private:
    void Insert(QObject* component);

    QObject* FOwner;
    // The index of the same owner this one shares, or none.
    TComponentIndex* FOuter;
    QHash<std::size_t, QList<QPointer<QObject>>> FByName;
};

// A form (or any component) is loading while its stored state is being read;
// references to its components are not bound meanwhile.
bool IsLoading(const QObject* component);
void SetLoading(QObject* component, bool loading);

// Marks a component as loading for the lifetime of the scope.
class TLoadingScope {
public:
    explicit TLoadingScope(QObject* component);
    ~TLoadingScope();
    TLoadingScope(const TLoadingScope&) = delete;
    TLoadingScope& operator=(const TLoadingScope&) = delete;

private:
    QObject* FComponent;
    bool FWasLoading;
};

}  // namespace platform
