/*
 * Scans the arguments in order; the first recognised option writes its answer to the given stream
 * and yields exit code 0. An empty result tells the caller to carry on starting. The shorter
 * overload runs the same scan with the trainer's own texts.
 */
#include "ui/CommandLine.h"

namespace ui {

const TProgramInfo TrainerInfo{
    "paltsekhod",
    "Использование: paltsekhod [--help | --version]\n"
    "\n"
    "Пальцеход — клавиатурный тренажёр для школьников: учит слепому\n"
    "десятипальцевому набору на русской раскладке ЙЦУКЕН.\n"
    "Без параметров программа открывает своё окно; настроек у неё нет.\n"
    "\n"
    "  --help     показать эту справку и выйти\n"
    "  --version  показать версию программы и выйти\n"};

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, const TProgramInfo& program,
                                     std::string_view version, std::FILE* out)
{
    for (int i = 1; i < argc; ++i) {
        // A string_view must not be built from a null pointer, so a null entry counts as an empty
        // argument and matches no option.
        const std::string_view argument = argv[i] != nullptr ? argv[i] : "";
        if (argument == "--help") {
            std::fwrite(program.Help.data(), 1, program.Help.size(), out);
            return 0;
        }
        if (argument == "--version") {
            // A string_view need not end in a zero byte, so the precision bounds each print.
            std::fprintf(out, "%.*s %.*s\n", static_cast<int>(program.Name.size()), program.Name.data(),
                         static_cast<int>(version.size()), version.data());
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::string_view version, std::FILE* out)
{
    return AnswerCommandLine(argc, argv, TrainerInfo, version, out);
}

}  // namespace ui
