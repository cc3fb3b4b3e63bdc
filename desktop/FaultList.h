#pragma once
// A list of faults in a message box: no more of it than the screen can show.

#include <QFontMetrics>
#include <QString>
#include <QStringList>

class QScreen;

namespace desktop {

// The faults one a line, as many as fit `height` pixels of lines of
// `metrics` wrapped at `width`, then "и ещё N" for the N left out. The first
// fault is always shown.
QString FaultsThatFit(const QStringList& faults, const QFontMetrics& metrics, int width, int height);

// The same for a message box on `screen` (the primary screen when null)
// whose text begins with `heading`: the box's frame, icon and button and the
// heading take their share of the screen's height first.
QString FaultsForMessageBox(const QString& heading, const QStringList& faults, const QScreen* screen = nullptr);

}  // namespace desktop
