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

    // What failed (such as "«x.course» не перечитан") and its faults one a
    // line: the line shows the first with their count, the tooltip all of
    // them and that the course on screen is the one before. No faults clear it.
    void SetFault(const QString& what, const QString& faults);
    // The faults as given, and the line as shown.
    QString Fault() const { return FFaults; }
    QString FaultShown() const;
    void SetInfo(const QString& text);
    QString Info() const;

private:
    QLabel* FFault;
    QLabel* FInfo;
    QString FFaults;
};

}  // namespace player
