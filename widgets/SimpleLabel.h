#pragma once
// A label of fixed size: one centred line, or several lines laid out in the
// label with the alignment asked for. It can shorten a line that is too wide
// in its middle, keeping both ends readable, and draw its text with a sunken
// shadow for a three-dimensional look.

#include <QStringList>
#include <QWidget>

namespace widgets {

class TSimpleLabel : public QWidget {
    Q_OBJECT
public:
    explicit TSimpleLabel(QWidget* parent = nullptr);

    void SetCaption(const QString& text);
    void SetCaption(QStringView text);
    QString Caption() const { return FCaption; }
    void SetAlignment(Qt::Alignment alignment);
    // Several lines: the text is broken at its line breaks and, without path
    // ellipsis, wrapped at word boundaries.
    void SetMultiLine(bool multiLine);
    // Lines wider than the label lose characters in their middle to "...".
    void SetPathEllipsis(bool on);
    // Transparent labels draw no background of their own.
    void SetTransparent(bool transparent);
    // The shadow of the sunken 3D text: drawn `depth` pixels up and to the
    // left of the text in the button shadow colour; 0 draws flat text.
    void SetSunkenShadow(int depth);
    int SunkenShadow() const { return FShadowDepth; }

    // The lines as they are drawn, after any shortening.
    QStringList DisplayLines() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void DrawText(QPainter& painter, QPoint offset, const QColor& color) const;

    QString FCaption;
    Qt::Alignment FAlignment = Qt::AlignCenter;
    bool FMultiLine = false;
    bool FPathEllipsis = false;
    bool FTransparent = true;
    int FShadowDepth = 0;
};

}  // namespace widgets
