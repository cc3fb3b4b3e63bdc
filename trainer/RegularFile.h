#pragma once
// The one place where the engine reads a file from outside: only a regular
// file, opened so that a FIFO put in its place cannot hold the program.

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace trainer {

struct TRegularFile {
    std::error_code Error;  // set where the file could not be opened or read
    // What was opened; anything but regular is refused unread.
    std::filesystem::file_type Type = std::filesystem::file_type::none;
    std::string Bytes;  // at most the limit plus one byte, which tells a larger file
};

// Opens Path without waiting (a FIFO's open waits for a writer), looks at
// what was opened, and reads a regular file's first Limit + 1 bytes.
[[nodiscard]] TRegularFile ReadRegularFile(const std::filesystem::path& path, std::size_t limit);

}  // namespace trainer
