#pragma once

#include "platform/Persistent.h"

#include <QLabel>
#include <QWidget>

// A form with published methods of both signatures and a few that are not
// published.
class TMethodsForm : public QWidget {
    Q_OBJECT

public:
    int ExecuteCalls = 0;
    platform::TPersistent* LastSender = nullptr;
    int HiddenCalls = 0;

    Q_INVOKABLE void NotASlot() {}

public slots:
    void DoExecute() { ++ExecuteCalls; }
    void DoNotify(platform::TPersistent* sender) { LastSender = sender; }
    void TakesAnInt(int) {}

private slots:
    void Hidden() { ++HiddenCalls; }
};

// A form on a Qt class that none of the project's forms derives from: its own
// slot is published, and none of QLabel's, QFrame's, QWidget's or QObject's.
class TLabelForm : public QLabel {
    Q_OBJECT

public:
    int ShowCalls = 0;

public slots:
    void ShowAgain() { ++ShowCalls; }
};
