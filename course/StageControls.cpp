/*
 * Gives the four stage controls one way to run their OnClick. The button and the check box forward
 * Qt's clicked signal to Click, while the label and the edit feed their mouse events to NotePress
 * and NoteRelease, which decide whether a click took place. Click then invokes the bound method
 * directly on the control's owner.
 */
#include "course/StageControls.h"

#include "platform/Components.h"

#include <QMouseEvent>

namespace course {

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

void TStageControl::NotePress(const QMouseEvent& event)
{
    // A press of another button clears the flag, so it cancels a left press still held.
    FPressed = event.button() == Qt::LeftButton;
}

void TStageControl::NoteRelease(QWidget& control, const QMouseEvent& event)
{
    const bool click =
        FPressed && event.button() == Qt::LeftButton && control.rect().contains(event.position().toPoint());
    // Cleared on every release and before the slot runs, so one press gives at most one click.
    FPressed = false;
    if (click)
        Click(control);
}

TStageButton::TStageButton(QWidget* parent)
    : QPushButton(parent)
{
    // The signal also comes from the keyboard, so Space on a focused button runs OnClick too.
    connect(this, &QPushButton::clicked, this, [this] { Click(*this); });
}

TStageLabel::TStageLabel(QWidget* parent)
    : QLabel(parent)
{}

void TStageLabel::mousePressEvent(QMouseEvent* event)
{
    NotePress(*event);
    QLabel::mousePressEvent(event);
}

void TStageLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt handles the release first, so the slot runs after the widget has finished with the event.
    QLabel::mouseReleaseEvent(event);
    NoteRelease(*this, *event);
}

TStageEdit::TStageEdit(QWidget* parent)
    : QLineEdit(parent)
{}

void TStageEdit::mousePressEvent(QMouseEvent* event)
{
    NotePress(*event);
    QLineEdit::mousePressEvent(event);
}

void TStageEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    NoteRelease(*this, *event);
}

TStageCheckBox::TStageCheckBox(QWidget* parent)
    : QCheckBox(parent)
{
    connect(this, &QCheckBox::clicked, this, [this] { Click(*this); });
}

bool TStageCheckBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

}  // namespace course
