#pragma once

#include <QObject>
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
