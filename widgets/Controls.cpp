/*
 * Paints the plain controls from their stored state; the setters only store a value and call
 * update(), so the drawing happens in a later paintEvent. DrawBevel is shared with other widgets,
 * which pass their own rectangle and palette.
 */
#include "widgets/Controls.h"

#include <QPaintEvent>
#include <QPainter>

#include "desktop/Pictures.h"
#include "widgets/ImageList.h"

namespace widgets {

void DrawBevel(QPainter& painter, const QRect& r, TPanel::TBevel bevel, const QPalette& palette)
{
    if (bevel == TPanel::TBevel::None)
        return;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor topLeft = bevel == TPanel::TBevel::Raised ? light : dark;
    const QColor bottomRight = bevel == TPanel::TBevel::Raised ? dark : light;
    // One-pixel rectangles, the pixels of one-pixel lines from end to end:
    // the painter fills them without setting up a pen.
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    // Drawn after the top and left edges, so the shared corners take this colour: in a 10 by 5
    // rectangle at 0,0 the pixels (0,4) and (9,0) end up in bottomRight.
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

TPanel::TPanel(QWidget* parent, TBevel outer, TBevel inner)
    : QFrame(parent)
    , FOuter(outer)
    , FInner(inner)
{
    setFocusPolicy(Qt::NoFocus);
    // Qt fills the background from the palette before paintEvent, which therefore draws only the
    // bevels.
    setAutoFillBackground(true);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect r = rect();
    DrawBevel(painter, r, FOuter, palette());
    // The inner bevel moves in by the one pixel the outer one takes; without an outer bevel it
    // lies on the edge itself.
    if (FOuter != TBevel::None)
        r.adjust(1, 1, -1, -1);
    DrawBevel(painter, r, FInner, palette());
}

TImage::TImage(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TImage::SetPicture(const QImage& picture)
{
    FPicture = picture;
    update();
}

void TImage::SetTransparent(bool transparent)
{
    FTransparent = transparent;
    update();
}

void TImage::paintEvent(QPaintEvent* event)
{
    if (FPicture.isNull())
        return;
    QPainter painter(this);
    if (!FTransparent) {
        desktop::DrawPicture(painter, FPicture, event->rect());
        return;
    }
    // Cleared where it is painted, as it is painted: a copy kept beside the
    // picture would double it.
    const QRect area = event->rect() & FPicture.rect();
    // The key colour comes from the whole picture's bottom-left pixel, not from the area, so a
    // partial repaint clears the same colour. The cleared piece begins at the area's corner and is
    // drawn back there.
    if (!area.isEmpty())
        painter.drawImage(area.topLeft(), ClearColor(FPicture, FPicture.pixel(0, FPicture.height() - 1), area));
    desktop::GiveBackPicture(FPicture);
}

TShape::TShape(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TShape::SetBrushColor(const QColor& color)
{
    FBrush = color;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(FBrush);
    // The integer quarter of the shorter side is the corner's full width, and half of it the
    // radius: 40 by 20 gives 5 and a radius of 2.5.
    const int corner = std::min(width(), height()) / 4;
    // The one-pixel outline reaches one pixel past the rectangle at the right and bottom, hence
    // the size less one.
    painter.drawRoundedRect(QRect(0, 0, width() - 1, height() - 1), corner / 2.0, corner / 2.0);
}

}  // namespace widgets
