// The toolkit's floor for bench/startup: an application and a main window of
// the program's client size with one menu holding one action, shown, and
// nothing else. It is measured beside the program and never tuned.
//
// With --tick it also runs a precise 10 ms timer that does nothing, as the
// trainer's generator runs one: the floor of an idle program woken as
// often as the trainer is.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("startup_floor"));
    window.menuBar()->addMenu(QStringLiteral("Menu"))->addAction(QStringLiteral("Action"));
    window.setFixedSize(792, 554);
    QTimer tick;
    if (argc > 1 && std::strcmp(argv[1], "--tick") == 0) {
        QObject::connect(&tick, &QTimer::timeout, [] {});
        tick.setTimerType(Qt::PreciseTimer);
        tick.start(10);
    }
    window.show();
    return QApplication::exec();
}
