#pragma once
// A plain drawing surface: its OnPaint handler draws the whole widget.

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace widgets {

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    using TPaintHandler = std::function<void(QPainter&)>;

    explicit TPaintBox(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

    void SetOnPaint(TPaintHandler handler) { FOnPaint = std::move(handler); }

    // Puts `rect` of the picture on the screen at once: painted before this
    // returns, or, within a TScreenFrame, when the frame ends.
    void Show(const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        // The handler may draw only the part asked for: the clip says which.
        painter.setClipRect(event->rect());
        if (FOnPaint)
            FOnPaint(painter);
    }

private:
    TPaintHandler FOnPaint;
};

// While one lives, what paint boxes show is only marked, and its end paints
// all of it together with whatever else of the windows waits to be painted
// (labels marked by update()), in one pass and one flush to the screen: what
// one key changes reaches the screen together. Frames nest; the outermost
// one paints.
class TScreenFrame {
public:
    TScreenFrame();
    ~TScreenFrame();
    TScreenFrame(const TScreenFrame&) = delete;
    TScreenFrame& operator=(const TScreenFrame&) = delete;

    static bool Open();
    // Paints what is marked now, as the end of the frame would: before the
    // program waits on something (a modal dialog) with the frame still open.
    static void Flush();

private:
    friend class TPaintBox;
    static void Mark(TPaintBox* box, const QRect& rect);
};

}  // namespace widgets
