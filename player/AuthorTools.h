#pragma once

#include "course/DemoTarget.h"
#include "course/MacroDemoText.h"

#include <QByteArray>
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
    QAction* UndoAction() const { return FUndoAction; }
    TStageProbe& Probe() const { return *FProbe; }
    TDemoRecorder& Recorder() const { return *FRecorder; }
    // Sets the bodies named in comments as their files are saved.
    TBodySync& Bodies() const { return *FBodies; }
    // The recorded steps waiting for the author's choice, or none.
    TDemoDialog* Dialog() const;

    // Writes the steps of the dialog into a copy of the course at Path, the
    // course itself left as it is; the dialog stays where it cannot.
    void SaveCopy(const QString& path);
    // Puts the course back as it was before the last write, unless its file
    // has changed since.
    void UndoWrite();

private:
    void ProbeToggled(bool on);
    void RecordToggled(bool on);
    void ShowRecorded();
    void WriteRecorded(course::TDemoWrite how);
    void AskForCopy();
    void SayRecording();

    TPlayerWindow& FWindow;
    TStatusLine& FStatus;
    QAction* FProbeAction;
    QAction* FRecordAction;
    QAction* FUndoAction;
    TStageProbe* FProbe;
    TDemoRecorder* FRecorder;
    TBodySync* FBodies;
    QPointer<TDemoDialog> FDialog;
    // The course file and its outline when the recording started: another
    // course opened meanwhile does not receive the steps, and the document is
    // found again however the file was edited.
    QString FCoursePath;
    course::TDemoTarget FTarget;
    QString FDocumentTitle;
    // The last write, to be undone: the file before and after it.
    QString FWrittenPath;
    QByteArray FBeforeWrite;
    QByteArray FAfterWrite;
};

}  // namespace player
