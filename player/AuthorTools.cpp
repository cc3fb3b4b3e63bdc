#include "player/AuthorTools.h"

#include "courseware/DocSet.h"
#include "courseware/Docs.h"
#include "player/BodySync.h"
#include "player/DemoDialog.h"
#include "player/DemoRecorder.h"
#include "player/PlayerWindow.h"
#include "player/Report.h"
#include "player/StageProbe.h"
#include "player/StatusLine.h"

#include <QAction>
#include <QMenu>

namespace player {

TAuthorTools::TAuthorTools(TPlayerWindow& window, QMenu& menu, TStatusLine& status)
    : FWindow(window)
    , FStatus(status)
    , FProbeAction(menu.addAction(QStringLiteral("&Разметка")))
    , FRecordAction(menu.addAction(QStringLiteral("&Запись показа")))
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
    connect(FProbe, &TStageProbe::Said, &FStatus, &TStatusLine::SetInfo);
    connect(FRecorder, &TDemoRecorder::StepsChanged, this, &TAuthorTools::SayRecording);
    SetEnabled(false);
}

TAuthorTools::~TAuthorTools() = default;

TDemoDialog* TAuthorTools::Dialog() const
{
    return FDialog.data();
}

void TAuthorTools::SetEnabled(bool enabled)
{
    if (!enabled) {
        FBodies->Stop();
        FProbeAction->setChecked(false);
        FRecordAction->setChecked(false);
    }
    FProbeAction->setEnabled(enabled);
    FRecordAction->setEnabled(enabled);
}

void TAuthorTools::ProbeToggled(bool on)
{
    if (on)
        FRecordAction->setChecked(false);
    FProbe->SetOn(on);
}

void TAuthorTools::RecordToggled(bool on)
{
    if (!on) {
        if (!FRecorder->Recording())
            return;
        FRecorder->Stop();
        ShowRecorded();
        return;
    }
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
    FDocument = docs->SelIndex();
    FDocumentTitle = current->Title();
    if (FDialog)
        FDialog->close();
    FRecorder->Start();
}

void TAuthorTools::SayRecording()
{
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
    FStatus.SetInfo(QString());
    auto* dialog = new TDemoDialog(FDocumentTitle, FRecorder->Steps(), &FWindow);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, &TAuthorTools::WriteRecorded);
    FDialog = dialog;
    dialog->open();
}

void TAuthorTools::WriteRecorded()
{
    if (const std::optional<QString> fault = WriteDemoToCourse(FCoursePath, FDocument, FRecorder->Steps())) {
        ReportError(*fault);
        return;
    }
    FStatus.SetInfo(
        QStringLiteral("Показ «%1» записан в курс: шагов %2").arg(FDocumentTitle).arg(FRecorder->Steps().size()));
    if (FWindow.CoursePath() == FCoursePath)
        FWindow.Reload();
}

}  // namespace player
