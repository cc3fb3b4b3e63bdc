#include "tools/pictures/BookWithDisc.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace pictures {

namespace {

// The drawing is laid out on a 96-unit square and scaled to the picture.
constexpr double Units = 96.0;

// A small picture gets fewer and bolder details, so that they still show.
void DrawBook(QPainter& painter, bool small)
{
    // Back cover and the block of pages seen past the front cover's edges.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x7d, 0x0e, 0x0b));
    painter.drawRoundedRect(QRectF(21, 12, 58, 78), 4, 4);
    QLinearGradient pages(QPointF(60, 0), QPointF(78, 0));
    pages.setColorAt(0, QColor(0xfb, 0xf6, 0xe6));
    pages.setColorAt(1, QColor(0xdd, 0xd2, 0xb4));
    painter.setBrush(pages);
    painter.drawRect(QRectF(20, 10, 56, 75));
    painter.setPen(QPen(QColor(0xc4, 0xb7, 0x94), 0.6));
    for (double x = 69; x < 76; x += 2.2)
        painter.drawLine(QPointF(x, 12), QPointF(x, 84));
    for (double y = 79; y < 85; y += 2.2)
        painter.drawLine(QPointF(24, y), QPointF(75, y));

    // Front cover with a darker spine on the left.
    QLinearGradient cover(QPointF(12, 6), QPointF(66, 80));
    cover.setColorAt(0, QColor(0xf2, 0x4a, 0x3c));
    cover.setColorAt(1, QColor(0xa8, 0x14, 0x10));
    painter.setPen(QPen(QColor(0x5c, 0x08, 0x06), 1.2));
    painter.setBrush(cover);
    painter.drawRoundedRect(QRectF(12, 6, 56, 73), 3.5, 3.5);
    QLinearGradient spine(QPointF(12, 0), QPointF(22, 0));
    spine.setColorAt(0, QColor(0x8a, 0x0c, 0x09));
    spine.setColorAt(1, QColor(0xc2, 0x22, 0x1a));
    painter.setPen(Qt::NoPen);
    painter.setBrush(spine);
    painter.drawRoundedRect(QRectF(12.6, 6.6, 9.5, 71.8), 3, 3);

    // Gold bands on the spine and a framed label on the cover.
    const QColor gold(0xf7, 0xc9, 0x45);
    painter.setBrush(gold);
    painter.drawRect(QRectF(12.6, 13, 9.5, 3));
    painter.drawRect(QRectF(12.6, 68, 9.5, 3));
    if (small) {
        painter.drawRect(QRectF(29, 15, 30, 9));
        return;
    }
    painter.setPen(QPen(gold, 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(28, 14, 32, 18));
    painter.setPen(QPen(gold, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(33, 20), QPointF(55, 20));
    painter.drawLine(QPointF(36, 26), QPointF(52, 26));
}

void DrawDisc(QPainter& painter, bool small)
{
    const QPointF centre(63, 65);
    const double outer = 28;
    const double hub = 11;
    const double hole = small ? 6 : 4.5;

    // The data side: silver with the rainbow that a disc's tracks throw.
    QPainterPath ring;
    ring.addEllipse(centre, outer, outer);
    ring.addEllipse(centre, hole, hole);
    QConicalGradient sheen(centre, 35);
    const QColor stops[] = {QColor(0xcf, 0xd5, 0xdf), QColor(0xfa, 0xfa, 0xff), QColor(0xb8, 0xec, 0xff),
                            QColor(0xf6, 0xc8, 0xf5), QColor(0xff, 0xf3, 0xb0), QColor(0xc2, 0xc9, 0xd6),
                            QColor(0xf4, 0xf5, 0xfa), QColor(0xb8, 0xf0, 0xff), QColor(0xfb, 0xcd, 0xef),
                            QColor(0xff, 0xf6, 0xc0), QColor(0xc6, 0xcc, 0xd8), QColor(0xcf, 0xd5, 0xdf)};
    const int stopCount = static_cast<int>(std::size(stops));
    for (int i = 0; i < stopCount; ++i)
        sheen.setColorAt(static_cast<double>(i) / (stopCount - 1), stops[i]);
    painter.setPen(QPen(QColor(0x55, 0x5a, 0x6a), small ? 2.4 : 1.3));
    painter.setBrush(sheen);
    painter.drawPath(ring);

    // The clear hub around the hole.
    QPainterPath hubRing;
    hubRing.addEllipse(centre, hub, hub);
    hubRing.addEllipse(centre, hole, hole);
    QRadialGradient clear(centre, hub);
    clear.setColorAt(0, QColor(0xf4, 0xf6, 0xfa));
    clear.setColorAt(1, QColor(0xd9, 0xde, 0xe6));
    painter.setPen(QPen(QColor(0x8a, 0x90, 0x9e), 0.9));
    painter.setBrush(clear);
    painter.drawPath(hubRing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xa8, 0xae, 0xba), 0.7));
    painter.drawEllipse(centre, 7.5, 7.5);
    painter.setPen(QPen(QColor(0x55, 0x5a, 0x6a), small ? 2.0 : 1.1));
    painter.drawEllipse(centre, hole, hole);

    // A soft glint across the upper left of the disc.
    painter.setPen(QPen(QColor(255, 255, 255, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(centre.x() - 21, centre.y() - 21, 42, 42), 100 * 16, 50 * 16);
}

// The sign drawn on a clear picture of the given size.
QImage DrawSign(int size)
{
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / Units, size / Units);
    const bool small = size < 64;
    DrawBook(painter, small);
    DrawDisc(painter, small);
    return picture;
}

}  // namespace

QImage MakeIcon(int size)
{
    return DrawSign(size).convertToFormat(QImage::Format_ARGB32);
}

QImage MakeEmblem()
{
    // Green is left out when the emblem is shown, so an edge pixel is either
    // wholly the drawing or wholly green: no greenish fringe.
    const QImage sign = DrawSign(96).convertToFormat(QImage::Format_ARGB32);
    QImage emblem(sign.size(), QImage::Format_RGB888);
    for (int y = 0; y < sign.height(); ++y)
        for (int x = 0; x < sign.width(); ++x) {
            const QRgb pixel = sign.pixel(x, y);
            emblem.setPixel(x, y,
                            qAlpha(pixel) >= 128 ? qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) : qRgb(0, 255, 0));
        }
    return emblem;
}

}  // namespace pictures
