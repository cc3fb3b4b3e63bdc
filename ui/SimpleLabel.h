#pragma once
// A label of fixed size whose text is centred, or laid out over several lines
// and aligned to the bottom edge.

#include <QWidget>

namespace ui {

class TSimpleLabel : public QWidget {
    Q_OBJECT
public:
    explicit TSimpleLabel(QWidget* parent = nullptr);

    void SetCaption(const QString& text);
    QString Caption() const { return FCaption; }
    void SetAlignment(Qt::Alignment alignment);
    void SetMultiLine(bool multiLine);
    void SetTransparent(bool transparent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString FCaption;
    Qt::Alignment FAlignment = Qt::AlignCenter;
    bool FMultiLine = false;
    bool FTransparent = true;
};

}  // namespace ui
