#pragma once
// The trainer's command line: "--help", "--version", "--check" of word sets,
// and the word set to play.

#include <optional>
#include <string>

#include "desktop/CommandLine.h"

namespace ui {

// The trainer's name and help.
extern const desktop::TProgramInfo TrainerInfo;

// Prints the trainer's answer to an option to `out` and returns the exit
// code, or returns nothing when the trainer should start as usual.
// "--check FILE..." prints every fault of each word set, one a line after
// the file's name, and ends with 1, or prints nothing and ends with 0.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::string_view version, std::FILE* out);

// The word set to play: the first argument that is no option, as the
// desktop passes a file; nothing when there is none.
std::optional<std::string> WordSetArgument(int argc, const char* const* argv);

}  // namespace ui
