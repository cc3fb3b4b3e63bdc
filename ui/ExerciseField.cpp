#include "ui/ExerciseField.h"

#include "ui/Fonts.h"
#include "ui/KeyboardPicture.h"
#include "ui/SystemColors.h"

namespace ui {

namespace {

constexpr int ScratchWidth = 28;
constexpr int TextLeft = 2;

void PrepareText(QPainter& painter, const QColor& color)
{
    painter.setFont(ExerciseFont());
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(color);
}

// Puts ch with the top of its text cell at cellTopLeft, as a text is placed
// on the field: the baseline lies one ascent below the cell's top.
void DrawCharacter(QPainter& painter, QPoint cellTopLeft, QChar ch)
{
    painter.drawText(cellTopLeft.x(), cellTopLeft.y() + painter.fontMetrics().ascent(), QString(ch));
}

}  // namespace

TExerciseField::TExerciseField(QWidget* paintBox, TKeyboardPicture& keyboard, const trainer::TTrainerGame& game)
    : FPaintBox(paintBox), FKeyboard(keyboard), FGame(game)
{
}

int TExerciseField::LineTop(int level, int lineNo)
{
    // The block of level + 2 lines is centred in the field's height.
    return LineHeight * (lineNo - 1) + 25 * (3 - level);
}

QRect TExerciseField::CharCell(int level, int lineNo, int charNo)
{
    return QRect(TextLeft + CellWidth * (charNo - 1), LineTop(level, lineNo), CellWidth, LineHeight);
}

QRect TExerciseField::MarkerRect(int level, int lineNo, int charNo)
{
    return QRect(CellWidth * charNo - 22, LineTop(level, lineNo) + 38, CellWidth, 6);
}

void TExerciseField::RecreateExerciseView()
{
    FExerciseView = std::make_unique<QImage>(Width, Height, QImage::Format_RGB32);
    FExerciseView->fill(clWhite);
}

void TExerciseField::DrawExerciseLines()
{
    if (!FExerciseView)
        return;
    FExerciseView->fill(clWhite);
    QPainter painter(FExerciseView.get());
    PrepareText(painter, clBtnFace());
    // One cell per character keeps the grid exact whatever the font's advance.
    for (int lineNo = 1; lineNo <= FGame.LineCount() && lineNo <= trainer::MaxLines; ++lineNo) {
        const std::u16string& line = FGame.GameLines[lineNo];
        for (int charNo = 1; charNo <= static_cast<int>(line.size()); ++charNo)
            DrawCharacter(painter, CharCell(FGame.GameLevel, lineNo, charNo).topLeft(), QChar(line[charNo - 1]));
    }
}

void TExerciseField::MarkNextLetter()
{
    const char16_t ch = FGame.CursorChar();
    if (!FExerciseView || ch == 0)
        return;
    const QRect marker = MarkerRect(FGame.GameLevel, FGame.LineNo, FGame.CharNo);
    {
        QPainter painter(FExerciseView.get());
        painter.fillRect(marker, clPurple);
    }
    ShowOnPaintBox(marker);
    if (ch != u' ')
        FKeyboard.HighlightKey(ch);
}

void TExerciseField::DrawTypedLetter()
{
    const char16_t ch = FGame.CursorChar();
    if (!FExerciseView || ch == 0)
        return;
    const QRect cell = CharCell(FGame.GameLevel, FGame.LineNo, FGame.CharNo);
    const QRect marker = MarkerRect(FGame.GameLevel, FGame.LineNo, FGame.CharNo);

    // The letter goes on a clear scratch picture first, so only its own pixels
    // reach the field. The marker is cleared before the letter is put down:
    // the feet of Д, Ц and Щ reach into the marker's rows and must stay black.
    QImage scratch(ScratchWidth, LineHeight, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter painter(&scratch);
        PrepareText(painter, clBlack);
        DrawCharacter(painter, QPoint(TextLeft, 0), QChar(ch));
    }
    {
        QPainter painter(FExerciseView.get());
        painter.fillRect(marker, clWhite);
        painter.drawImage(QPoint(cell.left() - TextLeft, cell.top()), scratch);
    }
    ShowOnPaintBox(QRect(cell.left() - TextLeft, cell.top(), ScratchWidth, LineHeight).united(marker));
    if (ch != u' ')
        FKeyboard.RestoreKey(ch);
}

void TExerciseField::PaintBox1Paint(QPainter& painter) const
{
    if (FExerciseView)
        painter.drawImage(0, 0, *FExerciseView);
}


void TExerciseField::ShowOnPaintBox(const QRect& rect) const
{
    if (FPaintBox != nullptr)
        FPaintBox->repaint(rect);
}

}  // namespace ui
