/*
 * Carries a demonstration from the author's clicks to the course file. Recording starts by fixing
 * the course path, its outline and the document; once it stops, the steps go to a dialog, whose
 * signals lead to a write into the course or into a copy. A fault in writing goes back to that
 * dialog, which stays open with its steps. A write into the course also leaves the file's bytes
 * before and after it, from which the undo works. Each tool is switched through its menu action,
 * so code that wants one off unchecks the action and lets the toggled handler do the rest.
 */
#include "player/AuthorTools.h"

#include "course/CourseFileWrite.h"
#include "course/CourseLimits.h"
#include "courseware/DocSet.h"
#include "courseware/Docs.h"
#include "player/BodySync.h"
#include "player/DemoDialog.h"
#include "player/DemoRecorder.h"
#include "player/PlayerWindow.h"
#include "player/Report.h"
#include "player/StageProbe.h"
#include "player/StatusLine.h"

#include "platform/BoundedFile.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

namespace player {

TAuthorTools::TAuthorTools(TPlayerWindow& window, QMenu& menu, TStatusLine& status)
    : FWindow(window)
    , FStatus(status)
    , FProbeAction(menu.addAction(QStringLiteral("&Разметка")))
    , FRecordAction(menu.addAction(QStringLiteral("&Запись показа")))
    , FUndoAction(menu.addAction(QStringLiteral("&Отменить запись показа")))
    , FProbe(new TStageProbe([&window] { return window.Stage(); }, [&window] { return !window.Playback().Playing(); },
                             this))
    , FRecorder(new TDemoRecorder([&window] { return window.Stage(); },
                                  [&window] { return !window.Playback().Playing(); }, {}, this))
    , FBodies(new TBodySync(window, status, this))
{
    // Function keys, which a stage's edit does not take for itself.
    FProbeAction->setCheckable(true);
    FProbeAction->setShortcut(Qt::Key_F6);
    FProbeAction->setToolTip(QStringLiteral("Показывать место указателя на сцене; щелчок копирует строки"));
    FRecordAction->setCheckable(true);
    FRecordAction->setShortcut(Qt::Key_F7);
    connect(FProbeAction, &QAction::toggled, this, &TAuthorTools::ProbeToggled);
    connect(FRecordAction, &QAction::toggled, this, &TAuthorTools::RecordToggled);
    FUndoAction->setToolTip(QStringLiteral("Вернуть курс, каким он был до последней записи показа"));
    FUndoAction->setEnabled(false);
    connect(FUndoAction, &QAction::triggered, this, &TAuthorTools::UndoWrite);
    connect(FProbe, &TStageProbe::Said, &FStatus, &TStatusLine::SetInfo);
    connect(FRecorder, &TDemoRecorder::StepsChanged, this, &TAuthorTools::SayRecording);
    // Both actions are still unchecked, so no toggled signal comes from this; it greys them until
    // SetEnabled(true).
    SetEnabled(false);
}

TAuthorTools::~TAuthorTools() = default;

TDemoDialog* TAuthorTools::Dialog() const
{
    // A dialog that is done is gone, though it ends a moment later.
    return FDialog && FDialog->isVisible() ? FDialog.data() : nullptr;
}

void TAuthorTools::SetEnabled(bool enabled)
{
    if (!enabled) {
        // Enabling does not bring this watch back: that takes a new Follow with the course's path
        // and content.
        FBodies->Stop();
        FProbeAction->setChecked(false);
        // Goes through RecordToggled(false), so a recording in progress is stopped and its steps
        // are still offered in the dialog rather than lost.
        FRecordAction->setChecked(false);
    }
    FProbeAction->setEnabled(enabled);
    FRecordAction->setEnabled(enabled);
}

void TAuthorTools::ProbeToggled(bool on)
{
    // The recording ends inside this call, before the probe goes on, so the two never handle the
    // same click.
    if (on)
        FRecordAction->setChecked(false);
    FProbe->SetOn(on);
}

void TAuthorTools::RecordToggled(bool on)
{
    if (!on) {
        // The refusals below uncheck the action from inside this handler, which calls it again
        // with off. No recording runs then, so that inner call ends here and opens no dialog.
        if (!FRecorder->Recording())
            return;
        FRecorder->Stop();
        ShowRecorded();
        return;
    }
    // The probe goes off even if a check below then refuses the recording.
    FProbeAction->setChecked(false);
    const courseware::TDocs* docs = FWindow.Docs();
    const courseware::TDoc* current = docs != nullptr ? docs->DocList().Current() : nullptr;
    if (current == nullptr) {
        FStatus.SetInfo(QStringLiteral("Запись показа: выберите документ, чей показ записать"));
        FRecordAction->setChecked(false);
        return;
    }
    // Refused before the author records anything.
    if (const std::optional<QString> fault = DemoCannotBeWritten(FWindow.CoursePath())) {
        FRecordAction->setChecked(false);
        ReportError(*fault);
        return;
    }
    FCoursePath = FWindow.CoursePath();
    // FTarget still holds the outline of the previous recording. It is rebuilt with one pair of
    // title and level for each document, in list order.
    FTarget.Outline.clear();
    for (int i = 0; i < docs->DocList().Count(); ++i)
        FTarget.Outline.push_back({docs->DocList().Items(i)->Title(), docs->DocList().Items(i)->Level()});
    FTarget.Index = docs->SelIndex();
    FDocumentTitle = current->Title();
    // A dialog left from an earlier recording must go: FCoursePath, FTarget and FDocumentTitle now
    // describe the new one, and its buttons would write the old steps there.
    if (FDialog)
        FDialog->close();
    FRecorder->Start();
}

void TAuthorTools::SayRecording()
{
    // A change of steps outside a recording leaves the status line to whatever it tells.
    if (FRecorder->Recording())
        FStatus.SetInfo(QStringLiteral("Запись показа «%1»: шагов %2. Щёлкайте по сцене; F7 — закончить")
                            .arg(FDocumentTitle)
                            .arg(FRecorder->Steps().size()));
}

void TAuthorTools::ShowRecorded()
{
    if (FRecorder->Steps().empty()) {
        FStatus.SetInfo(QStringLiteral("Запись показа: щелчков по сцене не было, записывать нечего"));
        return;
    }
    // Takes away the step count and the F7 hint that SayRecording left.
    FStatus.SetInfo(QString());
    auto* dialog = new TDemoDialog(FDocumentTitle, FRecorder->Steps(), &FWindow);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &TDemoDialog::WriteChosen, this, &TAuthorTools::WriteRecorded);
    connect(dialog, &TDemoDialog::SaveCopyChosen, this, &TAuthorTools::AskForCopy);
    // A QPointer, so it becomes null by itself once the closed dialog is deleted.
    FDialog = dialog;
    // Returns at once; the author's choice arrives later through the signals connected above.
    dialog->open();
}

