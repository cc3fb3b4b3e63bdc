// paltsekhod-forms: converts a component stream between its binary and its
// text form, checks courses and spells RTF bodies; see FormsTool.h.
#include "tools/forms/FormsTool.h"

#include "paltsekhod/Version.h"

#include <cstdio>
#include <cstring>

namespace {

// Shown whole by --help. A new command needs its lines here, in the short usage text of
// FormsTool.cpp and a branch in RunFormsTool.
constexpr char Help[] =
    "Использование: paltsekhod-forms text ВХОД ВЫХОД | binary ВХОД ВЫХОД | check КУРС | rtf-body ФАЙЛ.rtf\n"
    "       paltsekhod-forms body КУРС ДОКУМЕНТ ФАЙЛ | bodies КУРС\n"
    "       paltsekhod-forms --help | --version\n"
    "\n"
    "  text ВХОД ВЫХОД     курс в двоичном виде -> в текстовый вид (комментарии при этом\n"
    "                      не сохраняются: в двоичном виде их нет)\n"
    "  binary ВХОД ВЫХОД   курс в текстовом виде -> в двоичный\n"
    "  check КУРС          оглавление курса и шаги его макросов; по строке на каждую ошибку\n"
    "  rtf-body ФАЙЛ.rtf   файл RTF как значение, которое вставляют после RTF = в курсе\n"
    "  body КУРС ДОКУМЕНТ ФАЙЛ\n"
    "                      задаёт текст документа ДОКУМЕНТ (его заголовок или номер\n"
    "                      от 1) курса КУРС в текстовом виде из ФАЙЛА: Markdown (.md,\n"
    "                      .markdown), RTF (.rtf) или текст в UTF-8; в файле курса\n"
    "                      меняется только это значение\n"
    "  bodies КУРС         задаёт тексты всех документов, которые называют свой файл\n"
    "                      комментарием «// текст: ФАЙЛ», за один раз; если какого-то\n"
    "                      файла нет, называет его строку и ничего не записывает\n"
    "  --help              показать эту справку и выйти\n"
    "  --version           показать версию и выйти\n";

}  // namespace

// An option counts only as the sole argument. "--help check", say, goes on to RunFormsTool, which
// knows no such command and answers with its usage text and exit code 2; so does a call without
// arguments. Help and version are answered without a Qt application being made.
int main(int argc, char** argv)
{
    // Answered like the other programs' options, before anything else.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0)
        return std::fputs(Help, stdout) < 0 ? 1 : 0;
    // printf returns a negative number when it cannot write, which becomes exit code 1; otherwise
    // it returns the count of characters, which must not leak out as the exit code.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
        return std::printf("paltsekhod-forms %s\n", paltsekhod::Version) < 0 ? 1 : 0;
    // Argv goes on whole, since the commands that need a GUI application take argv[0] as its
    // program name.
    return RunFormsTool(argc, argv);
}
