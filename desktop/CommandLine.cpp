/*
 * Scans the arguments from left to right and lets the first known option decide, so "--version
 * --help" prints only the version; other arguments are passed over.
 */
#include "desktop/CommandLine.h"

namespace desktop {

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, const TProgramInfo& program,
                                     std::string_view version, std::FILE* out)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i] != nullptr ? argv[i] : "";
        if (argument == "--help") {
            std::fwrite(program.Help.data(), 1, program.Help.size(), out);
            return 0;
        }
        if (argument == "--version") {
            // A string_view need not end in a null byte, so each length is passed as the int that
            // %.*s takes.
            std::fprintf(out, "%.*s %.*s\n", static_cast<int>(program.Name.size()), program.Name.data(),
                         static_cast<int>(version.size()), version.data());
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace desktop
