#pragma once
// The exercise field above the keyboard: the lines of the current exercise in
// light grey on white, a purple bar under the next character to type, and the
// typed characters in black. It draws what the engine's game state says.

#include "trainer/TrainerGame.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include "widgets/PaintBox.h"

#include <map>
#include <memory>

namespace ui {

class TKeyboardPicture;

class TExerciseField {
public:
    static constexpr int Width = 601;
    static constexpr int Height = 251;
    static constexpr int CellWidth = 24;
    static constexpr int LineHeight = 50;

    // paintBox shows ExerciseView and may be null; the keyboard picture gets
    // the highlight of the key to press; game is read, never written.
    TExerciseField(widgets::TPaintBox* paintBox, TKeyboardPicture& keyboard, const trainer::TTrainerGame& game);

    // Top of line lineNo (1-based) at the given level.
    static int LineTop(int level, int lineNo);
    // The cell of character charNo (1-based): 24 pixels wide, one line high.
    static QRect CharCell(int level, int lineNo, int charNo);
    // The bar under character charNo of line lineNo.
    static QRect MarkerRect(int level, int lineNo, int charNo);

    void RecreateExerciseView();
    void DrawExerciseLines();
    void MarkNextLetter();
    void DrawTypedLetter();
    void PaintBox1Paint(QPainter& painter) const;

    // Null before the first game.
    const QImage* ExerciseView() const { return FExerciseView.get(); }

private:
    void ShowOnPaintBox(const QRect& rect) const;
    struct TGlyph {
        QImage Image;
        bool OpaqueOrClear;
    };
    // The black letter ch on a clear picture, drawn once per character and
    // kept, so that typing a letter allocates nothing.
    const TGlyph& TypedGlyph(char16_t ch);

    widgets::TPaintBox* FPaintBox;
    TKeyboardPicture& FKeyboard;
    const trainer::TTrainerGame& FGame;
    std::unique_ptr<QImage> FExerciseView;
    std::map<char16_t, TGlyph> FTypedGlyphs;
};

}  // namespace ui
