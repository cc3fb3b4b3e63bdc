/*
 * Opens word-set files the way the program does and checks what the main window makes of them.
 * Each test writes a file to a temporary folder and passes its path to OpenWordSet; a good set
 * changes the title and the lines of the next game. A refused set leaves both as they were and is
 * reported through the form's message callback, which here records the box instead of showing it.
 * The report has to wait until the splash has closed, so the callback also notes the state of the
 * splash.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ui/AboutBox.h"
#include "ui/MainWindow.h"
#include "ui/WordSetOpening.h"

namespace ui {
namespace {

// Holds the form, its recorded messages and the folder of word sets for one test.
class WordSetOpeningTest : public ::testing::Test {
protected:
    WordSetOpeningTest()
    {
        Rnd.SeedFixed();
        // The process id keeps test processes running side by side out of each other's folder.
        Folder = std::filesystem::temp_directory_path() / ("paltsekhod-open-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
        // The callback reads Splash when a box comes, not now, so a test can set it after the form
        // is built.
        Form = std::make_unique<TForm1>(
            Rnd,
            [] {
                return TScreenInfo{24, 1024, 768};
            },
            [this](const QString& caption, const QString& text) {
                // Where the splash was when the box came.
                Shown.push_back({caption, text, Splash != nullptr && Splash->isVisible(),
                                 Splash != nullptr ? Splash->SplashTicks() : -1});
            });
    }
    ~WordSetOpeningTest() override { std::filesystem::remove_all(Folder); }

    // Writes a word set and returns its path. The stream is a temporary that closes at the end of
    // its statement, so the file is complete before anyone opens it; binary mode keeps the line
    // breaks as given.
    std::string Write(const char* name, const std::string& text)
    {
        const std::filesystem::path path = Folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // One recorded box. SplashTicks is -1 when the test has set no splash.
    struct TShown {
        QString Caption, Text;
        bool SplashUp;
        int SplashTicks;
    };

    trainer::TRNDGen Rnd;
    std::filesystem::path Folder;
    std::vector<TShown> Shown;
    // Not owned; points to a box on the test's stack.
    TForm4* Splash = nullptr;
    // Declared last and so destroyed first, while the generator and the list its callback writes
    // to still exist.
    std::unique_ptr<TForm1> Form;
};

TEST_F(WordSetOpeningTest, ACleanSetNamesTheWindowAndGivesTheGameItsWords)
{
    OpenWordSet(*Form, Write("урок 5.words", "да он мы ты вы\nА Б В Г Д\nА Б В Г Д\nА Б В Г Д\nЛЕС ДОМ КОТ СОН ДЫМ\n"));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Пальцеход — урок 5"));
    Form->Button6Click();
    // The first word fills the line and the next exercise line alternates the first two; the
    // file's small letters arrive as capitals.
    EXPECT_EQ(Form->Game().GameLines[1], u"ДА ДА ДА ДА ДА ДА ДА ДА ");
    EXPECT_EQ(Form->Game().GameLines[3], u"ДА ОН ДА ОН ДА ОН ДА ОН ");
    EXPECT_TRUE(Shown.empty());
}

TEST_F(WordSetOpeningTest, ARefusedSetIsToldOnceTheSplashHasClosedAndTheBuiltInWordsStay)
{
    TForm4 box(Form.get());
    Splash = &box;
    Form->SetAboutBox(&box);
    // Shortens the splash so that its whole run fits well within the 5 seconds allowed below.
    box.SplashTimer()->setInterval(30);
    OpenWordSet(*Form, Write("bad.words", "ЁЖ ДА ДА ДА ДА\n"));
    EXPECT_TRUE(Shown.empty()) << "told before the window is up";

    Form->show();
    QElapsedTimer clock;
    clock.start();
    while (Shown.empty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Caption, QStringLiteral("Набор слов не открыт"));
    // The single line breaks two rules, a letter the trainer lacks and one exercise where five are
    // needed, and the box must list both.
    EXPECT_EQ(Shown[0].Text, QStringLiteral("Набор слов «bad.words» не открыт, упражнения будут из слов тренажёра.\n"
                                            "Ошибки в наборе:\n"
                                            "строка 1, слово 1 «ЁЖ»: буквы «Ё» на клавиатуре тренажёра нет, вместо "
                                            "неё пишут «Е»\n"
                                            "в файле 1 упражнение, а в наборе их ровно 5"));
    EXPECT_FALSE(Shown[0].SplashUp);
    // Enough ticks show that the splash ran its course and was not simply skipped.
    EXPECT_GT(Shown[0].SplashTicks, 10) << "shown before the splash ended";

    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Пальцеход"));
    Form->Button6Click();
    EXPECT_EQ(Form->Game().GameLines[1], u"ГНОМ ГНОМ ГНОМ ГНОМ ГНОМ ");
    // The box is about to go out of scope, while the form and its callback live until the fixture
    // is destroyed.
    Splash = nullptr;
}

}  // namespace
}  // namespace ui
