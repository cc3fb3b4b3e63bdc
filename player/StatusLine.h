#pragma once

#include <QWidget>

class QLabel;

namespace player {

// One line under the player's buttons: a fault of the open course's file on
// the left, in red, and what the author's tools say on the right. Neither
// widens the window, however long: a fault too long for its room is cut after
// a whole word, its tooltip holds the first faults, and a click on it shows
// every one.
class TStatusLine : public QWidget {
    Q_OBJECT

public:
    explicit TStatusLine(QWidget* parent = nullptr);

    // How many faults the tooltip lists before it says how many more there are.
    static constexpr int TipFaults = 20;

    // What failed (such as "«x.course» не перечитан") and its faults one a
    // line: the line shows the first with their count, the tooltip all of
    // them and that the course on screen is the one before. No faults clear it.
    void SetFault(const QString& what, const QString& faults);
    // The faults as given, the whole line, and the line as it fits.
    QString Fault() const { return FFaults; }
    QString FaultShown() const;
    QString FaultFitted() const;
    QString FaultTip() const;
    // Shows every fault in a box, as a click on the line does.
    void ShowAllFaults() const;
    void SetInfo(const QString& text);
    QString Info() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();

    QLabel* FFault;
    QLabel* FInfo;
    QString FFaults;
    QString FWhat;
    QString FLine;
};

}  // namespace player
