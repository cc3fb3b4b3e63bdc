// CheckCourse: what a course would do wrong at play, found before it plays.
#include "course/CourseCheck.h"

#include "course/CourseMap.h"
#include "course/CourseReading.h"
#include "course/RtfBody.h"
#include "course/Stage.h"
#include "course/StageControls.h"
#include "course/StageFit.h"
#include "courseware/DesignPoint.h"
#include "courseware/DocSet.h"
#include "courseware/Macro.h"
#include "forms/FormReader.h"
#include "platform/Components.h"
#include "platform/Persistent.h"
#include "platform/PublishedMethods.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>

namespace course {

namespace {

using courseware::TMacroArg;
using courseware::TMacroCmd;
using courseware::TMacroItem;

// The index is the one TMappedDoc::Macros and MappedMacroNames are walked with, so the cases must
// keep the order of those two; otherwise a step would be built in one macro and told under
// another's name. The default takes 3 and anything above it.
courseware::TMacro& MacroOf(const courseware::TDoc& doc, std::size_t index)
{
    switch (index) {
    case 0: return doc.MacroBack();
    case 1: return doc.MacroDemo();
    case 2: return doc.MacroNext();
    default: return doc.MacroPrev();
    }
}

// The last part of a place's path: the property, object or item it names.
QStringView LastPart(QStringView path)
{
    return path.sliced(path.lastIndexOf(u'.') + 1);
}

QString Quoted(const QString& name)
{
    return QStringLiteral("«%1»").arg(name);
}

// A pause longer than an hour plays, but no lesson waits that long.
constexpr quint32 MaxLikelySleep = 60 * 60 * 1000;

// Checks the document lists of a course read onto Stage. Each list is copied
// into a carrier bound to the stage, its steps made from the stored ones by
// the library's own conversion, so every name binds as it will at play.
class TCourseChecker {
public:
    // Step, when given, is called after each document, control and value
    // checked (a window may answer there, or end the check by throwing).
    TCourseChecker(const TCourseReading& reading, TStage& stage, std::function<void()> step = {})
        : FReading(reading)
        , FStage(stage)
        , FStep(std::move(step))
    {}

    void Check(const TMappedList& list)
    {
        // The reader refuses such a list and says so; building it would only
        // take long.
        if (list.Docs.size() > static_cast<std::size_t>(courseware::MaxDocuments))
            return;
        CheckOutline(list);
        courseware::TDocsCompCont carrier(&FStage);
        courseware::TDocList& docs = carrier.DocList();
        for (const TMappedDoc& mapped : list.Docs) {
            // A negative level counts as 0; passing 0 keeps the arithmetic small.
            docs.Add(std::max(mapped.Level, 0))->SetTitle(mapped.Title);
            CheckBody(mapped);
            Step();
        }
        // Steps once every document exists, so that select steps see the
        // whole outline.
        for (int i = 0; i < docs.Count(); ++i) {
            Step();
            const TMappedDoc& mapped = list.Docs[static_cast<std::size_t>(i)];
            const courseware::TDoc& doc = *docs.Items(i);
            FOutline.Documents.push_back({doc.Level(), mapped.Level, mapped.Title});
            for (std::size_t m = 0; m < mapped.Macros.size(); ++m) {
                if (mapped.Macros[m].empty())
                    continue;
                TCheckedMacro& macro = FOutline.Macros.emplace_back();
                macro.Document = i;
                macro.Name = QLatin1String(MappedMacroNames[m]);
                for (const TMappedStep& step : mapped.Macros[m]) {
                    const TMacroItem* live = Live(step, MacroOf(doc, m));
                    if (live != nullptr)
                        macro.Steps.push_back({live->GetDisplayName(), true});
                    else
                        macro.Steps.push_back({QString::fromLatin1(step.Cmd), false});
                    if (live != nullptr) {
                        CheckStep(step, *live);
                        WarnUnused(step, *live);
                    }
                }
            }
        }
    }

    void Add(qint64 offset, const QString& what) { FFaults.push_back({offset, what}); }
    void Add(const TStreamFault& fault) { FFaults.push_back(fault); }
    void Warn(qint64 offset, const QString& what) { FWarnings.push_back({offset, what}); }

    std::vector<TCourseFault> Faults() const { return Located(FFaults); }
    std::vector<TCourseFault> Warnings() const { return Located(FWarnings); }

