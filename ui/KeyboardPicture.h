#pragma once
// The keyboard picture under the exercise field: the three letter rows with
// the Russian letters, and the disc in the finger's colour that covers the key
// of the next character to type.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include "widgets/PaintBox.h"

#include <array>

namespace ui {

class TKeyboardPicture {
public:
    static constexpr int Width = 601;
    static constexpr int Height = 151;
    static constexpr int DiscWidth = 37;
    static constexpr int DiscHeight = 39;
    // The template's background, left out when the picture is put on the panel.
    static constexpr QRgb TemplateBackground = 0xFFE0E0E0;

    // One block of keys in a row of the template: its vertical lines, left to
    // right; the keys lie between neighbouring lines.
    struct TKeyBlock {
        int Top;
        int Bottom;
        std::array<int, 8> Lines;
        int LineCount;
    };
    static const std::array<TKeyBlock, 6> KeyBlocks;

    // paintBox shows KeyboardView; it may be null (nothing is shown then).
    explicit TKeyboardPicture(widgets::TPaintBox* paintBox);

    // The template "Letters": white keys framed by black lines on light grey.
    static QImage DrawLettersTemplate();

    // Prints the letters on a template and puts it on clBtnFace: the view.
    void BuildKeyboardPicture();
    // Builds the view unless it is there: the window builds it once its first
    // frame is painted, as the level choice does not show it, and the first
    // disc or the keyboard's panel shown builds it should they come sooner.
    void BuildUnlessBuilt();
    // Covers the key of ch with its finger-colour disc; a character without a
    // key of its own (the space) changes nothing.
    void HighlightKey(char16_t ch);
    // Puts back what the last HighlightKey covered on the key of ch.
    void RestoreKey(char16_t ch);
    void PaintBox2Paint(QPainter& painter) const;

    const QImage& KeyboardView() const { return FKeyboardView; }
    // The area under the current disc; null while no key is highlighted.
    const QImage& KeySnapshot() const;

private:
    void ShowOnPaintBox(const QRect& rect) const;

    widgets::TPaintBox* FPaintBox;
    QImage FKeyboardView;
    QImage FKeySnapshot;
    bool FSnapshotHeld = false;
};

}  // namespace ui
