// The program's application object, made as the program makes it.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <stdexcept>

#include "desktop/Application.h"

namespace desktop {
namespace {

// Set in main before the tests run; the object itself lives on main's stack.
TApplication* App = nullptr;

TEST(ApplicationTest, AnExceptionFromAHandlerIsReportedAndEndsEveryLoopWithAFailureCode)
{
    QStringList reports;
    App->SetFailureReport([&reports](const QString& message) { reports.push_back(message); });
    bool laterEventRan = false;
    // Due after the exception, so it would run only if a loop went on despite the failure.
    QTimer::singleShot(50, [&laterEventRan] { laterEventRan = true; });

    // The handler throws inside an inner loop, as a modal message box runs
    // one, inside the outer one.
    int innerCode = 0;
    QTimer::singleShot(0, [&innerCode] {
        QTimer::singleShot(0, [] { throw std::out_of_range("no image 5 in the list"); });
        QEventLoop inner;
        innerCode = inner.exec();
    });
    QEventLoop outer;
    // A time limit: if the exception failed to end the loop, the test would fail with -1 after ten
    // seconds instead of hanging.
    QTimer::singleShot(10000, &outer, [&outer] { outer.exit(-1); });
    const int outerCode = outer.exec();

    EXPECT_EQ(reports, QStringList{QStringLiteral("no image 5 in the list")});
    EXPECT_EQ(App->FailureCode(), TApplication::FailureExitCode);
    EXPECT_EQ(outerCode, TApplication::FailureExitCode);
    EXPECT_EQ(innerCode, TApplication::FailureExitCode);
    EXPECT_FALSE(laterEventRan);
}

}  // namespace
}  // namespace desktop

int main(int argc, char** argv)
{
    // A platform chosen in the environment is kept; otherwise no display is needed. Both variables
    // must be set before the application object is made, since Qt reads the platform then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A private runtime directory, removed when main returns.
    QTemporaryDir runtimeDir;
    if (runtimeDir.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    ::testing::InitGoogleTest(&argc, argv);
    desktop::TApplication app(argc, argv);
    desktop::App = &app;
    return RUN_ALL_TESTS();
}