    const TCourseOutline& Outline() const { return FOutline; }

    // What the stage as a whole must be: one document set whose Selected
    // names one of its documents, and every control within the stage.
    void CheckStage()
    {
        const QList<courseware::TDocs*> sets = FStage.findChildren<courseware::TDocs*>(Qt::FindDirectChildrenOnly);
        if (sets.isEmpty())
            Add(0, QStringLiteral("в курсе нет набора документов (объекта класса TDocs)"));
        for (qsizetype i = 1; i < sets.size(); ++i)
            if (const platform::TValuePlace* place = FReading.PlaceOf(sets[i]->objectName()))
                Add(place->Begin,
                    QStringLiteral("второй набор документов %1: в курсе он один").arg(Quoted(sets[i]->objectName())));
        for (courseware::TDocs* docs : sets) {
            const platform::TValuePlace* place = FReading.PlaceOf(docs->objectName() + QStringLiteral(".Selected"));
            int selected = 0;
            // A value the reader took reads again alike.
            if (place == nullptr || place->Refused
                || !FReading.ReadAt(*place, [&selected](platform::TReader& r) { selected = r.ReadInteger(); }))
                continue;
            if (selected < -1 || selected >= docs->Count())
                Add(place->Begin, QStringLiteral("Selected %1 не называет документ: значение должно лежать в -1..%2")
                                      .arg(selected)
                                      .arg(docs->Count() - 1));
        }
        const QRect stage(QPoint(0, 0), FStage.size());
        for (QWidget* control : FStage.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            Step();
            if (dynamic_cast<TStageControl*>(control) == nullptr || stage.contains(control->geometry()))
                continue;
            const platform::TValuePlace* place = FReading.PlaceOf(control->objectName());
            Add(place != nullptr ? place->Begin : 0,
                QStringLiteral("элемент %1 в точке %2,%3 размером %4×%5 не помещается на сцене %6×%7")
                    .arg(Quoted(control->objectName()))
                    .arg(control->x())
                    .arg(control->y())
                    .arg(control->width())
                    .arg(control->height())
                    .arg(stage.width())
                    .arg(stage.height()));
        }
    }

    // Where the player's window for the stage would not fit the small
    // screen: at the stage's width where that alone is too wide, else at
    // its height.
    void WarnOfSize()
    {
        const std::optional<QString> fault = StageFitFault(FStage.width(), FStage.height());
        if (!fault)
            return;
        const bool wide = StageFitFault(FStage.width(), 0).has_value();
        const platform::TValuePlace* place =
            FReading.PlaceOf(wide ? QStringLiteral("ClientWidth") : QStringLiteral("ClientHeight"));
        Warn(place != nullptr ? place->Begin : 0, *fault);
    }

    // A value given a second time in the same object or item: the reader
    // keeps the last, so the first was likely meant to be another property.
    // Places come outermost first, each inside the one that holds it, so the
    // holders of the place at hand are a stack; an earlier place of the same
    // path lies in the same holder when it begins inside it. Objects without
    // a name share a path, as their properties do, so it is the holder that
    // tells one's properties from another's. A value inside one already told
    // (the steps of a macro given twice) is not told again, nor is a second
    // object without a name.
    void WarnRepeated()
    {
        const std::vector<platform::TValuePlace>& places = FReading.Places();
        // Each place's latest earlier place of its path, then, once the place
        // is passed, the first place of its path in its holder.
        std::vector<std::uint32_t> first = FReading.EarlierOfSamePath();
        std::vector<const platform::TValuePlace*> holders;
        qint64 toldEnd = -1;
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (i % 1024 == 0)
                Step();
            const platform::TValuePlace& place = places[i];
            while (!holders.empty() && holders.back()->End <= place.Begin)
                holders.pop_back();
            const qint64 holderBegin = holders.empty() ? 0 : holders.back()->Begin;
            holders.push_back(&place);
            const std::uint32_t before = first[i];
            if (before == TCourseReading::NoPlace || places[before].Begin < holderBegin) {
                first[i] = static_cast<std::uint32_t>(i);
                continue;
            }
            first[i] = first[before];
            if (place.Begin < toldEnd || place.Refused || LastPart(place.Path).startsWith(u'('))
                continue;
            toldEnd = place.End;
            const platform::TValuePlace& told = places[first[i]];
            const QString where = FReading.Binary() ? QStringLiteral("смещение %1").arg(told.Begin)
                                                    : QStringLiteral("строка %1").arg(FReading.LineAt(told.Begin));
            // The place names the property.
            Warn(place.Begin,
                 QStringLiteral("задано второй раз (первый раз — %1), действует последнее значение").arg(where));
        }
    }

private:
    void Step() const
    {
        if (FStep)
            FStep();
    }

