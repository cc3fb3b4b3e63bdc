#include "ui/KeyboardPicture.h"

#include "desktop/Fonts.h"
#include "desktop/SystemColors.h"
#include "trainer/Content.h"
#include "ui/TrainerColors.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>

namespace ui {

namespace {

constexpr QRgb KeyLine = 0xFF000000;
constexpr QRgb KeyFace = 0xFFFFFFFF;

// The entry of the key that types ch, or 0 when ch has no key in the picture.
// The space shares its corner with "Ф" but has no key of its own.
int KeyOfLetter(char16_t ch)
{
    const int entryNo = trainer::FindKeyByLetter(ch);
    if (entryNo == 0 || !trainer::KeyLabelShown(entryNo))
        return 0;
    return entryNo;
}

QRect DiscRect(const trainer::TKeyboardTranslationItem& key)
{
    return QRect(key.KeyX, key.KeyY, TKeyboardPicture::DiscWidth, TKeyboardPicture::DiscHeight);
}

// Copies every pixel of source except those of the transparent colour.
void DrawTransparent(QImage& target, const QImage& source, QRgb transparent)
{
    const int width = std::min(source.width(), target.width());
    const int height = std::min(source.height(), target.height());
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < width; ++x)
            if (from[x] != transparent)
                to[x] = from[x];
    }
}

// Which pixels of the disc's rectangle the disc covers: an ellipse touching
// all four edges. A pixel belongs to it when its centre does; rasterised here
// rather than by the painter so that the disc is symmetric and reaches every
// edge.
using TDiscMask = std::array<std::array<bool, TKeyboardPicture::DiscWidth>, TKeyboardPicture::DiscHeight>;

const TDiscMask& DiscMask()
{
    static const TDiscMask mask = [] {
        TDiscMask m{};
        const double rx = TKeyboardPicture::DiscWidth / 2.0;
        const double ry = TKeyboardPicture::DiscHeight / 2.0;
        for (int y = 0; y < TKeyboardPicture::DiscHeight; ++y) {
            const double dy = (y + 0.5 - ry) / ry;
            for (int x = 0; x < TKeyboardPicture::DiscWidth; ++x) {
                const double dx = (x + 0.5 - rx) / rx;
                m[y][x] = dx * dx + dy * dy <= 1.0;
            }
        }
        return m;
    }();
    return mask;
}

// The disc in the finger colour on white, put on the picture by a bitwise AND
// of the colours: the white around it leaves the picture as it is, and black
// in the picture stays black. The view holds each colour the AND can give.
void DrawDiscAnd(QImage& target, QPoint at, QRgb fingerColor)
{
    const TDiscMask& mask = DiscMask();
    const QList<QRgb> table = target.colorTable();
    auto indexOf = [&](QRgb colour) {
        const auto found = std::find(table.begin(), table.end(), colour);
        return static_cast<uchar>(found == table.end() ? 0 : found - table.begin());
    };
    // What each index becomes under the disc.
    std::array<uchar, 256> covered{};
    for (int i = 0; i < table.size(); ++i)
        covered[static_cast<size_t>(i)] = indexOf((table[i] & fingerColor) | 0xFF000000);
    for (int y = 0; y < TKeyboardPicture::DiscHeight; ++y) {
        const int ty = at.y() + y;
        if (ty < 0 || ty >= target.height())
            continue;
        uchar* to = target.scanLine(ty);
        for (int x = 0; x < TKeyboardPicture::DiscWidth; ++x) {
            const int tx = at.x() + x;
            if (tx >= 0 && tx < target.width() && mask[y][x])
                to[tx] = covered[to[tx]];
        }
    }
}

