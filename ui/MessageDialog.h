#pragma once
// The message dialog: a text of a few lines, an icon and a "Продолжить"
// button; its width follows the longest line of the text.

#include <QDialog>

namespace widgets {
class TFaceButton;
class TImage;
class TImageList;
class TSimpleLabel;
}  // namespace widgets

namespace ui {

class TForm8 : public QDialog {
    Q_OBJECT
public:
    static constexpr int DesignedClientWidth = 510;
    static constexpr int ClientHeight = 111;
    static constexpr int MaxOuterWidth = 800;

    explicit TForm8(QWidget* parent = nullptr);

    // The button faces: the "drawnButtons" list of the main window.
    void SetImageList(const widgets::TImageList* faces);

    // Sets title, text, width and icon, then shows the dialog modally and
    // returns when it is closed.
    void InitializeAndShow(const QString& text, const QString& caption, int kind);
    // Everything InitializeAndShow does before it shows the dialog.
    void Initialize(const QString& text, const QString& caption, int kind);

    // The line whose width sets the dialog's: the first longest line plus two spaces.
    static QString SampleLine(const QString& text);

    widgets::TSimpleLabel* Label() const { return FLabel; }
    widgets::TImage* Icon() const { return FIcon; }
    widgets::TFaceButton* Button() const { return FButton; }

public slots:
    void LMDMMButton1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    int FrameWidth();
    // Sets the label's and the window's width for the measured sample line,
    // within the outer-width limit for the frame as it is known now.
    void ApplyWidth();

    int FSampleWidth = 0;

    widgets::TFaceButton* FButton;
    widgets::TSimpleLabel* FLabel;
    widgets::TImage* FIcon;
};

}  // namespace ui