    std::vector<TCourseFault> Located(std::vector<TStreamFault> sorted) const
    {
        std::ranges::stable_sort(sorted, {}, &TStreamFault::Offset);
        std::vector<TCourseFault> located;
        for (const TStreamFault& fault : sorted)
            located.push_back(FReading.Locate(fault));
        return located;
    }

    // The words of an argument's value: a name in quotes, a number as it is.
    static QString ValueText(const TMappedStep& step, TMacroArg arg)
    {
        switch (arg) {
        case TMacroArg::Control: return Quoted(step.Control.Text);
        case TMacroArg::mSeconds: return QString::number(step.mSeconds);
        case TMacroArg::Method: return Quoted(step.Method.Text);
        case TMacroArg::Point: return Quoted(step.Point.Text);
        case TMacroArg::SelectDocIndex: return QString::number(step.SelectDocIndex);
        case TMacroArg::Notify: return Quoted(step.Notify.Text);
        }
        return {};
    }

    // Each argument of the step its command has no use for: playback
    // passes over it, and the author likely meant another command.
    void WarnUnused(const TMappedStep& step, const TMacroItem& live)
    {
        for (const TMacroArg arg : {TMacroArg::Control, TMacroArg::mSeconds, TMacroArg::Method, TMacroArg::Point,
                                    TMacroArg::SelectDocIndex, TMacroArg::Notify}) {
            const qint64 offset = step.OffsetOf(arg);
            if (offset >= 0 && !courseware::MacroCmdUses(live.Cmd(), arg))
                Warn(offset, QStringLiteral("%1 %2 не действует: шаг %3 его не использует")
                                 .arg(QLatin1String(courseware::MacroArgProperty(arg)), ValueText(step, arg),
                                      CommandName(live)));
        }
    }

    // About how long a pause of Ms milliseconds takes, in hours or days.
    static QString Duration(quint32 ms)
    {
        constexpr double Hour = 3600.0 * 1000.0;
        const double hours = ms / Hour;
        if (hours < 48)
            return QStringLiteral("около %1 ч").arg(std::lround(hours));
        return QStringLiteral("около %1 сут.").arg(std::lround(hours / 24));
    }

    // Where a step's missing argument is told: at its command.
    static qint64 Where(const TMappedStep& step) { return step.CmdOffset >= 0 ? step.CmdOffset : step.Offset; }

    static QString CommandName(const TMacroItem& live)
    {
        return QString::fromLatin1(courseware::MacroCmdIdent(live.Cmd()));
    }

    void CheckOutline(const TMappedList& list)
    {
        // The level each document gets once the list has placed it.
        int placed = -1;
        for (std::size_t i = 0; i < list.Docs.size(); ++i) {
            const TMappedDoc& doc = list.Docs[i];
            const qint64 offset = doc.LevelOffset >= 0 ? doc.LevelOffset : doc.Offset;
            const int wanted = std::max(doc.Level, 0);
            const int allowed = placed + 1;
            if (doc.Level < 0)
                Add(offset, QStringLiteral("уровень %1 меньше 0; список читает его как 0").arg(doc.Level));
            else if (i == 0 && doc.Level > 0)
                Add(offset, QStringLiteral("у первого документа уровень %1; список читает его как 0").arg(doc.Level));
            else if (wanted > allowed)
                Add(offset,
                    QStringLiteral(
                        "уровень %1 после уровня %2 спускается больше чем на один уровень; список читает его как %3")
                        .arg(doc.Level)
                        .arg(list.Docs[i - 1].Level)
                        .arg(allowed));
            placed = std::min(wanted, allowed);
        }
    }

    void CheckBody(const TMappedDoc& doc)
    {
        if (doc.RTF.isEmpty())
            return;
        const TRtfBodyCheck body = CheckRtfBody(doc.RTF);
        if (body.Bound)
            Add(doc.RTFOffset, *body.Bound);
        else if (!body.Problems.isEmpty())
            Add(doc.RTFOffset,
                QStringLiteral("текст документа (RTF) читается с ошибками: %1").arg(ProblemSummary(body.Problems)));
    }

