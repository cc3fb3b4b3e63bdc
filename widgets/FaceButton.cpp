/*
 * Keeps two states apart: FPressed follows the held mouse button, FDown is the latch of a grouped
 * button. A press and a release inside the widget lead to Click, which sets the latch and then
 * emits Clicked; FaceIndex combines both states into the face to paint.
 */
#include "widgets/FaceButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "widgets/ImageList.h"

namespace widgets {

TFaceButton::TFaceButton(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TFaceButton::SetText(const QString& text)
{
    FText = text;
    update();
}

void TFaceButton::SetImageList(const TImageList* faces)
{
    FFaces = faces;
    update();
}

void TFaceButton::SetDown(bool down)
{
    // An unchanged state ends here, without a repaint or another pass over the group.
    if (FDown == down)
        return;
    FDown = down;
    if (FDown)
        ReleaseGroup();
    update();
}

void TFaceButton::ReleaseGroup()
{
    // Index 0 means no group. The siblings get SetDown(false), which never calls back into
    // ReleaseGroup, so the recursion ends after one level.
    if (FGroupIndex == 0 || parentWidget() == nullptr)
        return;
    for (TFaceButton* other : parentWidget()->findChildren<TFaceButton*>(Qt::FindDirectChildrenOnly))
        if (other != this && other->FGroupIndex == FGroupIndex)
            other->SetDown(false);
}

int TFaceButton::FaceIndex() const
{
    return (FPressed || (FGroupIndex != 0 && FDown)) && isEnabled() ? 1 : 0;
}

void TFaceButton::Click()
{
    // Without FAllowAllUp a click on a latched button leaves it down but still emits Clicked. The
    // latch is set first, so handlers see the new state.
    if (FGroupIndex != 0)
        SetDown(FAllowAllUp ? !FDown : true);
    emit Clicked();
}

void TFaceButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int index = FaceIndex();
    // With a missing list or face the button still shows its text.
    if (FFaces != nullptr && index < FFaces->Count()) {
        const QSize size = FFaces->Size();
        FFaces->Draw(painter, QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), index);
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
    FPressed = false;
    update();
    // Letting go outside the button cancels the click.
    if (rect().contains(event->position().toPoint()))
        Click();
}

void TFaceButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Drops a press held while the button is disabled or enabled, so the release that follows
        // does not click.
        FPressed = false;
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace widgets
