/*
 * Shows messages in Qt's modal boxes: the kind picks the icon, and the application's display name
 * becomes the title.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {

class TWidgetMessageBox final : public IMessageBoxService {
public:
    void ShowMessage(const QString& text, TMessageKind kind) override
    {
        const QString title = QApplication::applicationDisplayName();
        switch (kind) {
        case TMessageKind::Information: QMessageBox::information(nullptr, title, text); break;
        case TMessageKind::Warning: QMessageBox::warning(nullptr, title, text); break;
        case TMessageKind::Error: QMessageBox::critical(nullptr, title, text); break;
        }
    }
};

}  // namespace

IMessageBoxService& IMessageBoxService::Program()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static TWidgetMessageBox program;
    return program;
}

}  // namespace platform
