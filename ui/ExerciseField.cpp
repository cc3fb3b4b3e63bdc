#include "ui/ExerciseField.h"

#include <algorithm>

#include "desktop/Fonts.h"
#include "desktop/SystemColors.h"
#include "ui/KeyboardPicture.h"

namespace ui {

namespace {

constexpr int ScratchWidth = 28;
constexpr int TextLeft = 2;

void PrepareText(QPainter& painter, const QColor& color)
{
    painter.setFont(desktop::ExerciseFont());
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(color);
}

// Puts ch with the top of its text cell at cellTopLeft, as a text is placed
// on the field: the baseline lies one ascent below the cell's top.
void DrawCharacter(QPainter& painter, QPoint cellTopLeft, QChar ch)
{
    painter.drawText(cellTopLeft.x(), cellTopLeft.y() + painter.fontMetrics().ascent(), QString(ch));
}

// Fills the part of rect inside the image with one colour, pixel by pixel:
// the same pixels as the painter's fillRect, without a painter per key.
void FillRect(QImage& image, const QRect& rect, const QColor& color)
{
    const QRect area = rect.intersected(image.rect());
    const QRgb pixel = color.rgb();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + area.left(), line + area.right() + 1, pixel);
    }
}

// True when every pixel is either opaque or clear, as the exercise font's
// glyphs are: it is drawn without antialiasing.
bool OpaqueOrClear(const QImage& glyph)
{
    for (int y = 0; y < glyph.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(glyph.constScanLine(y));
        for (int x = 0; x < glyph.width(); ++x)
            if (const int alpha = qAlpha(line[x]); alpha != 0 && alpha != 255)
                return false;
    }
    return true;
}

// Puts the opaque pixels of a glyph that has no others on the field and
// leaves the clear ones: what the painter's drawImage does with such a glyph.
void DrawOpaquePixels(QImage& target, QPoint at, const QImage& glyph)
{
    for (int y = 0; y < glyph.height(); ++y) {
        const int ty = at.y() + y;
        if (ty < 0 || ty >= target.height())
            continue;
        const auto* from = reinterpret_cast<const QRgb*>(glyph.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(ty));
        for (int x = 0; x < glyph.width(); ++x) {
            const int tx = at.x() + x;
            if (tx >= 0 && tx < target.width() && qAlpha(from[x]) == 255)
                to[tx] = from[x];
        }
    }
}

}  // namespace

TExerciseField::TExerciseField(widgets::TPaintBox* paintBox, TKeyboardPicture& keyboard,
                               const trainer::TTrainerGame& game)
    : FPaintBox(paintBox)
    , FKeyboard(keyboard)
    , FGame(game)
{}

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
    FExerciseView->fill(desktop::clWhite);
}

void TExerciseField::DrawExerciseLines()
{
    if (!FExerciseView)
        return;
    FExerciseView->fill(desktop::clWhite);
    QPainter painter(FExerciseView.get());
    PrepareText(painter, desktop::clBtnFace());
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
    FillRect(*FExerciseView, marker, desktop::clPurple);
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

    // Only the letter's own pixels reach the field. The marker is cleared
    // before the letter is put down: the feet of Д, Ц and Щ reach into the
    // marker's rows and must stay black.
    FillRect(*FExerciseView, marker, desktop::clWhite);
    const TGlyph& glyph = TypedGlyph(ch);
    const QPoint at(cell.left() - TextLeft, cell.top());
    if (glyph.OpaqueOrClear) {
        DrawOpaquePixels(*FExerciseView, at, glyph.Image);
    } else {
        QPainter painter(FExerciseView.get());
        painter.drawImage(at, glyph.Image);
    }
    ShowOnPaintBox(QRect(cell.left() - TextLeft, cell.top(), ScratchWidth, LineHeight).united(marker));
    if (ch != u' ')
        FKeyboard.RestoreKey(ch);
}

const TExerciseField::TGlyph& TExerciseField::TypedGlyph(char16_t ch)
{
    auto found = FTypedGlyphs.find(ch);
    if (found != FTypedGlyphs.end())
        return found->second;
    QImage glyph(ScratchWidth, LineHeight, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        QPainter painter(&glyph);
        PrepareText(painter, desktop::clBlack);
        DrawCharacter(painter, QPoint(TextLeft, 0), QChar(ch));
    }
    const bool opaqueOrClear = OpaqueOrClear(glyph);
    return FTypedGlyphs.emplace(ch, TGlyph{std::move(glyph), opaqueOrClear}).first->second;
}

void TExerciseField::PaintBox1Paint(QPainter& painter) const
{
    if (FExerciseView)
        painter.drawImage(0, 0, *FExerciseView);
}

void TExerciseField::ShowOnPaintBox(const QRect& rect) const
{
    if (FPaintBox != nullptr)
        FPaintBox->Show(rect);
}

}  // namespace ui
