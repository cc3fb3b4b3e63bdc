#include "desktop/Pictures.h"

#include <QImageReader>

namespace desktop {

QImage ReadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace desktop
