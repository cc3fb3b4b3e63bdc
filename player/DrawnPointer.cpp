#include "player/DrawnPointer.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QWindow>

#include <array>

namespace player {

namespace {

// The arrow, its tip at (0, 0), as the usual left-leaning pointer.
const std::array<QPoint, 7> Arrow{QPoint(0, 0),   QPoint(0, 16), QPoint(4, 12), QPoint(7, 19),
                                  QPoint(10, 18), QPoint(7, 11), QPoint(12, 11)};

}  // namespace

TDrawnPointer::TDrawnPointer(QWidget& window)
    : QWidget(&window)
    , FWindow(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    FWindow.installEventFilter(this);
    // The window's own mouse moves show where the real pointer is; they
    // reach its native window whether or not a widget tracks the mouse.
    qApp->installEventFilter(this);
}

void TDrawnPointer::Start(QPoint global)
{
    setGeometry(FWindow.rect());
    FTip = mapFromGlobal(global);
    show();
    // Widgets a course put in after the layer would otherwise cover it.
    raise();
    update(ArrowRect(FTip));
}

void TDrawnPointer::Stop()
{
    hide();
}

bool TDrawnPointer::WindowShown() const
{
    return FWindow.isVisible() && !FWindow.isMinimized();
}

bool TDrawnPointer::MoveTo(QPoint global)
{
    const QPoint tip = mapFromGlobal(global);
    if (!WindowShown() || !rect().contains(tip))
        return false;
    if (tip != FTip) {
        update(ArrowRect(FTip));
        FTip = tip;
        update(ArrowRect(FTip));
    }
    return true;
}

QRect TDrawnPointer::ArrowRect(QPoint tip) const
{
    // The arrow's extent and its outline's pen.
    return QRect(tip - QPoint(1, 1), QSize(15, 22));
}

bool TDrawnPointer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &FWindow && event->type() == QEvent::Resize && isVisible())
        setGeometry(FWindow.rect());
    else if ((event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
             && watched == FWindow.windowHandle()) {
        const auto* pointer = static_cast<const QSinglePointEvent*>(event);
        FLastSeen = pointer->globalPosition().toPoint();
    }
    return false;
}

void TDrawnPointer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPolygon arrow;
    for (const QPoint& corner : Arrow)
        arrow << FTip + corner;
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow);
}

}  // namespace player
