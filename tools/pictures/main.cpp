// Draws the program's pictures and writes them as PNG files into the folder
// given on the command line: icon.png, emblem.png and cover.png; with a second
// folder, also the desktop's icons as NxN/org.example.paltsekhod.png there.
// With --raw IN.png OUT, writes the PNG's pixels in the raw form the program
// shows without decoding (desktop/Pictures.h); the build does this for the
// cover.

#include "desktop/RawPicture.h"
#include "tools/pictures/BookWithDisc.h"
#include "tools/pictures/Cover.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {

int WriteRaw(const char* from, const char* to)
{
    const QImage picture = QImage(QString::fromLocal8Bit(from), "PNG").convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read %s as PNG\n", from);
        return 1;
    }
    const QByteArray raw = desktop::RawPictureBytes(picture);
    QFile out(QString::fromLocal8Bit(to));
    if (!out.open(QIODevice::WriteOnly) || out.write(raw) != raw.size() || !out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", to);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--raw") == 0)
        return WriteRaw(argv[2], argv[3]);
    // The cover prints numbers, which needs the font database but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(
            stderr,
            "usage: paltsekhod-pictures <folder> [<icon folder>]\n       paltsekhod-pictures --raw <in.png> <out>\n");
        return 2;
    }
    std::vector<std::pair<QString, QImage>> pictures = {
        {QStringLiteral("icon.png"), pictures::MakeIcon()},
        {QStringLiteral("emblem.png"), pictures::MakeEmblem()},
        {QStringLiteral("cover.png"), pictures::MakeCover()},
    };
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (auto& [name, picture] : pictures)
        name = folder.filePath(name);
    if (argc == 3) {
        const QDir icons(QString::fromLocal8Bit(argv[2]));
        for (const int size : pictures::DesktopIconSizes)
            pictures.emplace_back(icons.filePath(QStringLiteral("%1x%1/org.example.paltsekhod.png").arg(size)),
                                  pictures::MakeIcon(size));
    }
    for (const auto& [path, picture] : pictures) {
        const QString where = QFileInfo(path).path();
        if (!QDir().mkpath(where)) {
            std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(where));
            return 1;
        }
        if (!picture.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
