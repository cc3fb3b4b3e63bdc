#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

namespace course {
class TStage;
}  // namespace course

namespace player {

// The author's ruler on the stage: while it is on, it tells where the pointer
// is in the stage's own coordinates and which control lies under it with its
// rectangle, and a click on the stage copies that control's place and size,
// or on empty stage a new design point, as lines of the course's text form.
// Clicks on the stage reach no control meanwhile. Positions are mapped
// through the stage widget itself, wherever it sits in the window.
class TStageProbe : public QObject {
    Q_OBJECT

public:
    // Stage gives the open course's stage or none; Idle says whether the
    // author's input is the author's own (no play runs).
    TStageProbe(std::function<course::TStage*()> stage, std::function<bool()> idle, QObject* parent = nullptr);
    ~TStageProbe() override;

    void SetOn(bool on);
    bool On() const { return FOn; }

    // The control of Stage whose rectangle holds Point (stage coordinates),
    // or none.
    static QWidget* ControlAt(const course::TStage& stage, QPoint point);
    // A control's Left, Top, Width and Height lines as its object in the
    // course file holds them.
    static QString ControlLines(const QWidget& control);
    // A new design point at Point, under a name no component of Stage has.
    static QString PointLines(const course::TStage& stage, QPoint point);
    // What the status line says with the pointer at Point.
    static QString Describe(const course::TStage& stage, QPoint point);

signals:
    // A line for the status line; empty when the probe is off.
    void Said(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Copy(const course::TStage& stage, QPoint point);

    std::function<course::TStage*()> FStage;
    std::function<bool()> FIdle;
    bool FOn = false;
    bool FInside = false;
    // Whether a button went down on the stage and is not up yet.
    bool FPressed = false;
};

}  // namespace player
