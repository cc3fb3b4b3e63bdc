// Start-up of the program: the random generator first, then the application's
// title, the main window and the dialogs, the message loop, and the random
// generator stopped last.
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <optional>

#include "desktop/Application.h"
#include "desktop/Pictures.h"
#include "paltsekhod/Version.h"
#include "trainer/RNDGen.h"
#include "ui/AboutBox.h"
#include "ui/HelpDialog.h"
#include "ui/MainWindow.h"
#include "ui/MessageDialog.h"
#include "ui/RandomSources.h"
#include "ui/TrainerCommandLine.h"

int main(int argc, char** argv)
{
    // "--help" and "--version" are answered before the application object:
    // they need no display.
    if (const std::optional<int> code = ui::AnswerCommandLine(argc, argv, paltsekhod::Version, stdout))
        return *code;

    desktop::UseDevicePixels();
    desktop::TApplication app(argc, argv);

    // The event filter and the 1 ms timer need the application object, so the
    // generator starts right after it and before any window exists.
    ui::TRandomSources randomSources;
    trainer::StartRandomGenerator(randomSources);

    // Only the name: a display name would be appended to every dialog's title.
    QApplication::setApplicationName(QStringLiteral("Пальцеход"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(desktop::ReadPng(QStringLiteral(":/pictures/icon.png")))));

    int result = 0;
    {
        ui::TForm1 form1(trainer::RandomGenerator());
        // The dialogs are made hidden, in this order; the help dialog reads
        // its documents now, and the about box's splash clock starts with it.
        ui::TForm7 form7(&form1);
        form1.SetHelpDialog(&form7);
        ui::TForm8 form8(&form1);
        form1.SetMessageDialog(&form8);
        ui::TForm4 form4(&form1);
        form1.SetAboutBox(&form4);
        // A fault while a start-up message was up has ended the program already.
        if (app.FailureCode() == 0) {
            if (!form1.ScreenRejected())
                form1.show();
            result = QApplication::exec();
        }
    }
    if (app.FailureCode() != 0)
        result = app.FailureCode();

    trainer::StopRandomGenerator();
    return result;
}
