/*
 * Feeds argument lists to player::ReadArguments and compares the course, the trace switch and the
 * error that come back, then captures what desktop::AnswerCommandLine prints for --version. The
 * table holds just the arguments after the program name, and the test body puts the name in front
 * as argv[0]. The printed answer goes to a memory stream, so it is compared whole, down to its
 * newline.
 */
#include "player/PlayerCommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct TArgumentsCase {
    const char* Label;
    std::vector<const char*> Arguments;
    const char* Course;
    bool Trace;
    bool Fails;
};

void PrintTo(const TArgumentsCase& c, std::ostream* os)
{
    *os << c.Label;
}

class ArgumentsTest : public ::testing::TestWithParam<TArgumentsCase> {};

TEST_P(ArgumentsTest, ReadsOneCourseAndTheTraceSwitch)
{
    const TArgumentsCase& c = GetParam();
    std::vector<const char*> argv{"paltsekhod-course"};
    argv.insert(argv.end(), c.Arguments.begin(), c.Arguments.end());
    const player::TPlayerArguments read = player::ReadArguments(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(read.Error.isEmpty(), !c.Fails) << read.Error.toStdString();
    // A failing row's Course and Trace are not compared; its empty string and false are fillers.
    if (!c.Fails) {
        EXPECT_EQ(read.Course, QString::fromUtf8(c.Course));
        EXPECT_EQ(read.Trace, c.Trace);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ArgumentsTest,
    ::testing::Values(TArgumentsCase{"Nothing", {}, "", false, false},
                      TArgumentsCase{"ACourse", {"курс.course"}, "курс.course", false, false},
                      TArgumentsCase{"TraceAfterTheCourse", {"a.course", "--trace"}, "a.course", true, false},
                      TArgumentsCase{"ACourseNamedLikeAnOption", {"--", "-a.course"}, "-a.course", false, false},
                      TArgumentsCase{"AnUnknownOption", {"--tarce"}, "", false, true},
                      TArgumentsCase{"TwoCourses", {"a.course", "b.course"}, "", false, true}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(PlayerCommandLineTest, VersionNamesThePlayer)
{
    const char* argv[] = {"paltsekhod-course", "--version"};
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    EXPECT_EQ(desktop::AnswerCommandLine(2, argv, player::PlayerInfo, "1.02", out), 0);
    // open_memstream brings buffer and size up to date on a flush or close, so the string is built
    // after fclose; the buffer is then the caller's to free.
    std::fclose(out);
    EXPECT_EQ(std::string(buffer, size), "paltsekhod-course 1.02\n");
    std::free(buffer);
}

}  // namespace
