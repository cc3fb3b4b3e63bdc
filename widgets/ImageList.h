#pragma once
// A list of equally sized pictures that are drawn masked: every pixel of the
// mask colour given when a picture is added is left out, so the window behind
// shows through the corners of a rounded face.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

namespace widgets {

// The picture with every pixel of colour `key` made fully clear.
QImage ClearColor(const QImage& picture, QRgb key);
// The same for the part of the picture in `area` alone.
QImage ClearColor(const QImage& picture, QRgb key, const QRect& area);

class TImageList {
public:
    explicit TImageList(QSize size, QString description = {});

    QSize Size() const { return FSize; }
    const QString& Description() const { return FDescription; }
    int Count() const { return static_cast<int>(FImages.size()); }

    void AddMasked(const QImage& image, const QColor& maskColor);
    // The picture as it was added, mask colour included.
    const QImage& Image(int index) const { return FImages.at(static_cast<size_t>(index)); }
    // Draws picture `index` without its mask colour.
    void Draw(QPainter& painter, QPoint at, int index) const;

private:
    QSize FSize;
    QString FDescription;
    std::vector<QImage> FImages;
    std::vector<QRgb> FMaskColors;
};

}  // namespace widgets
