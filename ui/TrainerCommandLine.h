#pragma once
// The trainer's command line: "--help" and "--version". It ignores every
// other argument, as it takes no settings.

#include "desktop/CommandLine.h"

namespace ui {

// The trainer's name and help.
extern const desktop::TProgramInfo TrainerInfo;

// Prints the trainer's answer to an option to `out` and returns the exit
// code, or returns nothing when the trainer should start as usual.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::string_view version, std::FILE* out);

}  // namespace ui
