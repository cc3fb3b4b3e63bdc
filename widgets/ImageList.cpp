#include "widgets/ImageList.h"

namespace widgets {

QImage ClearColor(const QImage& picture, QRgb key)
{
    return ClearColor(picture, key, picture.rect());
}

QImage ClearColor(const QImage& picture, QRgb key, const QRect& area)
{
    // One pass from the picture's own pixels where it has 32 bits of them,
    // without a converted copy to clear afterwards.
    const QRect part = area & picture.rect();
    const bool opaque = picture.format() == QImage::Format_RGB32;
    const QImage source =
        opaque || picture.format() == QImage::Format_ARGB32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
    QImage shown(part.size(), QImage::Format_ARGB32);
    if (shown.isNull())
        return shown;
    shown.setDotsPerMeterX(source.dotsPerMeterX());
    shown.setDotsPerMeterY(source.dotsPerMeterY());
    shown.setDevicePixelRatio(source.devicePixelRatio());
    const QRgb colour = key & 0xFFFFFF;
    const QRgb alpha = opaque ? 0xFF000000 : 0;
    const int width = shown.width();
    for (int y = 0; y < shown.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(part.top() + y)) + part.left();
        auto* to = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = (from[x] & 0xFFFFFF) == colour ? 0 : from[x] | alpha;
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
    FMaskColors.push_back(maskColor.rgb());
}

void TImageList::Draw(QPainter& painter, QPoint at, int index) const
{
    // Cleared as it is drawn: a copy kept beside each picture would double it.
    const auto i = static_cast<size_t>(index);
    painter.drawImage(at, ClearColor(FImages.at(i), FMaskColors.at(i)));
}

}  // namespace widgets
