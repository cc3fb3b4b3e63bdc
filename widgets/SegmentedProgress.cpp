/*
 * Converts a value and its maximum into a number of lit segments and paints just those over the
 * face colour. Both values are stored unchecked; LitSegments deals with the odd ones.
 */
#include "widgets/SegmentedProgress.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "desktop/SystemColors.h"
#include "widgets/Controls.h"

namespace widgets {

TSegmentedProgress::TSegmentedProgress(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TSegmentedProgress::SetMaxValue(int value)
{
    FMaxValue = value;
    update();
}

void TSegmentedProgress::SetUserValue(int value)
{
    FUserValue = value;
    update();
}

int TSegmentedProgress::LitSegments() const
{
    // Avoids dividing by zero; the bar is then dark.
    if (FMaxValue <= 0)
        return 0;
    // 37 of 100 is 7.4 segments and lights 7, while 38 is 7.6 and lights 8.
    const double share = std::clamp(static_cast<double>(FUserValue) / FMaxValue, 0.0, 1.0);
    return static_cast<int>(std::lround(share * SegmentCount));
}

void TSegmentedProgress::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), desktop::clBtnFace());
    DrawBevel(painter, rect(), TPanel::TBevel::Lowered, palette());

    const QRect inner = rect().adjusted(3, 3, -3, -3);
    const int lit = LitSegments();
    // Each step is a segment plus a two-pixel gap, and the added 2 lets the last gap fall outside.
    // An inner width of 198 gives steps of 10: 8 pixels lit, 2 left bare.
    const double step = static_cast<double>(inner.width() + 2) / SegmentCount;
    for (int i = 0; i < lit; ++i) {
        const int left = inner.left() + static_cast<int>(std::lround(i * step));
        // Rounding the same boundaries for neighbours keeps each gap at two pixels, even when the
        // step is not whole.
        const int right = inner.left() + static_cast<int>(std::lround((i + 1) * step)) - 2;
        painter.fillRect(QRect(QPoint(left, inner.top()), QPoint(right - 1, inner.bottom())),
                         desktop::clActiveCaption());
    }
}

}  // namespace widgets
