#pragma once
// A button drawn from the two faces of an image list (0 raised, 1 sunken),
// centred, with its text on top. It never takes the keyboard focus, so every
// key reaches the window. A button with a group index latches: it stays down
// after a click and releases the other buttons of its group under the same
// parent; one that may be released again toggles on every click.

#include <QWidget>

namespace widgets {

class TImageList;

class TFaceButton : public QWidget {
    Q_OBJECT
public:
    explicit TFaceButton(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const { return FText; }

    // The faces, shared by every button of the program and owned elsewhere.
    void SetImageList(const TImageList* faces);
    const TImageList* ImageList() const { return FFaces; }

    void SetGroupIndex(int index) { FGroupIndex = index; }
    int GroupIndex() const { return FGroupIndex; }
    void SetAllowAllUp(bool allow) { FAllowAllUp = allow; }
    bool Down() const { return FDown; }
    // Changes the latched state without running the click handler.
    void SetDown(bool down);

    // The face drawn now: 1 (sunken) while the mouse holds the button or it
    // is latched down and enabled, else 0 (raised).
    int FaceIndex() const;

    // What a mouse click does: toggle or latch, then the handler.
    void Click();

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ReleaseGroup();

    QString FText;
    const TImageList* FFaces = nullptr;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FDown = false;
    bool FPressed = false;
};

}  // namespace widgets
