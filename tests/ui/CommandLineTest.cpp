/*
 * Runs the program's command line handling without starting the program and compares exit codes
 * and printed text. Answer() puts the program name in front of the test's arguments, catches the
 * output in a memory stream and returns both results; an absent code means the program should go
 * on and start. The --check tests write word set files into a folder of their own, pass their
 * paths on, and compare the output whole or split into lines.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ui/TrainerCommandLine.h"

namespace ui {
namespace {

struct TAnswer {
    std::optional<int> Code;
    std::string Output;
};

TAnswer Answer(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "paltsekhod");
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    TAnswer answer;
    answer.Code = AnswerCommandLine(static_cast<int>(arguments.size()), arguments.data(), "1.02", out);
    // Closing the stream flushes it and brings buffer and size up to date, so both are read only
    // after this. The buffer comes from malloc and stays the caller's to free.
    std::fclose(out);
    answer.Output.assign(buffer, size);
    std::free(buffer);
    return answer;
}

TEST(CommandLineTest, VersionAndHelpAnswerAndEndWithZero)
{
    const TAnswer version = Answer({"--version"});
    EXPECT_EQ(version.Code, 0);
    EXPECT_EQ(version.Output, "paltsekhod 1.02\n");

    const TAnswer help = Answer({"--help"});
    EXPECT_EQ(help.Code, 0);
    // With position 0, rfind can match only at the start, so this is a "starts with" test.
    EXPECT_EQ(help.Output.rfind("Использование: paltsekhod [НАБОР.words]\n", 0), 0u) << help.Output;
    EXPECT_NE(help.Output.find("--version  показать версию"), std::string::npos);
    EXPECT_NE(help.Output.find("--check    проверить наборы слов"), std::string::npos);
}

TEST(CommandLineTest, OtherArgumentsAreIgnoredAndTheProgramStarts)
{
    // Near misses are covered too: one dash instead of two, and a capital letter in the option.
    for (const std::vector<const char*>& arguments :
         {std::vector<const char*>{}, {"-version"}, {"--Help"}, {"file.txt", "-x"}, {"--"}}) {
        const TAnswer answer = Answer(arguments);
        EXPECT_FALSE(answer.Code.has_value()) << arguments.size();
        EXPECT_TRUE(answer.Output.empty());
    }
    // An option after an ignored argument still counts.
    EXPECT_EQ(Answer({"whatever", "--version"}).Code, 0);
}

TEST(CommandLineTest, TheWordSetIsTheFirstArgumentThatIsNoOption)
{
    auto set = [](std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "paltsekhod");
        return WordSetArgument(static_cast<int>(arguments.size()), arguments.data());
    };
    EXPECT_EQ(set({}), std::nullopt);
    EXPECT_EQ(set({"-x", "--", ""}), std::nullopt);
    EXPECT_EQ(set({"-x", "урок 5.words", "b.words"}), "урок 5.words");
}

class CheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder, which TearDown removes whole.
        Folder = std::filesystem::temp_directory_path() / ("paltsekhod-check-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::string Write(const char* name, const std::string& text)
    {
        const std::filesystem::path path = Folder / name;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is handed out.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path Folder;
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(CheckTest, ACleanSetPrintsNothingAndEndsWithZero)
{
    // A comment line, then five exercises of five words; the small letters of the first must pass
    // as well.
    const std::string good = Write("good.words", "# ряд\nда он мы ты вы\nА Б В Г Д\nА Б В Г Д\nА Б В Г Д\nА Б В Г Д\n");
    const TAnswer answer = Answer({"--check", good.c_str()});
    EXPECT_EQ(answer.Code, 0);
    EXPECT_EQ(answer.Output, "");
}

TEST_F(CheckTest, PrintsEveryFaultOfEverySetAfterItsNameAndEndsWithOne)
{
    const std::string bad = Write("bad.words", "ЁЖ CAT ДА ДА ДА\nДА\n");
    const std::string huge = Write("huge.words", "");
    // Growing the empty file gives 100 * 1024 * 1024 = 104857600 bytes, the number the message
    // must show.
    std::filesystem::resize_file(huge, 100LL * 1024 * 1024);
    const std::string good = Write("good.words", "А Б В Г Д\nА Б В Г Д\nА Б В Г Д\nА Б В Г Д\nА Б В Г Д\n");
    // The good set stands between faulty ones and must add no line. Reading /dev/zero never meets
    // an end of file, so it has to be turned down by its kind.
    const TAnswer answer = Answer({"--check", bad.c_str(), good.c_str(), "/dev/zero", huge.c_str()});
    EXPECT_EQ(answer.Code, 1);
    EXPECT_EQ(Lines(answer.Output),
              (std::vector<std::string>{
                  bad + ": строка 1, слово 1 «ЁЖ»: буквы «Ё» на клавиатуре тренажёра нет, вместо неё пишут «Е»",
                  bad + ": строка 1, слово 2 «CAT»: латинская буква «C»: на клавиатуре тренажёра только русские буквы",
                  bad + ": строка 1, слово 2 «CAT»: латинская буква «A»: на клавиатуре тренажёра только русские буквы",
                  bad + ": строка 1, слово 2 «CAT»: латинская буква «T»: на клавиатуре тренажёра только русские буквы",
                  bad + ": строка 2: в строке 1 слово, а в упражнении их ровно 5",
                  bad + ": в файле 2 упражнения, а в наборе их ровно 5",
                  "/dev/zero: это устройство, а не файл набора слов",
                  huge + ": файл слишком большой: 104857600 байт, а набор слов занимает не больше 65536 байт (64 КБ)",
              }));
}

TEST_F(CheckTest, WithoutAFileEndsWithTwo)
{
    const TAnswer answer = Answer({"--check"});
    EXPECT_EQ(answer.Code, 2);
    EXPECT_EQ(answer.Output, "");
}

}  // namespace
}  // namespace ui
