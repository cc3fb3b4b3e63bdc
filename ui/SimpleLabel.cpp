/*
 * Paints a caption with the widget's own font and palette. The setters only store a value and
 * request a repaint, so several changes in a row normally end in one paint.
 */
#include "ui/SimpleLabel.h"

#include <QPainter>

namespace ui {

TSimpleLabel::TSimpleLabel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TSimpleLabel::SetCaption(const QString& text)
{
    // An unchanged text costs no repaint, which helps callers that set it often.
    if (FCaption == text)
        return;
    FCaption = text;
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

void TSimpleLabel::SetTransparent(bool transparent)
{
    FTransparent = transparent;
    update();
}

void TSimpleLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!FTransparent)
        painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    int flags = static_cast<int>(FAlignment);
    if (FMultiLine)
        flags |= Qt::TextWordWrap;
    painter.drawText(rect(), flags, FCaption);
}

}  // namespace ui