void TAuthorTools::WriteRecorded(course::TDemoWrite how)
{
    if (!FDialog)
        return;
    // A copy, because the count is told below, after the dialog has been accepted.
    const std::vector<course::TDemoStep> steps = FDialog->Steps();
    const TDemoText written = WriteDemoToCourse(FCoursePath, FTarget, steps, how);
    if (written.Fault) {
        // The steps stay in the dialog, to be written once the file allows
        // it, or into a copy.
        FDialog->SetFault(*written.Fault);
        return;
    }
    // Only the latest write can be undone: after two writes, the undo takes back the second and
    // leaves the first in the file.
    FWrittenPath = FCoursePath;
    FBeforeWrite = written.Before;
    FAfterWrite = written.After;
    FUndoAction->setEnabled(true);
    FDialog->accept();
    // If another course has been opened since the recording started, it stays on the stage and
    // only the file is changed.
    if (FWindow.CoursePath() == FCoursePath)
        FWindow.Reload();
    FStatus.SetInfo(QStringLiteral("Показ «%1» %2 в курс: шагов %3")
                        .arg(FDocumentTitle,
                             how == course::TDemoWrite::Append ? QStringLiteral("добавлен") : QStringLiteral("записан"))
                        .arg(steps.size()));
}

void TAuthorTools::AskForCopy()
{
    if (!FDialog)
        return;
    const QFileInfo course(FCoursePath);
    // For "unit.1.course" this suggests "unit.1-копия.course": completeBaseName keeps the inner
    // dots and suffix is what follows the last one.
    const QString suggested =
        course.absolutePath() + u'/' + course.completeBaseName() + QStringLiteral("-копия.") + course.suffix();
    const QString path = QFileDialog::getSaveFileName(FDialog, QStringLiteral("Сохранить курс с показом как"),
                                                      suggested, QStringLiteral("Курсы (*.course);;Все файлы (*)"));
    // An empty path means the author cancelled; the steps dialog stays as it was.
    if (!path.isEmpty())
        SaveCopy(path);
}

