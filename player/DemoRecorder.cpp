/*
 * While recording, an application-wide event filter turns left clicks on the stage's controls into
 * demonstration steps, and Add puts a wait before a step that came late enough. The functions
 * after the class put such steps into a course file. DemoCannotBeWritten looks only at the file's
 * first bytes, so it can run before recording starts. WriteDemoToCourse takes the new text from
 * DemoText, which reads the file afresh, and writes only when that gave no fault.
 */
#include "player/DemoRecorder.h"

#include "course/BodyValue.h"
#include "course/CourseFileWrite.h"
#include "course/CourseLimits.h"
#include "course/LibraryText.h"
#include "course/Stage.h"
#include "forms/FormStream.h"
#include "forms/FormTextLexer.h"
#include "forms/FormTextParser.h"
#include "platform/BoundedFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace player {

namespace {

// The control of Stage that Widget is or lies in; none off the stage.
QWidget* StageControlOf(const course::TStage& stage, QObject* watched)
{
    // The filter sees every object's events, so a watched object that is no widget gives null
    // here. The stage itself and widgets outside it climb past the top and also end as null.
    auto* widget = qobject_cast<QWidget*>(watched);
    while (widget != nullptr && widget->parentWidget() != &stage)
        widget = widget->parentWidget();
    return widget;
}

}  // namespace

TDemoRecorder::TDemoRecorder(std::function<course::TStage*()> stage, std::function<bool()> idle,
                             std::function<qint64()> clock, QObject* parent)
    : QObject(parent)
    , FStage(std::move(stage))
    , FIdle(std::move(idle))
    , FClock(std::move(clock))
{
    FSteady.start();
    if (!FClock)
        FClock = [this] { return FSteady.elapsed(); };
}

TDemoRecorder::~TDemoRecorder()
{
    Stop();
}

void TDemoRecorder::Start()
{
    // FLastStep may stay stale, because Add reads it only when FSteps is not empty: the first step
    // never gets a wait before it. Clearing FDown keeps the release of an earlier press out of the
    // new recording.
    FSteps.clear();
    FDown.clear();
    // Starting again while recording only drops the steps; the filter is already in place.
    if (!FRecording)
        QCoreApplication::instance()->installEventFilter(this);
    FRecording = true;
    emit StepsChanged();
}

void TDemoRecorder::Stop()
{
    if (!FRecording)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    FRecording = false;
}

void TDemoRecorder::Add(courseware::TMacroCmd cmd, const QString& control)
{
    const qint64 now = FClock();
    // A gap of exactly 300 ms adds no wait. Longer ones round to the nearest 100 by integer
    // division: 349 gives 399 / 100 * 100 = 300, and 350 gives 400. The cap keeps the value within
    // 31 bits before the narrowing cast.
    if (!FSteps.empty() && now - FLastStep > LeastPauseMs) {
        const qint64 pause = (now - FLastStep + PauseStepMs / 2) / PauseStepMs * PauseStepMs;
        FSteps.push_back({courseware::mcSleep, QString(), static_cast<std::uint32_t>(qMin<qint64>(pause, 0x7FFFFFFF))});
    }
    FSteps.push_back({cmd, control, 0});
    FLastStep = now;
}

bool TDemoRecorder::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const course::TStage* stage = FStage();
    // FIdle keeps the clicks a play makes itself from being recorded as the author's.
    if (mouse->button() != Qt::LeftButton || stage == nullptr || !FIdle())
        return false;
    const QWidget* control = StageControlOf(*stage, watched);
    // A control the steps cannot name is no step; an event passed on from a
    // control's child to the control is the same press.
    if (control == nullptr || control->objectName().isEmpty())
        return false;
    if (type == QEvent::MouseButtonPress && FDown.isEmpty()) {
        FDown = control->objectName();
        Add(courseware::mcMouseToControl, FDown);
        // The button-down step is pushed without Add, so no wait can come between the pointer's
        // arrival and the press. Add has just set FLastStep, so a long hold becomes a wait before
        // the button-up step.
        FSteps.push_back({courseware::mcMouseDown, FDown, 0});
        emit StepsChanged();
    } else if (type == QEvent::MouseButtonRelease && FDown == control->objectName()) {
        // Emptying FDown here makes the same release, passed on to a parent, match nothing, since
        // a control without a name was turned away above.
        Add(courseware::mcMouseUp, std::exchange(FDown, QString()));
        emit StepsChanged();
    }
    return false;
}

