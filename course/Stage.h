#pragma once

#include <QString>
#include <QWidget>

namespace courseware {
class TDocs;
}  // namespace courseware

namespace platform {
class TFormClassRegistry;
class TPersistent;
}  // namespace platform

namespace course {

// The root object of a course file: a form of the course's own size that holds
// its document set, design points and controls. The player shows it inside
// its window; it stays a form of its own, so a course's names bind against
// the stage and never against the player's window.
//
// Its public slots are the methods that Execute and Notify steps may call.
// None of them plays a macro or navigates the outline in a way that could
// start another play.
class TStage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)

public:
    // The size a stage has when its file gives none.
    static constexpr int DefaultWidth = 400;
    static constexpr int DefaultHeight = 300;
    // A file may not ask for a stage larger than this.
    static constexpr int MaxSide = 4096;

    explicit TStage(QWidget* parent = nullptr);
    ~TStage() override;

    // Caption, ClientWidth and ClientHeight are read as Qt properties.

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption) { FCaption = caption; }
    int ClientWidth() const { return width(); }
    void SetClientWidth(int width);
    int ClientHeight() const { return height(); }
    void SetClientHeight(int height);

    // The course's document set: the first TDocs the stage owns, or none.
    courseware::TDocs* Docs() const;

public slots:
    // Execute steps (no arguments).
    // Empties every one-line edit of the stage.
    void ClearEdits();
    // Turns every check box of the stage over.
    void ToggleChecks();
    // Shows the first edit's text in the first label.
    void CopyEditToLabel();
    // Makes the outline's first document the current one.
    void SelectFirstDoc();

    // Notify steps (one argument: the document whose macro runs).
    // Shows the document's title in the first label.
    void ShowDocTitle(platform::TPersistent* sender);

private:
    template <typename TControl>
    TControl* First() const;

    QString FCaption;
};

// Whether Object is Stage itself or lies under it at any depth, a window of
// its own included: what a course's names may bind to. Stage is the form
// that owns a course, a TStage wherever a course file made it.
bool LiesOnStage(const QObject* object, const QWidget& stage);

// Lets a form reader make a course: the stage (class TStage), its controls
// (TButton, TLabel, TEdit, TCheckBox, each with an OnClick that names a
// slot of the stage), and the library's TDocs and TDesignPoint.
void RegisterCourseClasses(platform::TFormClassRegistry& classes);

}  // namespace course
