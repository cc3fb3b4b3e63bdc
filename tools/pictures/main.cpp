// Draws the program's pictures and writes them as PNG files into the folder
// given on the command line: icon.png, emblem.png and cover.png.

#include "tools/pictures/BookWithDisc.h"
#include "tools/pictures/Cover.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    // The cover prints numbers, which needs the font database but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: paltsekhod-pictures <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return 1;
    }
    const struct {
        const char* Name;
        QImage Picture;
    } pictures[] = {
        {"icon.png", pictures::MakeIcon()},
        {"emblem.png", pictures::MakeEmblem()},
        {"cover.png", pictures::MakeCover()},
    };
    for (const auto& picture : pictures) {
        const QString path = folder.filePath(QString::fromLatin1(picture.Name));
        if (!picture.Picture.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
