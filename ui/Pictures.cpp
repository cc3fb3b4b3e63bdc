/*
 * Decodes a picture strictly as PNG; a failure yields a null QImage.
 */
#include "ui/Pictures.h"

#include <QImageReader>

namespace ui {

QImage ReadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace ui
