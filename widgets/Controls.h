#pragma once
// Plain controls of the windows: a bevelled panel, a picture, a rounded shape.

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QWidget>

class QPainter;

namespace widgets {

// A panel with an outer and an inner bevel, each raised, lowered or absent.
class TPanel : public QFrame {
    Q_OBJECT
public:
    enum class TBevel { None, Raised, Lowered };
    explicit TPanel(QWidget* parent = nullptr, TBevel outer = TBevel::Raised, TBevel inner = TBevel::None);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TBevel FOuter;
    TBevel FInner;
};

// Draws a one-pixel bevel along the edges of `r`: light at the upper left and
// dark at the lower right when raised, the reverse when lowered.
void DrawBevel(QPainter& painter, const QRect& r, TPanel::TBevel bevel, const QPalette& palette);

// A picture drawn at the top-left corner. A transparent picture leaves out
// every pixel of the colour of its bottom-left pixel.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return FPicture; }
    void SetTransparent(bool transparent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage FPicture;
    bool FTransparent = false;
};

// A filled rounded rectangle.
class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr);
    void SetBrushColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor FBrush = Qt::white;
};

}  // namespace widgets
