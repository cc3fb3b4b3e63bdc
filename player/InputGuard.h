#pragma once

#include <QAbstractButton>
#include <QObject>
#include <QPointer>

namespace player {

class TPlayerDevice;

// An application event filter that, while a play waits, holds back the
// user's keyboard and mouse input to one window: the play alone drives the
// stage then. Escape and a click on the stop button get through as a stop
// request. Input to other windows (a message box) passes, and so does
// everything that is not input: paints, timers, a close request.
class TInputGuard : public QObject {
    Q_OBJECT

public:
    TInputGuard(QWidget& window, TPlayerDevice& device);

    // The button whose click stops the play; none for none.
    void SetStopButton(QAbstractButton* button) { FStopButton = button; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool InWindow(const QObject* watched) const;
    bool ReachesStopButton(const QObject* watched, const QEvent* event) const;

    QWidget& FWindow;
    TPlayerDevice& FDevice;
    QPointer<QAbstractButton> FStopButton;
};

}  // namespace player
