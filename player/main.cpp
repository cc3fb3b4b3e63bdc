// Start-up of the course player: the command line, the application, the
// window, the course named on the command line, and the message loop.
#include "desktop/Application.h"
#include "desktop/DisplayCheck.h"
#include "desktop/Pictures.h"
#include "forms/FormStream.h"
#include "paltsekhod/Version.h"
#include "platform/MainStack.h"
#include "player/PlayerCommandLine.h"
#include "player/PlayerWindow.h"
#include "player/Report.h"
#include "player/ToolkitTranslation.h"

#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

#include <cstddef>
#include <cstdio>

namespace {

// The toolkit paints the controls of a stage by recursing once per control
// that overlaps what is painted, some 300 bytes a level here: a stage of as
// many controls as a course may make (forms' bound) needs about 40 MB.
// Twice what one level takes leaves room for a toolkit built otherwise.
constexpr std::size_t StageStack = static_cast<std::size_t>(platform::MaxComponents) * 512;

}  // namespace

int main(int argc, char** argv)
{
    platform::ReserveMainStack(StageStack);
    // "--help" and "--version" need no display.
    if (const std::optional<int> code =
            desktop::AnswerCommandLine(argc, argv, player::PlayerInfo, paltsekhod::Version, stdout))
        return *code;
    const player::TPlayerArguments arguments = player::ReadArguments(argc, argv);
    if (!arguments.Error.isEmpty()) {
        std::fprintf(stderr, "paltsekhod-course: %s\n", arguments.Error.toLocal8Bit().constData());
        return 2;
    }
    if (const std::optional<int> code = desktop::RefuseWithoutDisplay(argc, argv, "paltsekhod-course", stderr))
        return *code;

    // A course is laid out in pixels, as the trainer is.
    desktop::UseDevicePixels();
    desktop::TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Пальцеход"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(desktop::ReadPng(QStringLiteral(":/pictures/icon.png")))));
    player::SetTracing(arguments.Trace);
    // Sizes and dates in the toolkit's dialogs as a Russian reader writes them.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QTranslator toolkitTexts;
    player::InstallToolkitTranslation(toolkitTexts);

    // Faults are listed as far as the screen has room for them.
    const platform::TMessageBoxScope messageBoxes(player::PlayerMessageBox());
    int result = 0;
    {
        player::TPlayerWindow window;
        window.show();
        if (arguments.Course.isEmpty())
            window.TraceLayout();
        else
            window.OpenCourse(arguments.Course);
        if (app.FailureCode() == 0)
            result = QApplication::exec();
    }
    if (app.FailureCode() != 0)
        result = app.FailureCode();
    return result;
}
