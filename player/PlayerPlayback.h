#pragma once

#include "platform/PlaybackDevice.h"
#include "player/DrawnPointer.h"
#include "player/InputGuard.h"
#include "player/PlayerDevice.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QAbstractButton;
class QWidget;

namespace courseware {
class TCustomMacro;
class TDocs;
}  // namespace courseware

namespace player {

// The document set's four navigation actions.
enum class TNavigation { Back, Demo, Next, Prev };

// Runs the document set's navigation for the player's window, so that a macro
// it plays can be stopped and cannot turn against the player: the player's
// device is in place while a play runs, the user's input to the window is
// held back during its waits (Escape and the stop button stop it), a play may
// start another only up to MaxDepth deep, every step that names a control or
// a design point must name one of the stage, and any error is shown when it
// happens. A stage button a stopped or failed play left down is let up.
// Where the system's pointer cannot be moved, a play glides a pointer drawn
// over the window, from where the real one was last seen over it or from
// the stage's centre.
class TPlayerPlayback : public QObject {
    Q_OBJECT

public:
    // How many plays may run inside one another.
    static constexpr int MaxDepth = 3;

    explicit TPlayerPlayback(QWidget& window);
    ~TPlayerPlayback() override;

    void SetStopButton(QAbstractButton* button) { FGuard.SetStopButton(button); }

    // Back, Demo, Next or Prev of Docs: plays the current document's macro of
    // that name when it has steps, otherwise moves through the outline.
    void Navigate(courseware::TDocs& docs, TNavigation action);

    bool Playing() const { return FDepth > 0; }
    // The pointer plays draw; none where they move the system's.
    TDrawnPointer* DrawnPointer() const { return FDrawnPointer.data(); }
    int Depth() const { return FDepth; }
    // Ends the running play before its next step and every wait at once.
    void RequestStop();

    static QString ActionName(TNavigation action);

    // The course file the plays' macros were read from, which places a
    // failing step at its line.
    void SetCourseFile(QByteArray file) { FCourseFile = std::move(file); }

signals:
    // A play began (the first of any inside it) or the last one ended.
    void PlayingChanged(bool playing);

private:
    // The macro Navigate plays, or none when it only moves through the outline.
    static courseware::TCustomMacro* MacroOf(courseware::TDocs& docs, TNavigation action);
    // Whether every step of Macro names a component of Stage (or nothing);
    // reports the first that does not.
    bool StaysOnStage(courseware::TCustomMacro& macro, const QWidget& stage);
    // "строка N: документ …, MacroDemo, шаг K, step: What", from the course file.
    QString StepFaultLine(const QString& macroPath, int step, const QString& stepText, const QString& what) const;
    void Play(courseware::TDocs& docs, TNavigation action);
    void Begin();
    void StartDrawnPointer();
    void End(TNavigation action);
    void Refuse(const QString& text);

    TPlayerDevice FDevice;
    TInputGuard FGuard;
    std::unique_ptr<platform::TPlaybackDeviceScope> FDeviceScope;
    QPointer<QWidget> FStage;
    QPointer<TDrawnPointer> FDrawnPointer;
    int FDepth = 0;
    bool FFailed = false;
    QByteArray FCourseFile;
};

}  // namespace player
