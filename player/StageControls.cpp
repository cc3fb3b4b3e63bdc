/*
 * Turns a user's click on a stage control into a call of a slot on the stage that owns it. The
 * button and the check box rely on Qt's clicked signal, while the label and the edit work out a
 * click from a press and a release; all four end in TStageControl::Click.
 */
#include "player/StageControls.h"

#include "platform/Components.h"

#include <QMouseEvent>

namespace player {

void TStageControl::Click(QWidget& control) const
{
    if (!FOnClick.isValid())
        return;
    // The slot was found on the stage's class when the course was read; the
    // control's form is that stage.
    QObject* stage = platform::ComponentOwner(&control);
    if (stage != nullptr)
        FOnClick.invoke(stage, Qt::DirectConnection);
}

TStageButton::TStageButton(QWidget* parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { Click(*this); });
}

TStageLabel::TStageLabel(QWidget* parent)
    : QLabel(parent)
{
}

void TStageLabel::mousePressEvent(QMouseEvent* event)
{
    FPressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TStageLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Both ends must be the left button and the release inside: on a label 50 wide, x = 49 counts
    // and x = 50 does not.
    const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        Click(*this);
}

TStageEdit::TStageEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void TStageEdit::mousePressEvent(QMouseEvent* event)
{
    FPressed = event->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(event);
}

void TStageEdit::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressed = false;
    QLineEdit::mouseReleaseEvent(event);
    if (click)
        Click(*this);
}

TStageCheckBox::TStageCheckBox(QWidget* parent)
    : QCheckBox(parent)
{
    // Unlike toggled, clicked is not emitted by setChecked(), so setting the box from code runs no
    // slot.
    connect(this, &QCheckBox::clicked, this, [this] { Click(*this); });
}

} // namespace player
