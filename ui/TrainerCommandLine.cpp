/*
 * Binds the trainer's name and help text to the desktop command-line code and passes its result
 * back unchanged.
 */
#include "ui/TrainerCommandLine.h"

namespace ui {

// The extern declaration in the header gives this constant external linkage; a const is otherwise
// local to its source file.
const desktop::TProgramInfo TrainerInfo{
    "paltsekhod",
    "Использование: paltsekhod [--help | --version]\n"
    "\n"
    "Пальцеход — клавиатурный тренажёр для школьников: учит слепому\n"
    "десятипальцевому набору на русской раскладке ЙЦУКЕН.\n"
    "Без параметров программа открывает своё окно; настроек у неё нет.\n"
    "\n"
    "  --help     показать эту справку и выйти\n"
    "  --version  показать версию программы и выйти\n"};

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::string_view version, std::FILE* out)
{
    return desktop::AnswerCommandLine(argc, argv, TrainerInfo, version, out);
}

}  // namespace ui
