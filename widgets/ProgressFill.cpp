/*
 * Stores a percentage and paints in layers: face colour, bevel, then the fill that FilledRect
 * derives from the current size.
 */
#include "widgets/ProgressFill.h"

#include <QPainter>

#include <algorithm>

#include "desktop/SystemColors.h"
#include "widgets/Controls.h"

namespace widgets {

TProgressFill::TProgressFill(QWidget* parent)
    : QWidget(parent)
    , FFillColor(desktop::clHighlight())
{
    setFocusPolicy(Qt::NoFocus);
}

void TProgressFill::SetPosition(int position)
{
    // Clamping here keeps the fill inside the bevel for every position.
    FPosition = std::clamp(position, 0, 100);
    update();
}

void TProgressFill::SetFillColor(const QColor& color)
{
    FFillColor = color;
    update();
}

QRect TProgressFill::FilledRect() const
{
    // Inside the one-pixel bevel.
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    // Multiplying before the integer division keeps the precision, and the result rounds down: an
    // inner width of 50 at 33 per cent gives 16 pixels.
    return QRect(inner.topLeft(), QSize(inner.width() * FPosition / 100, inner.height()));
}

void TProgressFill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), desktop::clBtnFace());
    DrawBevel(painter, rect(), TPanel::TBevel::Lowered, palette());
    const QRect filled = FilledRect();
    // Position 0 gives a zero width, and so can a small position on a narrow bar.
    if (!filled.isEmpty())
        painter.fillRect(filled, FFillColor);
}

}  // namespace widgets
