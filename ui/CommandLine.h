#pragma once
// The programs' only command-line options, read before any window or display
// is needed: "--help" and "--version". The trainer ignores every other
// argument, as it takes no settings.

#include <cstdio>
#include <optional>
#include <string_view>

namespace ui {

// What a program of the project says about itself: the name "--version"
// prints and the text "--help" prints.
struct TProgramInfo {
    std::string_view Name;
    std::string_view Help;
};

// The trainer's name and help.
extern const TProgramInfo TrainerInfo;

// Prints the answer to an option to `out` and returns the exit code, or
// returns nothing when the program should start as usual.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, const TProgramInfo& program,
                                     std::string_view version, std::FILE* out);

// The same for the trainer.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::string_view version, std::FILE* out);

}  // namespace ui
