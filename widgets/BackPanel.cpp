/*
 * Paints a plain rectangle in a colour that starts as the palette's window colour and is kept
 * while the panel is transparent.
 */
#include "widgets/BackPanel.h"

#include <QPainter>

namespace widgets {

TBackPanel::TBackPanel(QWidget* parent)
    : QWidget(parent)
    , FColor(palette().color(QPalette::Window))
{
    setFocusPolicy(Qt::NoFocus);
}

void TBackPanel::SetColor(const QColor& color)
{
    FColor = color;
    update();
}

void TBackPanel::SetTransparent(bool transparent)
{
    FTransparent = transparent;
    update();
}

void TBackPanel::paintEvent(QPaintEvent*)
{
    // Painting nothing lets the parent's background show through.
    if (FTransparent)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), FColor);
}

}  // namespace widgets
