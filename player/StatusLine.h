#pragma once

#include <QWidget>

#include <optional>

class QFontMetrics;
class QLabel;

namespace player {

// One line under the player's buttons: a fault of the open course's file on
// the left, in red, and what the author's tools say on the right. Neither
// widens the window, however long: a fault too long for its room leaves out
// the middle of its place (the object, the document, the step) to show what
// is wrong whole, else it is cut after a whole word; its tooltip holds the
// first faults, as many as fit the screen, and a click on it shows every one
// in a view that scrolls.
class TStatusLine : public QWidget {
    Q_OBJECT

public:
    explicit TStatusLine(QWidget* parent = nullptr);

    // What failed (such as "«x.course» не перечитан") and its faults one a
    // line: the line shows the first with their count, the tooltip all of
    // those that fit the screen and that the course on screen is the one
    // before. No faults clear it.
    void SetFault(const QString& what, const QString& faults);
    // What the open course holds that plays but is likely a slip, one a
    // line, shown as a fault is, in brown rather than red, under the heading
    // What. No warnings clear the line as no faults do.
    void SetWarnings(const QString& what, const QStringList& warnings);
    // The colours of the two, as style sheets name them.
    static constexpr const char* FaultColour = "#b00000";
    static constexpr const char* WarningColour = "#8a5000";
    // The faults as given, the whole line, and the line as it fits.
    QString Fault() const { return FFaults; }
    QString FaultShown() const;
    QString FaultFitted() const;
    QString FaultTip() const;
    // Shows every fault in a view that scrolls, as a click on the line does.
    void ShowAllFaults();
    void SetInfo(const QString& text);
    QString Info() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Show(const QString& what, const QString& lead, const QString& counted, const QStringList& lines);
    void Fit();
    // The line with the middle of its first fault's place left out, or of
    // all that stands before the fault's own words, so that those fit Room
    // whole; none where they would not.
    std::optional<QString> PlaceElided(const QFontMetrics& metrics, int room) const;

    QLabel* FFault;
    QLabel* FInfo;
    QString FFaults;
    QStringList FFaultLines;
    QString FLead;
    QString FLine;
};

}  // namespace player
