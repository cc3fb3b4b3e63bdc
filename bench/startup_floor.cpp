// The toolkit's floor for bench/startup: an application and a main window of
// the program's client size with one menu holding one action, shown, and
// nothing else. It is measured beside the program and never tuned.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("startup_floor"));
    window.menuBar()->addMenu(QStringLiteral("Menu"))->addAction(QStringLiteral("Action"));
    window.setFixedSize(792, 554);
    window.show();
    return QApplication::exec();
}