// The view in eight bits a pixel: each colour of `picture` and each colour the
// finger discs make of it has an index. Null where they number more than 256.
QImage IndexedView(const QImage& picture)
{
    QList<QRgb> table;
    auto add = [&table](QRgb colour) {
        if (!table.contains(colour))
            table.push_back(colour);
    };
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width() && table.size() <= 256; ++x)
            add(row[x]);
    }
    const QList<QRgb> base = table;
    for (int entryNo = 1; entryNo <= trainer::KeyCount; ++entryNo) {
        const QRgb finger = ColorFromTColor(trainer::KeyEntry(entryNo).FingerColor).rgb();
        for (const QRgb colour : base)
            add((colour & finger) | 0xFF000000);
    }
    if (table.size() > 256)
        return {};
    QImage view(picture.size(), QImage::Format_Indexed8);
    if (view.isNull())
        return view;
    view.setColorTable(table);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        uchar* to = view.scanLine(y);
        QRgb last = 0;
        uchar index = 0;
        for (int x = 0; x < picture.width(); ++x) {
            if (x == 0 || from[x] != last) {
                last = from[x];
                index = static_cast<uchar>(table.indexOf(last));
            }
            to[x] = index;
        }
    }
    return view;
}

// Copies a size-sized area from fromAt in one view to toAt in another of
// the same colour table; the pixels outside either view are left out.
void CopyArea(const QImage& from, QPoint fromAt, QImage& to, QPoint toAt, QSize size)
{
    for (int y = 0; y < size.height(); ++y) {
        const int fy = fromAt.y() + y;
        const int ty = toAt.y() + y;
        if (fy < 0 || fy >= from.height() || ty < 0 || ty >= to.height())
            continue;
        const uchar* source = from.constScanLine(fy);
        uchar* target = to.scanLine(ty);
        for (int x = 0; x < size.width(); ++x) {
            const int fx = fromAt.x() + x;
            const int tx = toAt.x() + x;
            if (fx >= 0 && fx < from.width() && tx >= 0 && tx < to.width())
                target[tx] = source[fx];
        }
    }
}

// Rows put on the screen at a time from the eight-bit view, each band turned
// into the screen's pixels first: the toolkit would turn the whole view.
constexpr int BandRows = 16;

}  // namespace

const std::array<TKeyboardPicture::TKeyBlock, 6> TKeyboardPicture::KeyBlocks{{
    {0, 50, {0, 48, 96, 144, 192, 240}, 6},
    {0, 50, {264, 312, 360, 408, 456, 504, 552, 600}, 8},
    {50, 100, {12, 60, 108, 156, 204, 252}, 6},
    {50, 100, {276, 324, 372, 420, 468, 516, 564}, 7},
    {100, 150, {26, 74, 122, 170, 218, 266}, 6},
    {100, 150, {288, 336, 383, 431, 479, 527}, 6},
}};

TKeyboardPicture::TKeyboardPicture(widgets::TPaintBox* paintBox)
    : FPaintBox(paintBox)
{}

QImage TKeyboardPicture::DrawLettersTemplate()
{
    QImage picture(Width, Height, QImage::Format_RGB32);
    picture.fill(TemplateBackground);
    QPainter painter(&picture);
    // Lines are one-pixel rectangles, so no pen rule can shift or widen them.
    for (const TKeyBlock& block : KeyBlocks) {
        const int left = block.Lines[0];
        const int right = block.Lines[block.LineCount - 1];
        painter.fillRect(QRect(left, block.Top, right - left + 1, block.Bottom - block.Top + 1), QColor(KeyFace));
    }
    for (const TKeyBlock& block : KeyBlocks) {
        const int left = block.Lines[0];
        const int right = block.Lines[block.LineCount - 1];
        painter.fillRect(QRect(left, block.Top, right - left + 1, 1), QColor(KeyLine));
        painter.fillRect(QRect(left, block.Bottom, right - left + 1, 1), QColor(KeyLine));
        for (int i = 0; i < block.LineCount; ++i)
            painter.fillRect(QRect(block.Lines[i], block.Top, 1, block.Bottom - block.Top + 1), QColor(KeyLine));
    }
    return picture;
}

