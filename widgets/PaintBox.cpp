#include "widgets/PaintBox.h"

#include <utility>

namespace widgets {

namespace {

int OpenFrames = 0;
// The last paint box marked in the open frame and what of it: repainting it
// paints everything else marked in its window too.
QPointer<TPaintBox> MarkedBox;
QRect MarkedRect;

}  // namespace

void TPaintBox::Show(const QRect& rect)
{
    if (TScreenFrame::Open())
        TScreenFrame::Mark(this, rect);
    else
        repaint(rect);
}

TScreenFrame::TScreenFrame()
{
    ++OpenFrames;
}

TScreenFrame::~TScreenFrame()
{
    if (--OpenFrames == 0)
        Flush();
}

bool TScreenFrame::Open()
{
    return OpenFrames > 0;
}

void TScreenFrame::Mark(TPaintBox* box, const QRect& rect)
{
    if (MarkedBox != nullptr && MarkedBox->window() != box->window())
        Flush();  // another window's: each window paints its own
    box->update(rect);
    if (MarkedBox != box)
        MarkedRect = QRect();
    MarkedBox = box;
    MarkedRect |= rect;
}

void TScreenFrame::Flush()
{
    const QPointer<TPaintBox> box = std::exchange(MarkedBox, nullptr);
    const QRect rect = std::exchange(MarkedRect, QRect());
    if (box != nullptr && !rect.isEmpty())
        box->repaint(rect);
}

}  // namespace widgets
