// Shows the message dialog with one 120-character line, as the main window
// shows a verdict: over an owner window that is up and active. The dialog is
// shown twice, titled "Сообщение 1" and "Сообщение 2"; each showing ends when
// it is closed. With --alone the dialog has no owner window.

#include <QApplication>
#include <QTimer>

#include "ui/MessageDialog.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool alone = QApplication::arguments().contains(QStringLiteral("--alone"));

    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Владелец"));
    owner.setFixedSize(640, 480);
    ui::TForm8 dialog(alone ? nullptr : &owner);

    auto showTwice = [&] {
        for (int time = 0; time < 2; ++time)
            dialog.InitializeAndShow(QString(120, QChar(u'Ж')), QStringLiteral("Сообщение %1").arg(time + 1), 64);
        QApplication::quit();
    };
    if (alone) {
        QTimer::singleShot(0, &app, showTwice);
    } else {
        // The first message comes once the owner is up, framed and active.
        owner.show();
        owner.activateWindow();
        auto* wait = new QTimer(&app);
        QObject::connect(wait, &QTimer::timeout, &app, [&, wait] {
            if (!owner.isActiveWindow())
                return;
            wait->stop();
            showTwice();
        });
        wait->start(20);
    }
    return QApplication::exec();
}