void TKeyboardPicture::BuildKeyboardPicture()
{
    // The template with its letters serves only to build the view, and goes
    // once it has.
    QImage picture = DrawLettersTemplate();
    {
        QPainter painter(&picture);
        const QFont font = desktop::ExerciseFont();
        painter.setFont(font);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        const int ascent = QFontMetrics(font).ascent();
        for (int entryNo = 1; entryNo <= trainer::KeyCount; ++entryNo) {
            const auto& key = trainer::KeyEntry(entryNo);
            const QPoint cell(key.KeyX + 7, key.KeyY - 4);
            // Each letter is printed on an opaque white cell, as a text is.
            painter.fillRect(QRect(cell, QSize(desktop::ExerciseCellWidth, desktop::ExerciseCellHeight)),
                             desktop::clWhite);
            painter.setPen(trainer::KeyLabelShown(entryNo) ? desktop::clBlack : desktop::clBtnFace());
            painter.drawText(cell.x(), cell.y() + ascent, QString(QChar(key.Letter)));
        }
    }

    QImage view(Width, Height, QImage::Format_RGB32);
    view.fill(desktop::clBtnFace());
    const QRgb transparent = picture.pixel(0, picture.height() - 1);
    DrawTransparent(view, picture, transparent);
    picture = QImage();
    // Held in eight bits a pixel, a quarter of the screen's four.
    FKeyboardView = IndexedView(view);
    FSnapshotHeld = false;
    ShowOnPaintBox(FKeyboardView.rect());
}

void TKeyboardPicture::BuildUnlessBuilt()
{
    if (FKeyboardView.isNull())
        BuildKeyboardPicture();
}

void TKeyboardPicture::HighlightKey(char16_t ch)
{
    const int entryNo = KeyOfLetter(ch);
    if (entryNo == 0)
        return;
    // A game's first letter may come before the window has built the view.
    BuildUnlessBuilt();
    const auto& key = trainer::KeyEntry(entryNo);
    const QRect rect = DiscRect(key);
    // One snapshot picture serves every key, so a key allocates nothing.
    if (FKeySnapshot.isNull()) {
        FKeySnapshot = QImage(DiscWidth, DiscHeight, QImage::Format_Indexed8);
        FKeySnapshot.setColorTable(FKeyboardView.colorTable());
        FKeySnapshot.fill(0);
    }
    CopyArea(FKeyboardView, rect.topLeft(), FKeySnapshot, QPoint(0, 0), rect.size());
    FSnapshotHeld = true;

    DrawDiscAnd(FKeyboardView, rect.topLeft(), ColorFromTColor(key.FingerColor).rgb());
    ShowOnPaintBox(rect);
}

void TKeyboardPicture::RestoreKey(char16_t ch)
{
    const int entryNo = KeyOfLetter(ch);
    if (entryNo == 0 || !FSnapshotHeld)
        return;
    const QRect rect = DiscRect(trainer::KeyEntry(entryNo));
    CopyArea(FKeySnapshot, QPoint(0, 0), FKeyboardView, rect.topLeft(), rect.size());
    FSnapshotHeld = false;
    ShowOnPaintBox(rect);
}

const QImage& TKeyboardPicture::KeySnapshot() const
{
    static const QImage none;
    return FSnapshotHeld ? FKeySnapshot : none;
}

void TKeyboardPicture::PaintBox2Paint(QPainter& painter) const
{
    if (FKeyboardView.isNull())
        return;
    const QRect area = (painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : FKeyboardView.rect())
                       & FKeyboardView.rect();
    if (area.isEmpty())
        return;
    const QList<QRgb> table = FKeyboardView.colorTable();
    QImage band(area.width(), std::min(BandRows, area.height()), QImage::Format_RGB32);
    if (band.isNull())
        return;
    for (int top = area.top(); top <= area.bottom(); top += BandRows) {
        const int rows = std::min(BandRows, area.bottom() + 1 - top);
        for (int y = 0; y < rows; ++y) {
            const uchar* from = FKeyboardView.constScanLine(top + y) + area.left();
            auto* to = reinterpret_cast<QRgb*>(band.scanLine(y));
            for (int x = 0; x < area.width(); ++x)
                to[x] = table[from[x]];
        }
        painter.drawImage(QPoint(area.left(), top), band, QRect(0, 0, area.width(), rows));
    }
}

void TKeyboardPicture::ShowOnPaintBox(const QRect& rect) const
{
    if (FPaintBox != nullptr)
        FPaintBox->Show(rect);
}

}  // namespace ui
