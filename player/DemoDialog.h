#pragma once

#include "course/MacroDemoText.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace player {

// The recorded steps of a demonstration, one a line, for the author to edit
// before they go anywhere: Delete drops a step, Alt+Up and Alt+Down move it,
// F2 or a double click changes a pause. Then the steps replace the document's
// demonstration, go after its steps, go into a copy of the course, or are
// dropped. The dialog stays, the steps with it, until they are written.
class TDemoDialog : public QDialog {
    Q_OBJECT

public:
    TDemoDialog(const QString& document, std::vector<course::TDemoStep> steps, QWidget* parent = nullptr);

    const std::vector<course::TDemoStep>& Steps() const { return FSteps; }
    void RemoveStep(int row);
    // Moves the step at Row by By places, as far as the list goes.
    void MoveStep(int row, int by);
    void SetPause(int row, std::uint32_t mSeconds);
    // Why the last write failed, shown above the buttons; empty hides it.
    void SetFault(const QString& fault);
    QString Fault() const;

    QListWidget* StepList() const { return FList; }
    QPushButton* ReplaceButton() const { return FReplace; }
    QPushButton* AppendButton() const { return FAppend; }
    QPushButton* SaveCopyButton() const { return FSaveCopy; }

signals:
    void WriteChosen(course::TDemoWrite how);
    void SaveCopyChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refill(int current);
    void ItemEdited(int row);

    std::vector<course::TDemoStep> FSteps;
    QLabel* FCaption;
    QListWidget* FList;
    QLabel* FFault;
    QPushButton* FReplace;
    QPushButton* FAppend;
    QPushButton* FSaveCopy;
    QString FDocument;
    bool FFilling = false;
};

}  // namespace player
