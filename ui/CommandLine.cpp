#include "ui/CommandLine.h"

namespace ui {

namespace {

constexpr std::string_view HelpText =
    "Использование: paltsekhod [--help | --version]\n"
    "\n"
    "Пальцеход — клавиатурный тренажёр для школьников: учит слепому\n"
    "десятипальцевому набору на русской раскладке ЙЦУКЕН.\n"
    "Без параметров программа открывает своё окно; настроек у неё нет.\n"
    "\n"
    "  --help     показать эту справку и выйти\n"
    "  --version  показать версию программы и выйти\n";

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::string_view version, std::FILE* out)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i] != nullptr ? argv[i] : "";
        if (argument == "--help") {
            std::fwrite(HelpText.data(), 1, HelpText.size(), out);
            return 0;
        }
        if (argument == "--version") {
            std::fprintf(out, "paltsekhod %.*s\n", static_cast<int>(version.size()), version.data());
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace ui