    // The live step the stored one becomes at play, in Macro; none for an
    // unknown command, which the reader told. A step without a command is a
    // Notify step, as for the reader.
    const TMacroItem* Live(const TMappedStep& step, courseware::TMacro& macro)
    {
        const std::optional<TMacroCmd> cmd =
            step.CmdOffset < 0 ? courseware::mcNotify : courseware::MacroCmdOf(step.Cmd);
        if (!cmd)
            return nullptr;
        courseware::TFilerMacro stored;
        courseware::TFilerMacroItem& item = *stored.Add();
        item.SetCmd(*cmd);
        item.SetControl(step.Control.Text);
        item.SetMethod(step.Method.Text);
        item.SetPoint(step.Point.Text);
        item.SetNotify(step.Notify.Text);
        item.SetSelectDocIndex(step.SelectDocIndex);
        item.SetmSeconds(step.mSeconds);
        TMacroItem* live = macro.Add();
        live->Assign(&item);
        return live;
    }

    // What the command's argument must be at play, by its kind.
    void CheckStep(const TMappedStep& step, const TMacroItem& live)
    {
        const courseware::TMacroCommand* command = courseware::MacroCommand(live.Cmd());
        if (command == nullptr)
            return;
        switch (command->Arg) {
        case TMacroArg::Notify: CheckMethod(step, live, step.Notify, live.Notify(), TMacroArg::Notify); break;
        case TMacroArg::Method: CheckMethod(step, live, step.Method, live.Method(), TMacroArg::Method); break;
        case TMacroArg::SelectDocIndex:
            if (step.SelectDocIndexOffset < 0)
                Warn(Where(step), QStringLiteral("шаг mcSelect не называет документ: он выбирает документ %1")
                                      .arg(live.SelectDocIndex()));
            if (live.SelectDocIndex() < courseware::diUpNext || live.SelectDocIndex() > live.MaxSelectDocIndex())
                Add(step.SelectDocIndexOffset >= 0 ? step.SelectDocIndexOffset : Where(step),
                    QStringLiteral("SelectDocIndex %1 не называет документ: значение должно лежать в -7..%2")
                        .arg(live.SelectDocIndex())
                        .arg(live.MaxSelectDocIndex()));
            break;
        case TMacroArg::Control: CheckComponent(step, live, step.Control, live.Control(), TMacroArg::Control); break;
        case TMacroArg::Point: CheckComponent(step, live, step.Point, live.Point(), TMacroArg::Point); break;
        case TMacroArg::mSeconds:
            if (step.mSecondsOffset < 0)
                Warn(Where(step), QStringLiteral("шаг mcSleep не задаёт паузу: он ждёт %1 мс").arg(live.mSeconds()));
            else if (live.mSeconds() > MaxLikelySleep)
                Warn(step.mSecondsOffset, QStringLiteral("пауза %1 мс длиннее часа (%2)")
                                              .arg(live.mSeconds())
                                              .arg(Duration(live.mSeconds())));
            break;
        }
    }

    void CheckMethod(const TMappedStep& step, const TMacroItem& live, const TMappedName& name,
                     const courseware::TPropContainer& container, TMacroArg arg)
    {
        const char* property = courseware::MacroArgProperty(arg);
        const bool notify = arg == TMacroArg::Notify;
        if (name.Text.isEmpty()) {
            Add(name.Offset >= 0 ? name.Offset : Where(step),
                QStringLiteral("шаг %1 не называет метод в %2").arg(CommandName(live), QLatin1String(property)));
            return;
        }
        const QMetaMethod method = container.Value().Method();
        if (!method.isValid()) {
            Add(name.Offset, NoMethodFault(property, name.Text));
            return;
        }
        if (notify && !platform::TakesSender(method))
            Add(name.Offset, QStringLiteral("Notify %1 не принимает отправителя: шаг mcNotify вызывает метод с одним "
                                            "аргументом — документом, чей макрос выполняется")
                                 .arg(Quoted(name.Text)));
        else if (!notify && method.parameterCount() != 0)
            Add(name.Offset,
                QStringLiteral("Method %1 принимает аргументы: шаг mcExecute вызывает метод без аргументов")
                    .arg(Quoted(name.Text)));
    }

