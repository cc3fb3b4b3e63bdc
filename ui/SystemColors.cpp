#include "ui/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace ui {

namespace {

QColor PaletteColor(QPalette::ColorRole role)
{
    return QGuiApplication::palette().color(QPalette::Active, role);
}

}  // namespace

// The palette has no roles for a window caption or the workspace behind
// documents; Highlight and Mid are the closest in every scheme.
QColor clBtnFace() { return PaletteColor(QPalette::Button); }
QColor clBtnShadow() { return PaletteColor(QPalette::Dark); }
QColor clAppWorkSpace() { return PaletteColor(QPalette::Mid); }
QColor clActiveCaption() { return PaletteColor(QPalette::Highlight); }
QColor clHighlight() { return PaletteColor(QPalette::Highlight); }
QColor clWindowText() { return PaletteColor(QPalette::WindowText); }

QColor ColorFromTColor(trainer::TColor color)
{
    return QColor(trainer::RedOf(color), trainer::GreenOf(color), trainer::BlueOf(color));
}

}  // namespace ui
