#pragma once
// A bar in a lowered bevel filled from the left with a solid colour up to
// its position, 0 to 100 per cent.

#include <QColor>
#include <QWidget>

namespace widgets {

class TProgressFill : public QWidget {
    Q_OBJECT
public:
    explicit TProgressFill(QWidget* parent = nullptr);

    void SetPosition(int position);
    int Position() const { return FPosition; }
    void SetFillColor(const QColor& color);
    // The part of the widget the fill covers at the current position.
    QRect FilledRect() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int FPosition = 0;
    QColor FFillColor;
};

}  // namespace widgets
