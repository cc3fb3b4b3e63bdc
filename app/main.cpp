// Start-up of the program: the random generator first, then the application's
// title, the main window and the dialogs, the message loop, and the random
// generator stopped last.
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "desktop/Application.h"
#include "desktop/DisplayCheck.h"
#include "desktop/Fonts.h"
#include "desktop/Pictures.h"
#include "desktop/StartupTrace.h"
#include "paltsekhod/Version.h"
#include "trainer/RNDGen.h"
#include "ui/AboutBox.h"
#include "ui/HelpDialog.h"
#include "ui/MainWindow.h"
#include "ui/MessageDialog.h"
#include "ui/RandomSources.h"
#include "ui/TrainerCommandLine.h"
#include "ui/WordSetOpening.h"

int main(int argc, char** argv)
{
    desktop::TraceStartupStep("main");
    // "--help", "--version" and "--check" are answered before the
    // application object: they need no display.
    if (const std::optional<int> code = ui::AnswerCommandLine(argc, argv, paltsekhod::Version, stdout))
        return *code;
    if (const std::optional<int> code = desktop::RefuseWithoutDisplay(argc, argv, "paltsekhod", stderr))
        return *code;

    desktop::UseDevicePixels();
    desktop::TApplication app(argc, argv);
    desktop::UseStandInForTheDefaultFont();
    desktop::TraceStartupStep("application");
    // Read after the application object has taken its own arguments out.
    const std::optional<std::string> wordSet = ui::WordSetArgument(argc, argv);

    // The event filter and the 1 ms timer need the application object, so the
    // generator starts right after it and before any window exists.
    ui::TRandomSources randomSources;
    trainer::StartRandomGenerator(randomSources);
    desktop::TraceStartupStep("generator");

    // Only the name: a display name would be appended to every dialog's title.
    QApplication::setApplicationName(QStringLiteral("Пальцеход"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(desktop::ReadPng(QStringLiteral(":/pictures/icon.png")))));
    desktop::TraceStartupStep("icon");

    int result = 0;
    {
        ui::TForm1 form1(trainer::RandomGenerator());
        if (wordSet)
            ui::OpenWordSet(form1, *wordSet);
        // The help and message dialogs are made hidden, in this order, once
        // the window's first frame is painted (or when the pupil asks for one
        // sooner); the help dialog reads its documents then. The about box is
        // there before the first activation: it is the splash, and its clock
        // starts with it.
        std::unique_ptr<ui::TForm7> form7;
        std::unique_ptr<ui::TForm8> form8;
        form1.DeferDialogs([&] {
            form7 = std::make_unique<ui::TForm7>(&form1);
            form1.SetHelpDialog(form7.get());
            desktop::TraceStartupStep("help dialog");
            form8 = std::make_unique<ui::TForm8>(&form1);
            form1.SetMessageDialog(form8.get());
            desktop::TraceStartupStep("message dialog");
        });
        ui::TForm4 form4(&form1);
        form1.SetAboutBox(&form4);
        desktop::TraceStartupStep("about box");
        // A fault while a start-up message was up has ended the program already.
        if (app.FailureCode() == 0) {
            if (!form1.ScreenRejected()) {
                form1.show();
                desktop::TraceStartupStep("shown");
            }
            result = QApplication::exec();
        }
    }
    if (app.FailureCode() != 0)
        result = app.FailureCode();

    trainer::StopRandomGenerator();
    return result;
}
