#pragma once

#include "platform/Persistent.h"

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