namespace {

QString BinaryRefused(const QString& name)
{
    return QStringLiteral("Курс «%1» хранится в двоичном виде, а показ записывается только в текстовый. "
                          "Переведите курс в текст (paltsekhod-forms text %1 КУРС.course), "
                          "откройте текст и запишите показ в нём.")
        .arg(name);
}

}  // namespace

std::optional<QString> DemoCannotBeWritten(const QString& path)
{
    // Reading no more than the signature's length keeps this cheap for a large course. A shorter
    // or unreadable file falls through to none.
    const platform::TBoundedFile start = platform::ReadFileStart(path, platform::FormSignature.size());
    if (start.Status == platform::TBoundedFile::Read && start.Data == platform::FormSignature)
        return BinaryRefused(QFileInfo(path).fileName());
    return std::nullopt;
}

TDemoText DemoText(const QString& path, const course::TDemoTarget& target, const std::vector<course::TDemoStep>& steps,
                   course::TDemoWrite how)
{
    TDemoText result;
    const QString name = QFileInfo(path).fileName();
    platform::TBoundedFile file = platform::ReadBoundedFile(path, course::MaxCourseFileSize);
    if (file.Status == platform::TBoundedFile::TooLarge)
        file.Error = QStringLiteral("файл больше %1 МБ, а курс не бывает таким большим")
                         .arg(course::MaxCourseFileSize / (1024 * 1024));
    if (file.Status != platform::TBoundedFile::Read) {
        result.Fault = QStringLiteral("Курс «%1» не прочитан: %2").arg(name, file.Error);
        return result;
    }
    if (file.Data.startsWith(platform::FormSignature)) {
        result.Fault = BinaryRefused(name);
        return result;
    }
    std::vector<course::TBodyValue> documents;
    try {
        // The whole text form must read before any byte of it is changed.
        platform::ObjectTextToBinary(QByteArrayView(file.Data));
        documents = course::FindBodyValues(file.Data);
    } catch (const platform::EParserError& error) {
        // This handler comes first because only the parser's error carries a line number for the
        // message.
        result.Fault = QStringLiteral("Курс «%1» сейчас не читается, показ не записан: строка %2: %3")
                           .arg(name)
                           .arg(error.Line())
                           .arg(error.What());
        return result;
    } catch (const platform::Exception& error) {
        result.Fault = QStringLiteral("Курс «%1» сейчас не читается, показ не записан: %2")
                           .arg(name, course::LibraryText(error.Message()));
        return result;
    }
    QString lost;
    // The index found in the outline is used on documents below, so OutlineOf must keep their
    // order and count.
    const std::optional<int> index = course::FindDemoTarget(target, course::OutlineOf(documents), lost);
    if (!index) {
        result.Fault = QStringLiteral("Показ не записан: %1 (курс «%2»). Запись сохранена: её можно записать "
                                      "в копию курса или отбросить.")
                           .arg(lost, name);
        return result;
    }
    // After must be built before the move on the next line, which takes the data away from file.
    result.After = course::WithMacroDemo(file.Data, documents[static_cast<std::size_t>(*index)], steps, how);
    result.Before = std::move(file.Data);
    return result;
}

TDemoText WriteDemoToCourse(const QString& path, const course::TDemoTarget& target,
                            const std::vector<course::TDemoStep>& steps, course::TDemoWrite how)
{
    const QString name = QFileInfo(path).fileName();
    // Asking first means a refused file is not even read, and the result then has empty Before and
    // After.
    if (const std::optional<QString> refused = course::WriteRefused(path))
        return {QStringLiteral("Курс «%1» не записан: %2.").arg(name, *refused), {}, {}};
    TDemoText text = DemoText(path, target, steps, how);
    if (text.Fault)
        return text;
    // When the write fails, Before and After stay filled beside the fault, so a caller must look
    // at Fault and not at After.
    if (const std::optional<QString> fault = course::WriteCourseFile(path, text.After))
        text.Fault = QStringLiteral("Курс «%1» не записан: %2").arg(name, *fault);
    return text;
}

}  // namespace player
