#pragma once
// A plain drawing surface: its OnPaint handler draws the whole widget.

#include <QPainter>
#include <QWidget>

#include <functional>

namespace widgets {

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    using TPaintHandler = std::function<void(QPainter&)>;

    explicit TPaintBox(QWidget* parent = nullptr) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

    void SetOnPaint(TPaintHandler handler) { FOnPaint = std::move(handler); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (FOnPaint)
            FOnPaint(painter);
    }

private:
    TPaintHandler FOnPaint;
};

}  // namespace widgets
