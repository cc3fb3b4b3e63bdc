#include "desktop/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace desktop {

namespace {

QColor PaletteColor(QPalette::ColorRole role)
{
    return QGuiApplication::palette().color(QPalette::Active, role);
}

}  // namespace

// The palette has no roles for a window caption or the workspace behind
// documents; Highlight and Mid are the closest in every scheme.
QColor clBtnFace()
{
    return PaletteColor(QPalette::Button);
}
QColor clBtnShadow()
{
    return PaletteColor(QPalette::Dark);
}
QColor clAppWorkSpace()
{
    return PaletteColor(QPalette::Mid);
}
QColor clActiveCaption()
{
    return PaletteColor(QPalette::Highlight);
}
QColor clHighlight()
{
    return PaletteColor(QPalette::Highlight);
}
QColor clWindowText()
{
    return PaletteColor(QPalette::WindowText);
}

}  // namespace desktop
