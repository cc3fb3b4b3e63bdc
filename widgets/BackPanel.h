#pragma once
// A panel without bevel that holds other controls; transparent or filled.

#include <QColor>
#include <QWidget>

namespace widgets {

class TBackPanel : public QWidget {
    Q_OBJECT
public:
    explicit TBackPanel(QWidget* parent = nullptr);
    void SetColor(const QColor& color);
    void SetTransparent(bool transparent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor FColor;
    bool FTransparent = false;
};

}  // namespace widgets
