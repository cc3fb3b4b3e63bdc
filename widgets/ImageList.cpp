#include "widgets/ImageList.h"

namespace widgets {

QImage ClearColor(const QImage& picture, QRgb key)
{
    QImage shown = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                line[x] = 0;
    }
    return shown;
}

TImageList::TImageList(QSize size, QString description)
    : FSize(size)
    , FDescription(std::move(description))
{}

void TImageList::AddMasked(const QImage& image, const QColor& maskColor)
{
    FImages.push_back(image);
    FMasked.push_back(ClearColor(image, maskColor.rgb()));
}

void TImageList::Draw(QPainter& painter, QPoint at, int index) const
{
    painter.drawImage(at, FMasked.at(static_cast<size_t>(index)));
}

}  // namespace widgets
