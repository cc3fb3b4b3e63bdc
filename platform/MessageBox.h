#pragma once

#include "platform/ServiceScope.h"

#include <QString>

namespace platform {

enum class TMessageKind { Information, Warning, Error };

// Shows a message to the user and waits until it is closed. The program shows
// a QMessageBox; tests put in a recorder.
class IMessageBoxService {
public:
    virtual void ShowMessage(const QString& text, TMessageKind kind) = 0;

    // The program's own: a QMessageBox over no window.
    static IMessageBoxService& Program();

protected:
    ~IMessageBoxService() = default;
};

// Puts another service in place for the lifetime of the scope.
using TMessageBoxScope = TServiceScope<IMessageBoxService>;

// The service in use: the message box unless a TMessageBoxScope replaced it.
inline IMessageBoxService& MessageBoxService()
{
    return TMessageBoxScope::Current();
}

// Convenience for the common case.
inline void ShowMessage(const QString& text, TMessageKind kind = TMessageKind::Error)
{
    MessageBoxService().ShowMessage(text, kind);
}

}  // namespace platform
