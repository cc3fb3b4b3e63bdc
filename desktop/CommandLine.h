#pragma once
// The programs' only command-line options, read before any window or display
// is needed: "--help" and "--version".

#include <cstdio>
#include <optional>
#include <string_view>

namespace desktop {

// What a program of the project says about itself: the name "--version"
// prints and the text "--help" prints.
struct TProgramInfo {
    std::string_view Name;
    std::string_view Help;
};

// Prints the answer to an option to `out` and returns the exit code, or
// returns nothing when the program should start as usual.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, const TProgramInfo& program,
                                     std::string_view version, std::FILE* out);

}  // namespace desktop
