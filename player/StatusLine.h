#pragma once

#include <QWidget>

class QLabel;

namespace player {

// One line under the player's buttons: a fault of the open course's file on
// the left, in red, with every fault in its tooltip, and what the author's
// tools say on the right. Neither widens the window, however long.
class TStatusLine : public QWidget {
    Q_OBJECT

public:
    explicit TStatusLine(QWidget* parent = nullptr);

    // Faults one a line; the first is shown, with how many follow. Empty clears.
    void SetFault(const QString& faults);
    QString Fault() const;
    void SetInfo(const QString& text);
    QString Info() const;

private:
    QLabel* FFault;
    QLabel* FInfo;
};

} // namespace player
