/*
 * Looks up Qt's qtbase catalogue for Russian in the toolkit's translations directory; installing
 * does not hand over ownership, so Translator must outlive its use.
 */
#include "player/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace player {

bool InstallToolkitTranslation(QTranslator& translator)
{
    if (!translator.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

}  // namespace player
