#include "course/BodySource.h"

#include <QDir>
#include <QFileInfo>

namespace course {

std::optional<QString> BodySourcePath(const QString& coursePath, const QString& name, QString& fault)
{
    // A backslash or a drive would mean another place on another system.
    if (name.isEmpty()) {
        fault = QStringLiteral("после «текст:» нет имени файла");
        return std::nullopt;
    }
    if (name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':'))) {
        fault = QStringLiteral("файл текста «%1» должен лежать в папке курса: имя пишут от неё, без «/» в начале, "
                               "без «\\» и «:»")
                    .arg(name);
        return std::nullopt;
    }
    if (name.split(QLatin1Char('/')).contains(QLatin1String(".."))) {
        fault =
            QStringLiteral("файл текста «%1» должен лежать в папке курса или ниже: «..» в имени не годится").arg(name);
        return std::nullopt;
    }
    const QDir folder = QFileInfo(coursePath).absoluteDir();
    const QString path = folder.filePath(name);
    const QFileInfo file(path);
    if (!file.exists()) {
        fault = QStringLiteral("нет файла текста «%1»").arg(name);
        return std::nullopt;
    }
    if (!file.isFile()) {
        fault = QStringLiteral("«%1» — не обычный файл (папка, канал или устройство)").arg(name);
        return std::nullopt;
    }
    // A link may point anywhere: what it reaches must lie in the folder too.
    const QString root = folder.canonicalPath() + QLatin1Char('/');
    if (!file.canonicalFilePath().startsWith(root)) {
        fault = QStringLiteral("файл текста «%1» ведёт за пределы папки курса").arg(name);
        return std::nullopt;
    }
    return path;
}

}  // namespace course
