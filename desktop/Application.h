#pragma once
// The program's application object and the settings it needs before it exists.

#include <QApplication>

#include <functional>

namespace desktop {

// Every window of the program is laid out in device pixels and its fonts at
// 96 dpi, whatever scale the desktop asks for: the pictures are pixel-exact
// and the screen check counts real pixels. Call before the application object
// is made; it overrides the toolkit's scaling variables for this process only.
void UseDevicePixels();

// Points the toolkit's own settings (what its file dialog remembers) away from
// the user's home folder, to where nothing is ever written. The application
// object calls it; the program's file is known only once that exists.
void KeepToolkitSettingsOutOfHome();

// An exception that escapes an event handler is reported (stderr and a
// message box) and ends the program with a failure code instead of unwinding
// through the toolkit's event loop, which cannot carry it.
class TApplication : public QApplication {
    Q_OBJECT
public:
    // The exit code of a program that failed that way.
    static constexpr int FailureExitCode = 70;

    using TFailureReport = std::function<void(const QString& message)>;

    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // 0 until an exception has escaped a handler, then FailureExitCode.
    int FailureCode() const { return FFailureCode; }
    // Replaces the message box (tests); stderr is always written.
    void SetFailureReport(TFailureReport report) { FReport = std::move(report); }

private:
    void Fail(const QString& message);

    TFailureReport FReport;
    int FFailureCode = 0;
    bool FReporting = false;
};

}  // namespace desktop
