/*
 * Watches the mouse across the whole application while switched on, and turns what it sees over
 * the stage into status text and clipboard lines. Moves are only described and pass on, while
 * button events on the stage are swallowed. The stage and the idle state are asked for anew at
 * each mouse event, so the open course can change while the probe stays on. Two flags carry state
 * between events: whether the pointer was last over the stage, and whether a press was taken whose
 * release must be taken too.
 */
#include "player/StageProbe.h"

#include "course/Stage.h"
#include "platform/Components.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace player {

namespace {

const QString Lead = QStringLiteral("Разметка: ");

QString Rectangle(const QRect& rect)
{
    return QStringLiteral("Left %1, Top %2, Width %3, Height %4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// Whether Watched is the window that shows Stage, or a widget in it.
bool IsInStageWindow(const course::TStage& stage, QObject* watched)
{
    if (auto* widget = qobject_cast<QWidget*>(watched))
        return widget->window() == stage.window();
    // The window's handle is a QWindow and no widget, so the cast above misses it; mouse events
    // arrive there before any widget gets them.
    return watched == stage.window()->windowHandle();
}

// Whether Watched is the stage or a control of it in the stage's window; a
// window of its own that a control opened (an edit's menu) is left alone.
bool IsOnStage(const course::TStage& stage, QObject* watched)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && widget->window() == stage.window() && course::LiesOnStage(widget, stage);
}

}  // namespace

TStageProbe::TStageProbe(std::function<course::TStage*()> stage, std::function<bool()> idle, QObject* parent)
    : QObject(parent)
    , FStage(std::move(stage))
    , FIdle(std::move(idle))
{}

TStageProbe::~TStageProbe()
{
    // If the probe is on, this emits a last empty Said, so whatever a connected slot uses must
    // still exist.
    SetOn(false);
}

void TStageProbe::SetOn(bool on)
{
    // A repeated call neither installs the filter again nor emits Said.
    if (on == FOn)
        return;
    FOn = on;
    FInside = false;
    FPressed = false;
    if (on) {
        // Mouse moves go to the window whether or not a widget tracks them.
        QCoreApplication::instance()->installEventFilter(this);
        emit Said(Lead + QStringLiteral("наведите указатель на сцену; щелчок копирует строки"));
    } else {
        QCoreApplication::instance()->removeEventFilter(this);
        emit Said(QString());
    }
}

QWidget* TStageProbe::ControlAt(const course::TStage& stage, QPoint point)
{
    QWidget* child = stage.childAt(point);
    // childAt gives the deepest widget, perhaps an inner part of a control. Climbing to the
    // stage's direct child finds the control itself, whose geometry() is in stage coordinates.
    while (child != nullptr && child->parentWidget() != &stage)
        child = child->parentWidget();
    return child;
}

QString TStageProbe::ControlLines(const QWidget& control)
{
    const QRect rect = control.geometry();
    return QStringLiteral("    Left = %1\n    Top = %2\n    Width = %3\n    Height = %4\n")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

QString TStageProbe::PointLines(const course::TStage& stage, QPoint point)
{
    // Takes the lowest free number: with Point1 and Point3 on the stage, the new one is Point2.
    int number = 1;
    while (platform::FindComponent(&stage, QStringLiteral("Point%1").arg(number)) != nullptr)
        ++number;
    return QStringLiteral("  object Point%1: TDesignPoint\n    Left = %2\n    Top = %3\n  end\n")
        .arg(number)
        .arg(point.x())
        .arg(point.y());
}

QString TStageProbe::Describe(const course::TStage& stage, QPoint point)
{
    QString text = Lead + QStringLiteral("x %1, y %2").arg(point.x()).arg(point.y());
    // Both strings go in with one arg call, so a percent sign in a control's name is not taken for
    // a placeholder.
    if (const QWidget* control = ControlAt(stage, point))
        return text + QStringLiteral(" — %1: %2").arg(control->objectName(), Rectangle(control->geometry()));
    return text + QStringLiteral(" — пусто (щелчок даст точку)");
}

void TStageProbe::Copy(const course::TStage& stage, QPoint point)
{
    const QWidget* control = ControlAt(stage, point);
    const QString lines = control != nullptr ? ControlLines(*control) : PointLines(stage, point);
    QGuiApplication::clipboard()->setText(lines);
    emit Said(Lead + QStringLiteral("скопировано: ")
              + (control != nullptr ? control->objectName() + QStringLiteral(", ") + Rectangle(control->geometry())
                                    : QStringLiteral("точка x %1, y %2").arg(point.x()).arg(point.y())));
}

bool TStageProbe::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return false;
    const course::TStage* stage = FStage();
    if (stage == nullptr || !FIdle())
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Watched may be the window or any widget in it, each with its own local coordinates, so the
    // global position is the common ground.
    const QPoint point = stage->mapFromGlobal(mouse->globalPosition().toPoint());
    if (type == QEvent::MouseMove) {
        if (!IsInStageWindow(*stage, watched))
            return false;
        // The visible region leaves out what is scrolled out of view, where the pointer is really
        // over something else.
        const bool inside = stage->isVisible() && stage->visibleRegion().contains(point);
        if (inside)
            emit Said(Describe(*stage, point));
        else if (FInside)
            emit Said(Lead + QStringLiteral("наведите указатель на сцену"));
        FInside = inside;
        return false;
    }
    // Taken where the window gets it, before the window gives a control the
    // keyboard or the mouse; a press's release goes with it wherever it is.
    if (watched == stage->window()->windowHandle()) {
        const bool inside = stage->isVisible() && stage->visibleRegion().contains(point);
        if (type == QEvent::MouseButtonRelease) {
            // A press that began off the stage keeps its release, even if that comes over the
            // stage, so the widget that took the press is not left waiting.
            if (!FPressed)
                return false;
            // buttons() no longer holds the released one: with left and right down, letting go of
            // left keeps FPressed set until right is up too.
            FPressed = mouse->buttons() != Qt::NoButton;
            return true;
        }
        if (!inside)
            return false;
        FPressed = true;
        // Other buttons and the double-click event are swallowed as well, but copy nothing.
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            Copy(*stage, point);
        return true;
    }
    // Whatever is sent to a control itself reaches it no more.
    return IsOnStage(*stage, watched);
}

}  // namespace player
