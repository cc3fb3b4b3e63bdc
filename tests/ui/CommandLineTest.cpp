/*
 * Checks what the program answers to its command line. Answer runs AnswerCommandLine on an
 * argument list and hands back the exit code and the captured text, which the tests compare with
 * the expected ones.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ui/TrainerCommandLine.h"

namespace ui {
namespace {

struct TAnswer {
    std::optional<int> Code;
    std::string Output;
};

TAnswer Answer(std::vector<const char*> arguments)
{
    // The program name takes slot 0, as in a real argv, so {"--help"} reaches the function as two
    // arguments.
    arguments.insert(arguments.begin(), "paltsekhod");
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    TAnswer answer;
    answer.Code = AnswerCommandLine(static_cast<int>(arguments.size()), arguments.data(), "1.02", out);
    // A memory stream sets buffer and size on flush or close, so the text is read after fclose;
    // the buffer is then the caller's to free.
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
    EXPECT_EQ(help.Output.rfind("Использование: paltsekhod [--help | --version]\n", 0), 0u) << help.Output;
    EXPECT_NE(help.Output.find("--version  показать версию"), std::string::npos);
}

TEST(CommandLineTest, OtherArgumentsAreIgnoredAndTheProgramStarts)
{
    for (const std::vector<const char*>& arguments :
         {std::vector<const char*>{}, {"-version"}, {"--Help"}, {"file.txt", "-x"}, {"--"}}) {
        const TAnswer answer = Answer(arguments);
        // An empty Code, unlike 0, means there was nothing to answer.
        EXPECT_FALSE(answer.Code.has_value()) << arguments.size();
        EXPECT_TRUE(answer.Output.empty());
    }
    // An option after an ignored argument still counts.
    EXPECT_EQ(Answer({"whatever", "--version"}).Code, 0);
}

}  // namespace
}  // namespace ui
