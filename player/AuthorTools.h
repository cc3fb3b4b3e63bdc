#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;

namespace player {

class TBodySync;
class TDemoDialog;
class TDemoRecorder;
class TPlayerWindow;
class TStageProbe;
class TStatusLine;

// The course author's menu of the player: "Разметка", which reads places and
// sizes off the stage, and "Запись показа", which records a demonstration by
// doing it and writes it into the course file, which the window then reloads.
// Beside them, the bodies that documents take from files are kept in step
// with those files. Only one of the two is on at a time: the ruler keeps clicks off the stage's
// controls, and a recording needs them to act. The window owns it and ends
// it before its own members.
class TAuthorTools : public QObject {
    Q_OBJECT

public:
    TAuthorTools(TPlayerWindow& window, QMenu& menu, TStatusLine& status);
    ~TAuthorTools() override;

    // Whether a course is open to work on.
    void SetEnabled(bool enabled);

    QAction* ProbeAction() const { return FProbeAction; }
    QAction* RecordAction() const { return FRecordAction; }
    TStageProbe& Probe() const { return *FProbe; }
    TDemoRecorder& Recorder() const { return *FRecorder; }
    // Sets the bodies named in comments as their files are saved.
    TBodySync& Bodies() const { return *FBodies; }
    // The recorded steps waiting for the author's choice, or none.
    TDemoDialog* Dialog() const;

private:
    void ProbeToggled(bool on);
    void RecordToggled(bool on);
    void ShowRecorded();
    void WriteRecorded();
    void SayRecording();

    TPlayerWindow& FWindow;
    TStatusLine& FStatus;
    QAction* FProbeAction;
    QAction* FRecordAction;
    TStageProbe* FProbe;
    TDemoRecorder* FRecorder;
    TBodySync* FBodies;
    QPointer<TDemoDialog> FDialog;
    // The course file and its document that were current when the recording
    // started: another course opened meanwhile does not receive the steps.
    QString FCoursePath;
    int FDocument = -1;
    QString FDocumentTitle;
};

}  // namespace player
