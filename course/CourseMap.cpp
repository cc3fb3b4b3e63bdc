#include "course/CourseMap.h"

#include "course/CourseReading.h"
#include "course/Stage.h"
#include "courseware/DocSet.h"
#include "courseware/DocStorage.h"
#include "forms/FormReader.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace course {

namespace {

bool Is(const QString& name, const char* wanted)
{
    return name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

// Reads the value at Place into Image through its class's table, as the
// reader read it; false for a value the reader refused or no such property.
template <typename T>
bool ReadPlaced(const TCourseReading& reading, const platform::TValuePlace& place,
                std::span<const courseware::TStoredProperty<T>> table, const QString& name, T& image)
{
    const courseware::TStoredProperty<T>* property = courseware::FindStored(table, name.toLatin1());
    if (property == nullptr || place.Refused)
        return false;
    return reading.ReadAt(place, [&](platform::TReader& r) { property->Read(image, r); });
}

void StepProperty(const TCourseReading& reading, const platform::TValuePlace& place, const QString& name,
                  TMappedStep& step)
{
    if (Is(name, "Cmd") && place.Refused) {
        // A command the reader refused is still kept as spelled, so the
        // check tells it apart from a step without one; a command that is no
        // word at all (Cmd = 5) is no command either.
        step.CmdOffset = place.Begin;
        reading.ReadAt(place, [&](platform::TReader& r) { step.Cmd = r.ReadIdent(); });
        return;
    }
    courseware::TFilerMacro stored;
    courseware::TFilerMacroItem& image = *stored.Add();
    if (!ReadPlaced(reading, place, courseware::MacroItemProperties(), name, image))
        return;
    auto text = [&](TMappedName& into, const QString& value) {
        into.Text = value;
        into.Offset = place.Begin;
    };
    if (Is(name, "Cmd")) {
        step.Cmd = courseware::MacroCmdIdent(image.Cmd());
        step.CmdOffset = place.Begin;
    } else if (Is(name, "Control")) {
        text(step.Control, image.Control());
    } else if (Is(name, "Method")) {
        text(step.Method, image.Method());
    } else if (Is(name, "Point")) {
        text(step.Point, image.Point());
    } else if (Is(name, "Notify")) {
        text(step.Notify, image.Notify());
    } else if (Is(name, "SelectDocIndex")) {
        step.SelectDocIndex = image.SelectDocIndex();
        step.SelectDocIndexOffset = place.Begin;
    } else if (Is(name, "mSeconds")) {
        step.mSeconds = image.mSeconds();
        step.mSecondsOffset = place.Begin;
    }
}

// The bytes of the string at Place as they lie in Reading's stream, shared
// with it, where the reader would copy them; none for a value that is no
// string.
std::optional<QByteArray> SharedString(const TCourseReading& reading, const platform::TValuePlace& place)
{
    if (place.Refused)
        return std::nullopt;
    platform::TValueType type = platform::TValueType::Null;
    qint64 end = 0;
    if (!reading.ReadAt(place, [&](platform::TReader& r) {
            type = r.NextValue();
            r.SkipValue();
            end = r.Position();
        }))
        return std::nullopt;
    // The kind's byte and the length's one or four bytes stand before the bytes.
    const qint64 header = type == platform::TValueType::String ? 2 : type == platform::TValueType::LString ? 5 : -1;
    if (header < 0)
        return std::nullopt;
    const qint64 begin = place.Begin + header;
    return QByteArray::fromRawData(reading.Stream().constData() + begin, end - begin);
}

void DocProperty(const TCourseReading& reading, const platform::TValuePlace& place, const QString& name,
                 TMappedDoc& doc)
{
    // The steps have places of their own.
    if (name.startsWith(QLatin1String("Macro"), Qt::CaseInsensitive))
        return;
    if (Is(name, "RTF")) {
        if (std::optional<QByteArray> rtf = SharedString(reading, place)) {
            doc.RTF = std::move(*rtf);
            doc.RTFOffset = place.Begin;
        }
        return;
    }
    courseware::TDocCollection stored;
    courseware::TDocCollectionItem& image = *stored.Add();
    if (!ReadPlaced(reading, place, courseware::DocItemProperties(), name, image))
        return;
    if (Is(name, "Level")) {
        doc.Level = image.Level;
        doc.LevelOffset = place.Begin;
    } else if (Is(name, "Title")) {
        doc.Title = image.Title;
    }
}

// Whether Path has a part that starts with List, as every path the pattern
// below takes has: a test with no allocation, where a course's places are
// counted by the hundred thousand.
bool InList(QStringView path)
{
    for (qsizetype dot = path.indexOf(u'.'); dot >= 0; dot = path.indexOf(u'.', dot + 1))
        if (path.sliced(dot + 1).startsWith(QLatin1String("List"), Qt::CaseInsensitive))
            return true;
    return false;
}

int MacroIndex(const QString& name)
{
    const auto found = std::ranges::find_if(MappedMacroNames, [&name](const char* macro) { return Is(name, macro); });
    return found != MappedMacroNames.end() ? static_cast<int>(found - MappedMacroNames.begin()) : -1;
}

}  // namespace

qint64 TMappedStep::OffsetOf(courseware::TMacroArg arg) const
{
    switch (arg) {
    case courseware::TMacroArg::Control: return Control.Offset;
    case courseware::TMacroArg::mSeconds: return mSecondsOffset;
    case courseware::TMacroArg::Method: return Method.Offset;
    case courseware::TMacroArg::Point: return Point.Offset;
    case courseware::TMacroArg::SelectDocIndex: return SelectDocIndexOffset;
    case courseware::TMacroArg::Notify: return Notify.Offset;
    }
    return -1;
}

std::vector<TMappedList> MapDocLists(const TCourseReading& reading, const TStage& stage)
{
    // OWNER.List, OWNER.List[i], OWNER.List[i].Prop, OWNER.List[i].Macro[j], OWNER.List[i].Macro[j].Prop
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(.+)\.List(?:\[(\d+)\](?:\.(\w+)(?:\[(\d+)\](?:\.(\w+))?)?)?)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<TMappedList> lists;
    std::map<QString, std::size_t> listOf;
    for (const platform::TValuePlace& place : reading.Places()) {
        // Most places of a course of many controls lie outside every list.
        if (!InList(place.Path))
            continue;
        const QRegularExpressionMatch match = pattern.match(place.Path);
        if (!match.hasMatch())
            continue;
        const QString owner = match.captured(1);
        if (!match.hasCaptured(2)) {
            // Only a document set's List is a document list.
            const QString name = owner.section(QLatin1Char('.'), -1);
            auto* docs = stage.findChild<courseware::TDocs*>(name);
            if (docs == nullptr || place.Refused)
                continue;
            // A list given again replaces the one before, as the reader does.
            const auto [at, added] = listOf.try_emplace(owner.toCaseFolded(), lists.size());
            if (added)
                lists.push_back({owner, place.Begin, {}});
            else
                lists[at->second] = {owner, place.Begin, {}};
            continue;
        }
        const auto found = listOf.find(owner.toCaseFolded());
        if (found == listOf.end())
            continue;
        std::vector<TMappedDoc>& docs = lists[found->second].Docs;
        const std::size_t docIndex = match.captured(2).toULongLong();
        if (!match.hasCaptured(3)) {
            if (docIndex == docs.size())
                docs.emplace_back().Offset = place.Begin;
            continue;
        }
        if (docIndex >= docs.size())
            continue;
        TMappedDoc& doc = docs[docIndex];
        const QString property = match.captured(3);
        if (!match.hasCaptured(4)) {
            // A macro given again replaces its steps, as the reader does.
            if (const int macro = MacroIndex(property); macro >= 0)
                doc.Macros[static_cast<std::size_t>(macro)].clear();
            else
                DocProperty(reading, place, property, doc);
            continue;
        }
        const int macro = MacroIndex(property);
        if (macro < 0)
            continue;
        std::vector<TMappedStep>& steps = doc.Macros[static_cast<std::size_t>(macro)];
        const std::size_t stepIndex = match.captured(4).toULongLong();
        if (!match.hasCaptured(5)) {
            if (stepIndex == steps.size())
                steps.emplace_back().Offset = place.Begin;
            continue;
        }
        if (stepIndex < steps.size())
            StepProperty(reading, place, match.captured(5), steps[stepIndex]);
    }
    return lists;
}

}  // namespace course
