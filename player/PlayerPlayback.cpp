/*
 * Carries out a navigation action of a document set, either as a plain move through the outline or
 * as a macro play that can be stopped. Navigate chooses between the two, and Play wraps the set's
 * own action between Begin and End. Plays may nest: FDepth counts them, and only the outermost
 * Begin and End set up and take down the device, the input guard and the drawn pointer. An error a
 * play reports also becomes a stop request on the shared device, which is how enclosing plays
 * learn to end.
 */
#include "player/PlayerPlayback.h"

#include "course/CourseReading.h"
#include "course/LibraryText.h"
#include "course/Stage.h"
#include "courseware/DocSet.h"
#include "courseware/Macro.h"
#include "desktop/Pointer.h"
#include "platform/PlaybackDevice.h"
#include "player/Report.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

namespace player {

namespace {

// Lets up every button of Stage that a play pressed and did not release.
void ReleaseButtons(QWidget* stage)
{
    // The caller passes a guarded pointer, which is null if the stage was destroyed during the
    // play.
    if (stage == nullptr)
        return;
    // The search covers nested children too, and setDown(false) raises a button without emitting a
    // click.
    for (QAbstractButton* button : stage->findChildren<QAbstractButton*>())
        if (button->isDown())
            button->setDown(false);
}

// The set's action itself.
void Perform(courseware::TDocs& docs, TNavigation action)
{
    switch (action) {
    case TNavigation::Back: docs.Back(); break;
    case TNavigation::Demo: docs.Demo(); break;
    case TNavigation::Next: docs.Next(); break;
    case TNavigation::Prev: docs.Prev(); break;
    }
}

// The action's name in the trace.
QString TraceName(TNavigation action)
{
    switch (action) {
    case TNavigation::Back: return QStringLiteral("back");
    case TNavigation::Demo: return QStringLiteral("demo");
    case TNavigation::Next: return QStringLiteral("next");
    case TNavigation::Prev: return QStringLiteral("prev");
    }
    return {};
}

}  // namespace

// FGuard receives FDevice, so the header must keep FDevice declared before FGuard for it to be
// constructed first.
TPlayerPlayback::TPlayerPlayback(QWidget& window)
    : FGuard(window, FDevice)
{
    // The lambda reads FCourseFile at the moment of a fault, so a course file set later is the one
    // used.
    FDevice.SetStepPlacer([this](const QString& macroPath, int step, const QString& stepText, const QString& what) {
        return StepFaultLine(macroPath, step, stepText, what);
    });
    if (!desktop::SystemPointerMoves())
        FDrawnPointer = new TDrawnPointer(window);
}

TPlayerPlayback::~TPlayerPlayback()
{
    // At a depth above zero the outermost End has not run, so the filter Begin installed is still
    // on the application.
    if (FDepth > 0)
        qApp->removeEventFilter(&FGuard);
}

QString TPlayerPlayback::ActionName(TNavigation action)
{
    switch (action) {
    case TNavigation::Back: return QStringLiteral("Назад");
    case TNavigation::Demo: return QStringLiteral("Показ");
    case TNavigation::Next: return QStringLiteral("Далее");
    case TNavigation::Prev: return QStringLiteral("Предыдущий");
    }
    return {};
}

courseware::TCustomMacro* TPlayerPlayback::MacroOf(courseware::TDocs& docs, TNavigation action)
{
    courseware::TDoc* current = docs.DocList().Current();
    if (current == nullptr)
        return nullptr;
    courseware::TCustomMacro* macro = nullptr;
    switch (action) {
    case TNavigation::Back: macro = &current->MacroBack(); break;
    case TNavigation::Demo: macro = &current->MacroDemo(); break;
    case TNavigation::Next: macro = &current->MacroNext(); break;
    case TNavigation::Prev: macro = &current->MacroPrev(); break;
    }
    // An empty macro gives the same null as a missing current document; Navigate then moves
    // through the outline.
    return macro->Count() > 0 ? macro : nullptr;
}

void TPlayerPlayback::Navigate(courseware::TDocs& docs, TNavigation action)
{
    courseware::TCustomMacro* macro = MacroOf(docs, action);
    if (macro == nullptr) {
        // Moving through the outline plays nothing.
        Perform(docs, action);
        return;
    }
    const QString name = ActionName(action);
    // With MaxDepth 3, depths 0, 1 and 2 may start another play; a call arriving at depth 3 is
    // refused and the running three are told to stop.
    if (FDepth >= MaxDepth) {
        Refuse(QStringLiteral("«%1» не выполнен: уже выполняются %2 вложенных макроса — похоже, макрос курса "
                              "запускает сам себя. Все макросы остановлены.")
                   .arg(name)
                   .arg(FDepth));
        return;
    }
    QWidget* stage = docs.OwnerForm();
    if (stage == nullptr || !StaysOnStage(*macro, *stage)) {
        // A refused inner macro ends the plays around it as well; at depth 0 there is none to
        // stop.
        if (FDepth > 0)
            FDevice.RequestStop();
        return;
    }
    Play(docs, action);
}

bool TPlayerPlayback::StaysOnStage(courseware::TCustomMacro& macro, const QWidget& stage)
{
    for (int i = 0; i < macro.Count(); ++i) {
        courseware::TMacroItem* step = macro.Items(i);
        courseware::TComponentContainer* argument = step->ComponentArgument();
        if (argument == nullptr)
            continue;
        // Bound as the play would bind it; a name that binds to nothing is
        // the play's own error at that step.
        argument->SetName(argument->Name());
        const QObject* component = argument->Component();
        if (component != nullptr && !course::LiesOnStage(component, stage)) {
            ReportError(QStringLiteral("Макрос не запущен:\n")
                        + StepFaultLine(macro.GetNamePath(), i, step->GetDisplayName(),
                                        QStringLiteral("«%1» лежит вне сцены курса.").arg(argument->Name())));
            return false;
        }
    }
    return true;
}

QString TPlayerPlayback::StepFaultLine(const QString& macroPath, int step, const QString& stepText,
                                       const QString& what) const
{
    return course::FaultLine(course::StepFault(FCourseFile, macroPath, step, stepText, what));
}

void TPlayerPlayback::Play(courseware::TDocs& docs, TNavigation action)
{
    const QString name = ActionName(action);
    // Only the outermost play records the stage, because its End is what releases buttons there.
    if (FDepth == 0)
        FStage = docs.OwnerForm();
    Begin();
    Trace(QStringLiteral("play %1 started").arg(TraceName(action)));
    // A step runs now; only its own waits hold back input.
    const bool wasWaiting = FDevice.SetWaiting(false);
    try {
        Perform(docs, action);
    } catch (const EPointerStep& error) {
        FFailed = true;
        FDevice.RequestStop();
        // Input is held back only while this flag is true, so it is cleared before the report,
        // whatever the failed step left in it.
        FDevice.SetWaiting(false);
        ReportError(QStringLiteral("«%1» остановлен:\n%2").arg(name, error.Message()));
    } catch (const courseware::EMacroStepError& error) {
        FFailed = true;
        FDevice.RequestStop();
        FDevice.SetWaiting(false);
        ReportError(QStringLiteral("«%1» остановлен из-за ошибки в курсе:\n%2")
                        .arg(name, StepFaultLine(error.MacroPath(), error.Step(), error.StepText(),
                                                 course::LibraryText(error.Message()))));
    } catch (const platform::Exception& error) {
        FFailed = true;
        FDevice.RequestStop();
        FDevice.SetWaiting(false);
        ReportError(QStringLiteral("«%1» остановлен из-за ошибки в курсе:\n%2")
                        .arg(name, course::LibraryText(error.Message())));
    } catch (...) {
        // Exceptions of other types still close the play, so that FDepth and the event filter stay
        // balanced, and then go on to the caller.
        FDevice.SetWaiting(wasWaiting);
        End(action);
        throw;
    }
    // A play started from a timer inside a wait found the flag true; restoring it lets the guard
    // hold input back for the rest of that wait.
    FDevice.SetWaiting(wasWaiting);
    End(action);
}

void TPlayerPlayback::Begin()
{
    // A nested play stops here. Going on would clear a stop request or a failure that belongs to
    // the plays around it.
    if (FDepth++ > 0)
        return;
    FDevice.ClearStop();
    FFailed = false;
    StartDrawnPointer();
    FDeviceScope = std::make_unique<platform::TPlaybackDeviceScope>(FDevice);
    qApp->installEventFilter(&FGuard);
    emit PlayingChanged(true);
}

void TPlayerPlayback::StartDrawnPointer()
{
    if (!FDrawnPointer)
        return;
    // From where the user last had the pointer over the window, or else
    // from the middle of the stage.
    const QWidget* window = FDrawnPointer->parentWidget();
    std::optional<QPoint> from = FDrawnPointer->LastSeen();
    // A position outside the window is dropped: in a window 800 by 600, local point 900,100 is
    // rejected and the stage's centre is used instead.
    if (from && !window->rect().contains(window->mapFromGlobal(*from)))
        from.reset();
    if (!from && FStage)
        from = FStage->mapToGlobal(FStage->rect().center());
    // The window's own centre serves when there is neither a usable last position nor a stage.
    const QPoint start = from.value_or(window->mapToGlobal(window->rect().center()));
    FDrawnPointer->Start(start);
    const QPoint local = window->mapFromGlobal(start);
    Trace(QStringLiteral("pointer drawn from %1,%2").arg(local.x()).arg(local.y()));
    FDevice.SetDrawnPointer(FDrawnPointer.data());
}

void TPlayerPlayback::End(TNavigation action)
{
    const bool stopped = FDevice.StopRequested();
    // The failure is tested first because each handled error also requests a stop, and would
    // otherwise be traced as "stopped".
    Trace(QStringLiteral("play %1 %2")
              .arg(TraceName(action), FFailed   ? QStringLiteral("failed")
                                      : stopped ? QStringLiteral("stopped")
                                                : QStringLiteral("ended")));
    // Going from depth 2 to 1 leaves everything in place for the outer play; only going from 1 to
    // 0 takes it down.
    if (--FDepth > 0)
        return;
    qApp->removeEventFilter(&FGuard);
    FDeviceScope.reset();
    if (FDrawnPointer)
        FDrawnPointer->Stop();
    FDevice.SetDrawnPointer(nullptr);
    // After a normal end, buttons stay as the macro left them.
    if (stopped || FFailed)
        ReleaseButtons(FStage.data());
    FStage.clear();
    // Emitted last, when Playing() is already false and the guard is gone, so that slots see the
    // finished state.
    emit PlayingChanged(false);
}

void TPlayerPlayback::Refuse(const QString& text)
{
    FDevice.RequestStop();
    ReportError(text);
}

void TPlayerPlayback::RequestStop()
{
    // Outside a play the request is ignored.
    if (FDepth > 0)
        FDevice.RequestStop();
}

}  // namespace player