    void CheckComponent(const TMappedStep& step, const TMacroItem& live, const TMappedName& name,
                        const courseware::TComponentContainer& container, TMacroArg arg)
    {
        const char* property = courseware::MacroArgProperty(arg);
        const bool point = arg == TMacroArg::Point;
        if (name.Text.isEmpty()) {
            Add(name.Offset >= 0 ? name.Offset : Where(step),
                QStringLiteral("шаг %1 не называет %2")
                    .arg(CommandName(live), point ? QStringLiteral("точку") : QStringLiteral("элемент сцены")));
            return;
        }
        QObject* component = container.Component();
        if (component == nullptr) {
            Add(name.Offset, QStringLiteral("%1 %2: на сцене нет ничего с таким именем")
                                 .arg(QLatin1String(property), Quoted(name.Text)));
            return;
        }
        if (!LiesOnStage(component, FStage)) {
            Add(name.Offset,
                QStringLiteral("%1 %2 называет компонент вне сцены").arg(QLatin1String(property), Quoted(name.Text)));
            return;
        }
        // Playback converts the component with a checked cast.
        if (point && qobject_cast<courseware::TDesignPoint*>(component) == nullptr)
            Add(name.Offset, QStringLiteral("Point %1 — не точка (TDesignPoint)").arg(Quoted(name.Text)));
        else if (!point && qobject_cast<QWidget*>(component) == nullptr)
            Add(name.Offset, QStringLiteral("Control %1 — не элемент сцены").arg(Quoted(name.Text)));
    }

    const TCourseReading& FReading;
    TStage& FStage;
    std::function<void()> FStep;
    std::vector<TStreamFault> FFaults;
    std::vector<TStreamFault> FWarnings;
    TCourseOutline FOutline;
};

}  // namespace

std::vector<TCourseFault> CheckReadCourse(const TCourseReading& reading, const std::vector<TStreamFault>& read,
                                          TStage& stage, TCourseOutline* outline, std::vector<TCourseFault>* warnings,
                                          const std::function<void()>& between)
{
    const auto step = [&between] {
        if (between)
            between();
    };
    // Every step's names bind against the stage: by its index, not a scan of
    // the stage per name. Made before the reading, the index the reader kept
    // up is this one.
    const platform::TComponentIndex index(&stage);
    step();
    TCourseChecker checker(reading, stage, between);
    // A stage read only part way would bind names to nothing that are there.
    if (!reading.Stopped()) {
        for (const TMappedList& list : MapDocLists(reading, stage)) {
            checker.Check(list);
            step();
        }
        checker.CheckStage();
        step();
    }
    checker.WarnRepeated();
    step();
    for (const TStreamFault& fault : read)
        checker.Add(fault);
    std::vector<TCourseFault> faults = checker.Faults();
    // A stage read only part way, or whose size was refused, has no size to
    // tell: what it has is the default, not the author's.
    const bool sizeRefused = std::any_of(faults.begin(), faults.end(), [](const TCourseFault& fault) {
        return fault.Where == QLatin1String("ClientWidth") || fault.Where == QLatin1String("ClientHeight");
    });
    const bool sized = !reading.Stopped() && !sizeRefused;
    // A stage too large for a small screen plays, so it is a warning, and
    // only of a course that opens: a refused one has no window to fit.
    if (sized && faults.empty())
        checker.WarnOfSize();
    if (warnings != nullptr)
        *warnings = checker.Warnings();
    if (outline != nullptr) {
        *outline = checker.Outline();
        if (sized) {
            outline->StageWidth = stage.width();
            outline->StageHeight = stage.height();
        }
    }
    return faults;
}

std::vector<TCourseFault> CheckCourse(const QByteArray& file, TCourseOutline* outline,
                                      std::vector<TCourseFault>* warnings)
{
    TStage stage;
    std::optional<TCourseReading> reading;
    try {
        reading.emplace(file);
    } catch (const ECourseError& error) {
        return error.Faults();
    }
    // One index of the stage's names, kept up by the reader and asked by the check.
    const platform::TComponentIndex index(&stage);
    const std::vector<TStreamFault> read = reading->ReadOnto(stage);
    return CheckReadCourse(*reading, read, stage, outline, warnings);
}

}  // namespace course
