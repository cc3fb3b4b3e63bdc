/*
 * Turns the arguments into an exit code or a request to start as usual. The shared desktop handler
 * sees them first; if it has no answer, a scan looks for --check and reads whatever follows it as
 * word set paths. WordSetArgument scans on its own and ignores what the options mean, so ask it
 * only after AnswerCommandLine has returned nothing: for "--check a.words" it would return
 * a.words.
 */
#include "ui/TrainerCommandLine.h"

#include <filesystem>

#include "trainer/WordSet.h"

namespace ui {

const desktop::TProgramInfo TrainerInfo{"paltsekhod",
                                        "Использование: paltsekhod [НАБОР.words]\n"
                                        "               paltsekhod --check НАБОР.words...\n"
                                        "               paltsekhod --help | --version\n"
                                        "\n"
                                        "Пальцеход — клавиатурный тренажёр для школьников: учит слепому\n"
                                        "десятипальцевому набору на русской раскладке ЙЦУКЕН.\n"
                                        "Без параметров упражнения строятся из слов самого тренажёра, с файлом\n"
                                        "набора слов — из слов набора. Набор с ошибками не открывается:\n"
                                        "тренажёр показывает его ошибки и берёт свои слова.\n"
                                        "\n"
                                        "  --check    проверить наборы слов: вывести все их ошибки и выйти\n"
                                        "             с кодом 1 или, если ошибок нет, ничего не выводить\n"
                                        "             и выйти с кодом 0\n"
                                        "  --help     показать эту справку и выйти\n"
                                        "  --version  показать версию программы и выйти\n"};

namespace {

int CheckWordSets(int first, int argc, const char* const* argv, std::FILE* out)
{
    // A missing file name is a usage error with its own code 2, told on stderr so that `out`
    // carries nothing but faults.
    if (first >= argc) {
        std::fputs("paltsekhod: --check: назовите файл набора слов\n", stderr);
        return 2;
    }
    bool faulty = false;
    // For "paltsekhod --check a.words b.words", `first` is 2 and argc is 4, so argv[2] and argv[3]
    // are read. A later argument that starts with a dash is taken as a path too.
    for (int i = first; i < argc; ++i) {
        // A path must not be built from a null pointer, so a null argument becomes an empty path.
        const char* path = argv[i] != nullptr ? argv[i] : "";
        for (const trainer::TWordSetFault& fault : trainer::ReadWordSetFile(std::filesystem::path(path)).Faults) {
            std::fprintf(out, "%s: %s\n", path, trainer::ToUtf8(fault.Text).c_str());
            faulty = true;
        }
    }
    // One fault in one set is enough for 1; the remaining sets are still read and reported.
    return faulty ? 1 : 0;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::string_view version, std::FILE* out)
{
    // Tests whether there is an answer, not its value: exit code 0 also ends here.
    if (const std::optional<int> code = desktop::AnswerCommandLine(argc, argv, TrainerInfo, version, out))
        return code;
    for (int i = 1; i < argc; ++i)
        if (argv[i] != nullptr && std::string_view(argv[i]) == "--check")
            return CheckWordSets(i + 1, argc, argv, out);
    return std::nullopt;
}

std::optional<std::string> WordSetArgument(int argc, const char* const* argv)
{
    // Index 0 is the program's name. Null and empty arguments are skipped, and a file whose name
    // starts with a dash has to be given as "./-name".
    for (int i = 1; i < argc; ++i)
        if (argv[i] != nullptr && argv[i][0] != '\0' && argv[i][0] != '-')
            return std::string(argv[i]);
    return std::nullopt;
}

}  // namespace ui
