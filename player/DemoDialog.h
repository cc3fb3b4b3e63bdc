#pragma once

#include "course/MacroDemoText.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

namespace player {

// The recorded steps of a demonstration, one a line, with the choice of
// writing them into the course as the document's demonstration or dropping
// them.
class TDemoDialog : public QDialog {
    Q_OBJECT

public:
    TDemoDialog(const QString& document, const std::vector<course::TDemoStep>& steps, QWidget* parent = nullptr);

    QListWidget* StepList() const { return FSteps; }
    QPushButton* WriteButton() const { return FWrite; }

private:
    QListWidget* FSteps;
    QPushButton* FWrite;
};

}  // namespace player
