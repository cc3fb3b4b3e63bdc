#include "desktop/FaultList.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace desktop {

namespace {

int RowsOf(const QString& line, const QFontMetrics& metrics, int width)
{
    const int advance = metrics.horizontalAdvance(line);
    return std::max(1, (advance + width - 1) / std::max(width, 1));
}

// Where a message box wraps its text at the latest, and what its frame, icon,
// margins and button take of the height.
constexpr int MessageBoxTextWidth = 460;
constexpr int MessageBoxChrome = 180;

}  // namespace

QString FaultsThatFit(const QStringList& faults, const QFontMetrics& metrics, int width, int height)
{
    const int budget = std::max(1, height / std::max(metrics.lineSpacing(), 1));
    int total = 0;
    for (const QString& fault : faults)
        total += RowsOf(fault, metrics, width);
    if (total <= budget)
        return faults.join(QLatin1Char('\n'));

    // One row stays free for what is left out.
    QStringList shown;
    int used = 0;
    for (const QString& fault : faults) {
        const int rows = RowsOf(fault, metrics, width);
        if (!shown.isEmpty() && used + rows > budget - 1)
            break;
        shown << fault;
        used += rows;
    }
    shown << QStringLiteral("и ещё %1").arg(faults.size() - shown.size());
    return shown.join(QLatin1Char('\n'));
}

QString FaultsForMessageBox(const QString& heading, const QStringList& faults, const QScreen* screen)
{
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    const int screenHeight = screen != nullptr ? screen->availableGeometry().height() : 600;
    int height = screenHeight - MessageBoxChrome;
    for (const QString& line : heading.split(QLatin1Char('\n')))
        height -= RowsOf(line, metrics, MessageBoxTextWidth) * metrics.lineSpacing();
    return FaultsThatFit(faults, metrics, MessageBoxTextWidth, height);
}

}  // namespace desktop
