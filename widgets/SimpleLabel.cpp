#include "widgets/SimpleLabel.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "desktop/SystemColors.h"

namespace widgets {

TSimpleLabel::TSimpleLabel(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TSimpleLabel::SetCaption(const QString& text)
{
    // An unchanged caption costs no repaint, so callers may set it as often as they like.
    if (FCaption == text)
        return;
    FCaption = text;
    update();
}

void TSimpleLabel::SetCaption(QStringView text)
{
    if (FCaption == text)
        return;
    // Written into the caption's own storage: a counter that changes on every
    // key needs no new string once its storage is large enough.
    FCaption.resize(text.size());
    // The non-const begin() detaches shared storage, so a string handed out earlier by Caption()
    // keeps its old text.
    std::copy(text.begin(), text.end(), FCaption.begin());
    update();
}

void TSimpleLabel::SetAlignment(Qt::Alignment alignment)
{
    FAlignment = alignment;
    update();
}

void TSimpleLabel::SetMultiLine(bool multiLine)
{
    FMultiLine = multiLine;
    update();
}

void TSimpleLabel::SetPathEllipsis(bool on)
{
    FPathEllipsis = on;
    update();
}

void TSimpleLabel::SetTransparent(bool transparent)
{
    FTransparent = transparent;
    update();
}

void TSimpleLabel::SetSunkenShadow(int depth)
{
    FShadowDepth = depth;
    update();
}

QStringList TSimpleLabel::DisplayLines() const
{
    QStringList lines = FMultiLine ? FCaption.split(QLatin1Char('\n')) : QStringList{FCaption};
    if (FPathEllipsis) {
        const QFontMetrics metrics(font());
        // Each line is shortened on its own against the full label width, so one long line does
        // not affect the others.
        for (QString& line : lines)
            line = metrics.elidedText(line, Qt::ElideMiddle, width());
    }
    return lines;
}

void TSimpleLabel::DrawText(QPainter& painter, QPoint offset, const QColor& color) const
{
    painter.setPen(color);
    const QRect area = rect().translated(offset);
    int flags = static_cast<int>(FAlignment);
    if (FMultiLine && !FPathEllipsis)
        flags |= Qt::TextWordWrap;
    // The join puts back the breaks that DisplayLines split at, so a caption that is not shortened
    // is drawn with its own line breaks.
    painter.drawText(area, flags, DisplayLines().join(QLatin1Char('\n')));
}

void TSimpleLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!FTransparent)
        painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setFont(font());
    // The shadow goes first so that the text covers it where they overlap; a depth of 2 moves it
    // to (-2, -2).
    if (FShadowDepth > 0)
        DrawText(painter, QPoint(-FShadowDepth, -FShadowDepth), desktop::clBtnShadow());
    DrawText(painter, QPoint(0, 0), desktop::clWindowText());
}

}  // namespace widgets
