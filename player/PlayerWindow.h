#pragma once

#include "course/CourseFault.h"
#include "player/LiveReload.h"
#include "player/PlayerPlayback.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QScrollArea;
class QLabel;
class QMenuBar;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace courseware {
class TDocs;
}  // namespace courseware

namespace course {
class TStage;
}  // namespace course

namespace player {

class TAuthorTools;
class TCourseSteps;
class TStatusLine;

// The course player's window: the outline of the course's documents, the
// current document, the course's stage at its own size, and the buttons that
// run the document set's navigation, with a stop button for a running play.
// Without a course the window is empty and its buttons are disabled.
//
// None of the window's widgets has a name, so a course's steps, which bind
// names against the stage, cannot reach them; each play checks that too.
class TPlayerWindow : public QWidget {
    Q_OBJECT

public:
    // Where the stage's frame stands when no course is open.
    static constexpr int EmptyStageWidth = 400;
    static constexpr int EmptyStageHeight = 240;

    explicit TPlayerWindow(QWidget* parent = nullptr);
    ~TPlayerWindow() override;

    // Reads the course at Path and shows it instead of the open one. A course
    // that cannot be read is reported and the open one stays. While a play
    // runs, the play is stopped and the course opened after it. A large
    // course is read in steps, the open one staying shown and usable
    // meanwhile; another open, a reload, a play or closing the window during
    // them ends that reading, and what was asked for is done after it.
    bool OpenCourse(const QString& path);
    // Reads the open course's file again and shows it on the document that
    // was current (by its title, else its number, else the first). A course
    // that no longer reads keeps the one on screen and has its faults told in
    // the status line, where they do not stop the author's editing. The
    // window does so by itself when the file changes.
    void Reload();
    const QString& CoursePath() const { return FCoursePath; }
    // Whether a large course is being read in steps.
    bool Reading() const { return FSteps != nullptr; }
    // Asks for a course file and opens it; the menu that offers it is
    // disabled while a play runs.
    void OpenFromDialog();

    // Runs the document set's Back, Demo, Next or Prev, as the buttons do.
    void Navigate(TNavigation action);

    course::TStage* Stage() const;
    courseware::TDocs* Docs() const;
    TPlayerPlayback& Playback() { return FPlayback; }
    QTreeWidget* Outline() const { return FOutline; }
    QTextEdit* Document() const { return FDocument; }
    QPushButton* Button(TNavigation action) const { return FButtons[static_cast<int>(action)]; }
    QPushButton* StopButton() const { return FStopButton; }
    QMenuBar* Menu() const { return FMenu; }
    // Shows the stage, scrolling it where the screen has no room for it whole.
    QScrollArea* StageView() const { return FStageView; }
    TStatusLine* Status() const { return FStatus; }
    TAuthorTools& Author() const { return *FAuthor; }
    TLiveReload& LiveReload() { return FLiveReload; }

    // Traces where the stage and the buttons lie in the window.
    void TraceLayout();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Drops the author tools' last note, which told of a course or a document
    // that is no longer on screen.
    void ForgetNote();
    // The course at Path on a stage of its own and what it warns of, or none
    // and why not.
    std::unique_ptr<course::TStage> LoadStage(const QString& path, const platform::TBoundedFile& file,
                                              QByteArray& content, QString& fault,
                                              std::vector<course::TCourseFault>& warnings);
    void ReloadFrom(const platform::TBoundedFile& file);
    QPushButton* AddButton(const QString& caption, const QString& hint);
    // Shows the course read from Content at Path, puts its warnings in the
    // status line in place of what it told before, and watches the file, and
    // the files its bodies come from, for the next change.
    void ShowCourse(std::unique_ptr<course::TStage> stage, const QString& path, const QByteArray& content,
                    const std::vector<course::TCourseFault>& warnings);
    void ShowStage(std::unique_ptr<course::TStage> stage, const QString& path);
    void ShowOutline(const courseware::TDocs& docs);
    void DropStage();
    // Sizes the stage's view to the stage, or to what the screen leaves.
    void FitStage();
    void KeepOnScreen(const QRect& available);
    void UpdateControls();
    void PlayingChanged(bool playing);
    void OutlineClicked(QTreeWidgetItem* item);

    QMenuBar* FMenu;
    QTreeWidget* FOutline;
    QTextEdit* FDocument;
    QFrame* FStageFrame;
    QLabel* FNoCourse;
    std::array<QPushButton*, 4> FButtons{};
    QPushButton* FStopButton;
    TStatusLine* FStatus;
    TPlayerPlayback FPlayback;
    TLiveReload FLiveReload;
    // Its event filters go before the window's members do.
    std::unique_ptr<TAuthorTools> FAuthor;
    // The stage frame owns the open course's stage, as Qt's parent; the
    // window only points at it.
    QPointer<course::TStage> FStage;
    QString FCoursePath;
    // Ends the reading in steps, and does Action once it has ended (only the
    // last action asked for).
    void AfterReading(std::function<void()> action);
    // Whether the window is setting up the outline itself (no user's choice).
    bool FLinking = false;
    bool FShown = false;
    QScrollArea* FStageView = nullptr;
    // What the user asked for while a play ran, done once it has stopped.
    bool FCloseWhenStopped = false;
    QString FOpenWhenStopped;
    bool FReloadWhenStopped = false;
    QPointer<QWidget> FFocusBeforePlay;
    TCourseSteps* FSteps = nullptr;
    std::function<void()> FAfterReading;
};

}  // namespace player