void TAuthorTools::SaveCopy(const QString& path)
{
    // Checked again after AskForCopy, since the file dialog runs an event loop in which the steps
    // dialog may have closed.
    if (!FDialog)
        return;
    const QString name = QFileInfo(path).fileName();
    // Both are made absolute first, so a relative path to the course is recognised as the course.
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(FCoursePath).absoluteFilePath()) {
        FDialog->SetFault(QStringLiteral("Копия должна быть другим файлом, чем сам курс."));
        return;
    }
    // A copy takes the steps in Replace mode; appending is offered only for the course itself.
    const TDemoText text = DemoText(FCoursePath, FTarget, FDialog->Steps(), course::TDemoWrite::Replace);
    if (text.Fault) {
        FDialog->SetFault(*text.Fault);
        return;
    }
    if (const std::optional<QString> fault = course::WriteCourseFile(path, text.After)) {
        FDialog->SetFault(QStringLiteral("Копия «%1» не записана: %2").arg(name, *fault));
        return;
    }
    // Counted while the dialog is still open. The undo fields are left alone, so after a copy the
    // undo still concerns the last write into the course.
    const std::size_t count = FDialog->Steps().size();
    FDialog->accept();
    FStatus.SetInfo(
        QStringLiteral("Показ «%1» записан в копию курса «%2»: шагов %3").arg(FDocumentTitle, name).arg(count));
}

void TAuthorTools::UndoWrite()
{
    if (FWrittenPath.isEmpty())
        return;
    const QString name = QFileInfo(FWrittenPath).fileName();
    const platform::TBoundedFile now = platform::ReadBoundedFile(FWrittenPath, course::MaxCourseFileSize);
    // The file must still be byte for byte what the write left, or restoring the old bytes would
    // also discard the later change. A body that TBodySync has set since counts as such a change.
    if (now.Status != platform::TBoundedFile::Read || now.Data != FAfterWrite) {
        ReportError(QStringLiteral("Запись показа не отменена: курс «%1» изменился после неё. "
                                   "Верните прежний показ в самом файле.")
                        .arg(name));
        return;
    }
    // After a failed write the undo fields stay, so the undo can be tried again.
    if (const std::optional<QString> fault = course::WriteCourseFile(FWrittenPath, FBeforeWrite)) {
        ReportError(QStringLiteral("Запись показа не отменена: курс «%1» не записан: %2").arg(name, *fault));
        return;
    }
    // Emptied before the reload, so the undo is spent: another call ends at the first check.
    const QString path = std::exchange(FWrittenPath, QString());
    FBeforeWrite.clear();
    FAfterWrite.clear();
    FUndoAction->setEnabled(false);
    if (FWindow.CoursePath() == path)
        FWindow.Reload();
    FStatus.SetInfo(QStringLiteral("Запись показа отменена: курс «%1» такой, каким был до неё").arg(name));
}

}  // namespace player
