#pragma once
// A button drawn from a pair of face pictures (raised, sunken) with its text on
// top. It never takes the keyboard focus, so every key reaches the window.
// A latching button stays down after a click; one that may be released again
// toggles on every click.

#include <QImage>
#include <QWidget>

namespace ui {

class TFaceButton : public QWidget {
    Q_OBJECT
public:
    explicit TFaceButton(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const { return FText; }

    // The two faces: [0] raised, shown while up; [1] sunken, shown while held
    // or latched down. Shared by every button of the program.
    void SetFaces(const QImage* raised, const QImage* sunken);

    // Latching: a button with a group index other than 0 latches.
    void SetGroupIndex(int index) { FGroupIndex = index; }
    void SetAllowAllUp(bool allow) { FAllowAllUp = allow; }
    bool Down() const { return FDown; }
    // Changes the latched state without running the click handler.
    void SetDown(bool down);

    // Shows which face is drawn now: 0 raised, 1 sunken.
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
    QString FText;
    const QImage* FRaised = nullptr;
    const QImage* FSunken = nullptr;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FDown = false;
    bool FPressed = false;
};

}  // namespace ui
