/*
 * Paints a push or latching button and turns mouse events into clicks. A press and a release
 * inside the button lead to Click, which updates the latch and then emits Clicked; each state
 * change schedules a repaint, where FaceIndex picks the picture. The faces are kept as bare
 * pointers, so they must outlive their use here.
 */
#include "ui/FaceButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

TFaceButton::TFaceButton(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TFaceButton::SetText(const QString& text)
{
    FText = text;
    update();
}

void TFaceButton::SetFaces(const QImage* raised, const QImage* sunken)
{
    FRaised = raised;
    FSunken = sunken;
    update();
}

void TFaceButton::SetDown(bool down)
{
    if (FDown == down)
        return;
    FDown = down;
    update();
}

int TFaceButton::FaceIndex() const
{
    // Being disabled overrides both states: a latched button shows the raised face until it is
    // enabled again, though Down() stays true.
    return (FPressed || (FGroupIndex != 0 && FDown)) && isEnabled() ? 1 : 0;
}

void TFaceButton::Click()
{
    // The latch changes before the signal, so a handler reads the new Down(). With FAllowAllUp a
    // second click releases the button; without it the button stays down. Only this button's own
    // state is touched.
    if (FGroupIndex != 0)
        SetDown(FAllowAllUp ? !FDown : true);
    emit Clicked();
}

void TFaceButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage* face = FaceIndex() == 1 ? FSunken : FRaised;
    if (face != nullptr && !face->isNull()) {
        const QPoint at((width() - face->width()) / 2, (height() - face->height()) / 2);
        painter.drawImage(at, *face);
    } else {
        painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::WindowText));
        // A one-pixel outline reaches one pixel past the rectangle's size, hence the reduction by
        // 1 to keep the right and bottom edges visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter, FText);
}

void TFaceButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    FPressed = true;
    update();
}

void TFaceButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FPressed)
        return;
    // Cleared before Click, so the handler already sees the button released. A release outside the
    // button ends the press without a click.
    FPressed = false;
    update();
    if (rect().contains(event->position().toPoint()))
        Click();
}

void TFaceButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Dropping the press here means that a release after the button was disabled in mid-press
        // does not click.
        FPressed = false;
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace ui
