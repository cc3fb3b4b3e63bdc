#pragma once
// The program's only command-line options, read before any window or
// display is needed: "--help" and "--version". Every other argument is
// ignored, as the program takes no settings.

#include <cstdio>
#include <optional>
#include <string_view>

namespace ui {

// Prints the answer to an option to `out` and returns the exit code, or
// returns nothing when the program should start as usual.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::string_view version, std::FILE* out);

}  // namespace ui
