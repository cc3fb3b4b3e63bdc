#pragma once
// A list of faults in a message box: no more of it than the screen can show,
// and the whole list one click away in a view that scrolls.

#include <QFontMetrics>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <memory>

class QDialog;
class QScreen;
class QWidget;

namespace desktop {

// The faults one a line, as many as fit `height` pixels of lines of
// `metrics` wrapped at `width`, then "и ещё N" for the N left out (`more`
// with N for %1). The first fault is always shown. Only the faults shown are
// measured, so the cost does not grow with the faults left out. Left, when
// given, receives N (0 when all are shown).
QString FaultsThatFit(const QStringList& faults, const QFontMetrics& metrics, int width, int height,
                      qsizetype* left = nullptr, const QString& more = QStringLiteral("и ещё %1"));

// The same for a message box on `screen` (the primary screen when null)
// whose text begins with `heading`: the box's frame, icon and button and the
// heading take their share of the screen's height first.
QString FaultsForMessageBox(const QString& heading, const QStringList& faults, const QScreen* screen = nullptr,
                            qsizetype* left = nullptr);

// Every fault under its heading in a read-only view that scrolls, with a
// button that closes it; owned by Parent, shown by the caller.
QDialog* AllFaultsView(const QString& heading, const QStringList& faults, QWidget* parent);

// A message box of Icon titled Title: the heading and the faults that fit
// Parent's screen (the primary screen without one); where some are left out,
// a «Все ошибки…» button opens AllFaultsView over the box, which stays open.
std::unique_ptr<QMessageBox> FaultBox(QMessageBox::Icon icon, const QString& title, const QString& heading,
                                      const QStringList& faults, QWidget* parent = nullptr);

}  // namespace desktop
