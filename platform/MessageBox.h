#pragma once

#include <QString>

namespace platform {

enum class TMessageKind { Information, Warning, Error };

// Shows a message to the user and waits until it is closed. The program shows
// a QMessageBox; tests put in a recorder.
class IMessageBoxService {
public:
    virtual void ShowMessage(const QString& text, TMessageKind kind) = 0;

protected:
    ~IMessageBoxService() = default;
};

// The service in use: the message box unless a TMessageBoxScope replaced it.
IMessageBoxService& MessageBoxService();

// Convenience for the common case.
inline void ShowMessage(const QString& text, TMessageKind kind = TMessageKind::Error)
{
    MessageBoxService().ShowMessage(text, kind);
}

class TMessageBoxScope {
public:
    explicit TMessageBoxScope(IMessageBoxService& service);
    ~TMessageBoxScope();
    TMessageBoxScope(const TMessageBoxScope&) = delete;
    TMessageBoxScope& operator=(const TMessageBoxScope&) = delete;

private:
    IMessageBoxService* FPrevious;
};

} // namespace platform
