#pragma once
// The engine's numeric colours as the windows draw them.

#include "trainer/Content.h"

#include <QColor>

namespace ui {

// An engine colour, $00BBGGRR.
inline QColor ColorFromTColor(trainer::TColor color)
{
    return QColor(trainer::RedOf(color), trainer::GreenOf(color), trainer::BlueOf(color));
}

}  // namespace ui
