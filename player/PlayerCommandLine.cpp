/*
 * The command line is read from left to right up to the first fault, and the first argument that
 * is no option becomes the course. ReadArguments knows only --trace and --, so --help and
 * --version must be answered before it runs, or they are reported as unknown.
 */
#include "player/PlayerCommandLine.h"

#include <QFile>

#include <string_view>

namespace player {

const desktop::TProgramInfo PlayerInfo{"paltsekhod-course",
                                       "Использование: paltsekhod-course [--trace] [КУРС]\n"
                                       "\n"
                                       "Проигрыватель курсов Пальцехода: показывает оглавление и документы\n"
                                       "курса, его сцену с элементами управления и проигрывает макросы\n"
                                       "документов кнопками «Назад», «Предыдущий», «Показ» и «Далее».\n"
                                       "КУРС — файл курса в текстовой или двоичной форме.\n"
                                       "\n"
                                       "  --trace    писать в поток ошибок, что делает проигрыватель\n"
                                       "  --help     показать эту справку и выйти\n"
                                       "  --version  показать версию программы и выйти\n"};

TPlayerArguments ReadArguments(int argc, const char* const* argv)
{
    TPlayerArguments arguments;
    bool options = true;
    for (int i = 1; i < argc && arguments.Error.isEmpty(); ++i) {
        const std::string_view argument = argv[i] != nullptr ? argv[i] : "";
        const QString text = QFile::decodeName(argv[i]);
        if (options && argument == "--") {
            // After -- a leading dash means nothing special: "-- --trace" opens a course named
            // --trace.
            options = false;
        } else if (options && argument == "--trace") {
            // A lone dash is too short for the next test and is taken as a course name.
            arguments.Trace = true;
        } else if (options && argument.size() > 1 && argument.front() == '-') {
            arguments.Error = QStringLiteral("неизвестный параметр «%1»; см. --help").arg(text);
        } else if (arguments.Course.isEmpty()) {
            // An empty Course means none was given yet, so an empty argument leaves the place free
            // for the next one.
            arguments.Course = text;
        } else {
            arguments.Error = QStringLiteral("курс можно открыть только один, а «%1» — второй; см. --help").arg(text);
        }
    }
    return arguments;
}

}  // namespace player
