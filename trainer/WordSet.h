#pragma once
// A teacher's word set: the word table of a game, read from a plain UTF-8
// file of five exercise lines of five words each. The file is checked
// strictly and refused whole at any fault; every fault is told at once, in
// Russian, with its line, word and character.
//
// The format: one line per exercise, its words separated by spaces or tabs
// (several in a row count as one, blanks around the line are ignored); a
// line that is empty or begins with '#' is a comment; lower-case letters are
// taken as their capitals; CR LF line ends and a leading byte-order mark are
// accepted.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trainer/TrainerGame.h"
#include "trainer/WordTable.h"

namespace trainer {

// The largest file read as a set: five lines of five words of 24 letters
// take some 6 KB in UTF-8; the rest leaves room for comments.
constexpr std::size_t MaxWordSetFileSize = 64 * 1024;
// A word must fit a line of the exercise field with the space after it.
constexpr int MaxWordLength = MaxLineLength - 1;

// The extension of a word set's file.
inline constexpr std::string_view WordSetExtension = ".words";

struct TWordSetFault {
    int Line = 0;         // 1-based; 0 for a fault of the whole file
    std::u16string Text;  // the whole fault as a teacher reads it, its line first
};

struct TWordSetReading {
    std::optional<TWordTable> Words;  // only when there is no fault
    std::vector<TWordSetFault> Faults;
};

// Reads a set from its file's bytes.
[[nodiscard]] TWordSetReading ReadWordSet(std::string_view bytes);

// Reads the set at `path`. What is no regular file (a folder, a FIFO, a
// device, a socket) and a file larger than MaxWordSetFileSize are refused
// before a byte is read; a file that grows past the bound while it is read
// is refused at the first byte beyond it.
[[nodiscard]] TWordSetReading ReadWordSetFile(const std::filesystem::path& path);

// UTF-8 of an engine text, for the command line.
std::string ToUtf8(std::u16string_view text);

}  // namespace trainer
