#include "desktop/Application.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QSettings>

#include <cstdio>
#include <exception>

namespace desktop {

void UseDevicePixels()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    for (const char* scale : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                              "QT_USE_PHYSICAL_DPI", "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        qunsetenv(scale);
}

void KeepToolkitSettingsOutOfHome()
{
    // The toolkit's own dialogs keep their state (the file dialog its history
    // and last folder) in the user's settings folder. The programs keep
    // nothing, so those settings are pointed into a folder that can never be
    // made, inside the program's own file: the toolkit finds it unwritable
    // and keeps them in memory for the run, and nothing is written anywhere.
    const QString nowhere = QCoreApplication::applicationFilePath() + QStringLiteral("/settings");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, nowhere);
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
    , FReport([](const QString& message) {
        QMessageBox::critical(
            nullptr, QStringLiteral("Пальцеход"),
            QStringLiteral("Внутренняя ошибка программы:\n%1\n\nПрограмма будет закрыта.").arg(message),
            QMessageBox::Ok);
    })
{
    KeepToolkitSettingsOutOfHome();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        Fail(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        Fail(QStringLiteral("unknown exception"));
    }
    // The handler's own answer is lost with the exception, so the event counts as not handled.
    return false;
}

void TApplication::Fail(const QString& message)
{
    std::fprintf(stderr, "paltsekhod: internal error: %s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    // Set ahead of the report: the message box runs its own event loop, in which another exception
    // can enter Fail again.
    FFailureCode = FailureExitCode;
    // Every event loop ends, the message box's own included; a fault while the
    // box is up is written to stderr only.
    if (!FReporting && FReport) {
        FReporting = true;
        FReport(message);
        FReporting = false;
    }
    QCoreApplication::exit(FFailureCode);
}

}  // namespace desktop
