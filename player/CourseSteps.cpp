#include "player/CourseSteps.h"

#include "player/Report.h"
#include "player/StatusLine.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

namespace player {

TCourseSteps::TCourseSteps(TStatusLine& status, QString name)
    : FStatus(status)
    , FName(std::move(name))
    , FInfoBefore(status.Info())
{
    FSinceStep.start();
}

TCourseSteps::~TCourseSteps()
{
    if (!Stepped())
        return;
    // Each widget made posted itself a request to be polished; those the
    // last step left are sent now, while the new stage is still hidden: on a
    // shown stage every one would ask its parent for a new layout, and Qt
    // looks each such request up in the whole queue of posted events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
    FStatus.SetInfo(FInfoBefore);
}

void TCourseSteps::Step(const course::TReadingProgress& progress)
{
    if (FCancelled)
        throw TCancelled{};
    FLast = progress;
    if (progress.Objects < FirstStepAt || FSinceStep.elapsed() < StepMs)
        return;
    ++FSteps;
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QString objects = russian.toString(progress.Objects);
    const int percent = progress.Size > 0 ? static_cast<int>(progress.Position * 100 / progress.Size) : 0;
    switch (progress.Phase) {
    case course::TReadingProgress::Parsing:
        FStatus.SetInfo(QStringLiteral("Разбор курса «%1»: %2 %").arg(FName).arg(percent));
        Trace(QStringLiteral("parsing %1 objects %2 %").arg(progress.Objects).arg(percent));
        break;
    case course::TReadingProgress::Reading:
        FStatus.SetInfo(QStringLiteral("Чтение курса «%1»: объектов %2, %3 %").arg(FName, objects).arg(percent));
        Trace(QStringLiteral("reading %1 objects %2 %").arg(progress.Objects).arg(percent));
        break;
    case course::TReadingProgress::Checking:
        FStatus.SetInfo(QStringLiteral("Проверка курса «%1»: объектов %2").arg(FName, objects));
        Trace(QStringLiteral("checking %1 objects").arg(progress.Objects));
        break;
    }
    // The status line is painted and the user's input and the desktop's
    // requests are answered, as between any two events.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    FSinceStep.restart();
    if (FCancelled)
        throw TCancelled{};
}

}  // namespace player
