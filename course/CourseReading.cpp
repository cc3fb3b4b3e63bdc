#include "course/CourseReading.h"

#include "course/CourseCheck.h"
#include "course/LibraryText.h"
#include "course/Stage.h"
#include "forms/FormClasses.h"
#include "forms/FormReader.h"
#include "platform/Components.h"
#include "platform/MessageBox.h"

#include <algorithm>

namespace course {

namespace {

// Takes the messages a reader would show while a course is read. The reader
// remembers its last error, so each message is traced to its offset: the
// error the message shows, when it is a read error; otherwise the place the
// reader had reached when the message came.
class TCaughtFaults : public platform::IMessageBoxService {
public:
    explicit TCaughtFaults(const platform::TReader& reader)
        : FReader(reader)
    {}

    void ShowMessage(const QString& text, platform::TMessageKind) override
    {
        const platform::EReadError* error = FReader.LastError();
        if (error != nullptr && error->Message() == text)
            Faults.push_back({error->Offset(), LibraryText(error->What())});
        else
            Faults.push_back({FReader.Position(), LibraryText(text)});
    }

    std::vector<TStreamFault> Faults;

private:
    const platform::TReader& FReader;
};

// What a fault that ends the reading says after its own words.
const QString StopsHere = QStringLiteral("; дальше курс не читается");

// Which lines of a text hold nothing but white space, lines counted as the
// lexer counts them: ended by LF, CR LF or a CR alone. One bit a line, where a
// copy of the lines would cost as much as the file again.
std::vector<bool> BlankLines(const QByteArray& text)
{
    std::vector<bool> blank;
    bool current = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            blank.push_back(current);
            current = true;
        } else if (c != ' ' && c != '\t' && c != '\v' && c != '\f') {
            current = false;
        }
    }
    blank.push_back(current);
    return blank;
}

}  // namespace

QString NoMethodFault(const char* property, const QString& name)
{
    return QStringLiteral("%1 «%2»: такого метода у сцены нет").arg(QLatin1String(property), name);
}

TCourseReading::TCourseReading(const QByteArray& file, const TReadingStep& step)
    : FBinary(file.startsWith(QByteArrayView(platform::FormSignature)))
{
    if (FBinary) {
        FStream = file;
    } else {
        FBlankLines = BlankLines(file);
        platform::TTextParsed parsed;
        if (step)
            parsed = [&step](int objects, qsizetype position, qsizetype size) {
                step({objects, position, size, TReadingProgress::Parsing});
            };
        try {
            FStream = platform::ObjectTextToBinary(QByteArrayView(file), &FLines, &FStream, parsed);
        } catch (const platform::EParserError& error) {
            FSyntaxError = TCourseFault{error.Line(), error.What() + StopsHere};
            // Nothing but the signature: there is nothing before the error to read.
            if (FStream.size() <= platform::FormSignature.size())
                throw ECourseError(std::vector<TCourseFault>{*FSyntaxError});
        }
    }
    FValues.emplace(FStream);
}

TCourseFault TCourseReading::Locate(const TStreamFault& fault) const
{
    const QString where = Where(fault.Offset);
    if (FBinary)
        return {0, QStringLiteral("смещение %1: %2").arg(fault.Offset).arg(fault.What), where};
    if (fault.Line > 0)
        return {fault.Line, fault.What, where};
    return {FLines.LineAt(fault.Offset), fault.What, where};
}

int TCourseReading::LastLineOf(qint64 begin, qint64 end) const
{
    if (FBinary)
        return 0;
    const int first = FLines.LineAt(begin);
    // The stream ends with the root object's end, which no value follows.
    int last = end < FStream.size() ? FLines.LineAt(end) - 1 : static_cast<int>(FBlankLines.size());
    while (last > first && (last - 1 >= static_cast<int>(FBlankLines.size()) || FBlankLines[last - 1]))
        --last;
    return std::max(first, last);
}

namespace {

// A path's part that names an item of a collection, such as "MacroDemo[1]":
// the collection's name and the item's index.
bool ItemPart(QStringView part, QStringView& collection, int& index)
{
    const qsizetype open = part.indexOf(QLatin1Char('['));
    if (open <= 0 || !part.endsWith(QLatin1Char(']')))
        return false;
    const QStringView digits = part.sliced(open + 1, part.size() - open - 2);
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    bool ok = false;
    index = digits.toInt(&ok);
    collection = part.first(open);
    return ok;
}

std::size_t FoldedHash(QStringView path)
{
    std::size_t hash = 14695981039346656037u;
    for (const QChar c : path) {
        // Paths are ASCII but for names of Windows-1251 letters.
        const char16_t unit = c.unicode();
        const char16_t folded =
            unit < 0x80 ? (unit >= u'A' && unit <= u'Z' ? unit + 32 : unit) : c.toCaseFolded().unicode();
        hash = (hash ^ folded) * 1099511628211u;
    }
    return hash;
}

}  // namespace

void TCourseReading::IndexPlaces()
{
    // Paths by a hash of their case-folded characters, folded one at a time:
    // a copy of every path, folded, would cost as much as the places.
    FPathOrder.clear();
    FPathOrder.reserve(FPlaces.size());
    for (std::size_t i = 0; i < FPlaces.size(); ++i)
        FPathOrder.emplace_back(FoldedHash(FPlaces[i].Path), i);
    std::ranges::sort(FPathOrder);
    // The reader records a place where it starts to read it, so the places
    // come by their first byte; each one's holder is the latest place before
    // it that holds its first byte. A place no later one holds is never a
    // holder again, which keeps the stack short.
    FPlaceBegins.resize(FPlaces.size());
    FPlaceHolders.assign(FPlaces.size(), NoHolder);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < FPlaces.size(); ++i) {
        FPlaceBegins[i] = FPlaces[i].Begin;
        while (!open.empty() && !Holds(FPlaces[open.back()], FPlaces[i].Begin))
            open.pop_back();
        if (!open.empty())
            FPlaceHolders[i] = open.back();
        open.push_back(i);
    }
}

bool TCourseReading::Holds(const platform::TValuePlace& place, qint64 offset)
{
    return place.Begin == offset || (place.Begin <= offset && offset < place.End);
}

const platform::TValuePlace* TCourseReading::InnermostAt(qint64 offset) const
{
    // The latest place that starts at or before Offset; where it does not
    // hold Offset, none between it and its holder does either.
    const auto after = std::upper_bound(FPlaceBegins.begin(), FPlaceBegins.end(), offset);
    if (after == FPlaceBegins.begin())
        return nullptr;
    for (std::size_t i = static_cast<std::size_t>(after - FPlaceBegins.begin()) - 1; i != NoHolder;
         i = FPlaceHolders[i])
        if (Holds(FPlaces[i], offset))
            return &FPlaces[i];
    return nullptr;
}

QString TCourseReading::Where(qint64 offset) const
{
    const platform::TValuePlace* inner = InnermostAt(offset);
    if (inner == nullptr)
        return {};
    QStringList words;
    const QStringView whole(inner->Path);
    qsizetype start = 0;
    while (start <= whole.size()) {
        qsizetype end = whole.indexOf(QLatin1Char('.'), start);
        if (end < 0)
            end = whole.size();
        const QStringView part = whole.sliced(start, end - start);
        QStringView collection;
        int index = 0;
        if (!ItemPart(part, collection, index)) {
            words << part.toString();
        } else if (collection.compare(QLatin1String("List"), Qt::CaseInsensitive) == 0) {
            const QString title = TextAt(whole.first(end).toString() + QStringLiteral(".Title"));
            words << (title.isEmpty() ? QStringLiteral("документ %1").arg(index + 1)
                                      : QStringLiteral("документ %1 «%2»").arg(index + 1).arg(title));
        } else {
            words << QStringLiteral("%1, шаг %2").arg(collection).arg(index + 1);
        }
        start = end + 1;
    }
    return words.join(QStringLiteral(", "));
}

template <typename TVisit>
void TCourseReading::PlacesOf(const QString& path, TVisit visit) const
{
    const std::size_t hash = FoldedHash(path);
    auto at = std::ranges::lower_bound(FPathOrder, std::pair<std::size_t, std::size_t>(hash, 0));
    for (; at != FPathOrder.end() && at->first == hash; ++at) {
        const platform::TValuePlace& place = FPlaces[at->second];
        if (place.Path.compare(path, Qt::CaseInsensitive) == 0 && !visit(place))
            return;
    }
}

const platform::TValuePlace* TCourseReading::PlaceOf(const QString& path) const
{
    const platform::TValuePlace* first = nullptr;
    PlacesOf(path, [&first](const platform::TValuePlace& place) {
        first = &place;
        return false;
    });
    return first;
}

std::vector<std::uint32_t> TCourseReading::EarlierOfSamePath() const
{
    std::vector<std::uint32_t> earlier(FPlaces.size(), NoPlace);
    // The places of one hash come together in the order met; the paths that
    // only share a hash are told apart by the latest place of each.
    std::vector<std::size_t> latest;
    for (auto run = FPathOrder.begin(); run != FPathOrder.end();) {
        const auto end = std::find_if(run, FPathOrder.end(), [run](const auto& at) { return at.first != run->first; });
        latest.clear();
        for (auto at = run; at != end; ++at) {
            const QString& path = FPlaces[at->second].Path;
            const auto same = std::ranges::find_if(latest, [this, &path](std::size_t place) {
                return FPlaces[place].Path.compare(path, Qt::CaseInsensitive) == 0;
            });
            if (same == latest.end()) {
                latest.push_back(at->second);
            } else {
                earlier[at->second] = static_cast<std::uint32_t>(*same);
                *same = at->second;
            }
        }
        run = end;
    }
    return earlier;
}

QString TCourseReading::TextAt(const QString& path) const
{
    QString text;
    PlacesOf(path, [this, &text](const platform::TValuePlace& place) {
        if (place.Refused)
            return true;
        ReadAt(place, [&text](platform::TReader& reader) { text = reader.ReadText(); });
        return false;
    });
    return text;
}

std::vector<TStreamFault> TCourseReading::ReadOnto(TStage& stage, const TReadingStep& step)
{
    platform::TFormClassRegistry classes;
    RegisterCourseClasses(classes);
    platform::TReader reader(FStream, &classes);
    reader.SetKeepGoing(true);
    int objects = 0;
    if (step)
        reader.SetObjectMade([&step, &reader, &objects](int made) {
            objects = made;
            step({made, reader.Position(), reader.Size()});
        });
    TCaughtFaults caught(reader);
    std::optional<TStreamFault> stop;
    try {
        platform::TMessageBoxScope scope(caught);
        reader.ReadRootComponent(&stage);
    } catch (const platform::EReadError& error) {
        stop = TStreamFault{error.Offset(), LibraryText(error.What()) + StopsHere};
    } catch (const platform::Exception& error) {
        // Raised by a component rather than the reader: told where the
        // reader had got to.
        stop = TStreamFault{reader.Position(), LibraryText(error.Message()) + StopsHere};
    }
    FPlaces = reader.Places();
    if (step)
        step({objects, reader.Size(), reader.Size()});
    IndexPlaces();
    std::vector<TStreamFault> faults;
    for (const platform::EReadError& fault : reader.Faults())
        faults.push_back({fault.Offset(), LibraryText(fault.What())});
    // A document list shows a fault in the layout before the reading stops
    // at it: it is told once, as the stop.
    for (const TStreamFault& fault : caught.Faults)
        if (!stop || fault.Offset != stop->Offset)
            faults.push_back(fault);
    if (FSyntaxError) {
        // The stream ends where the text could no longer be parsed: what the
        // reader met at that end is the syntax error's, told once, as the stop.
        std::erase_if(faults, [this](const TStreamFault& fault) { return LineAt(fault.Offset) >= FSyntaxError->Line; });
        stop = TStreamFault{FStream.size(), FSyntaxError->Message, FSyntaxError->Line};
    }
    FStopped = stop.has_value();
    if (stop)
        faults.push_back(*stop);
    return faults;
}

void ReadCourse(const QByteArray& file, TStage& stage, std::vector<TCourseFault>* warnings, const TReadingStep& step)
{
    TCourseReading reading(file, step);
    // One index of the stage's names, kept up by the reader and asked by the check.
    const platform::TComponentIndex index(&stage);
    TReadingProgress progress;
    const TReadingStep stepRead = [&step, &progress](const TReadingProgress& now) {
        progress = now;
        step(now);
    };
    const std::vector<TStreamFault> read = reading.ReadOnto(stage, step ? stepRead : TReadingStep());
    progress.Phase = TReadingProgress::Checking;
    const std::function<void()> between = [&step, &progress] { step(progress); };
    // What the check finds would fail or silently change at play: such a
    // course is not opened.
    std::vector<TCourseFault> faults =
        CheckReadCourse(reading, read, stage, nullptr, warnings, step ? between : std::function<void()>());
    if (!faults.empty())
        throw ECourseError(std::move(faults));
}

std::vector<TCourseValuePlace> CourseValuePlaces(const QByteArray& file)
{
    TCourseReading reading(file);
    if (reading.SyntaxError())
        throw ECourseError(std::vector<TCourseFault>{*reading.SyntaxError()});
    TStage stage;
    // What the reader met is the check's to tell; the places are kept either way.
    static_cast<void>(reading.ReadOnto(stage));
    std::vector<TCourseValuePlace> places;
    for (const platform::TValuePlace& place : reading.Places())
        places.push_back({place.Path, place.Begin, place.End, reading.LineAt(std::max<qint64>(place.Begin - 1, 0)),
                          reading.LineAt(place.Begin), reading.LastLineOf(place.Begin, place.End), place.Refused});
    return places;
}

TCourseFault StepFault(const QByteArray& file, const QString& macroPath, int step, const QString& stepText,
                       const QString& what)
{
    // The document set's list is stored as List, though its name path says DocList.
    QString path = macroPath;
    path.replace(QStringLiteral(".DocList["), QStringLiteral(".List["), Qt::CaseInsensitive);
    path += QStringLiteral("[%1]").arg(step);
    const QString fallback = QStringLiteral("%1, шаг %2, %3").arg(macroPath).arg(step + 1).arg(stepText);
    try {
        TCourseReading reading(file);
        TStage stage;
        // The course was checked when it opened; only the places are wanted.
        static_cast<void>(reading.ReadOnto(stage));
        if (const platform::TValuePlace* place = reading.PlaceOf(path)) {
            TCourseFault fault = reading.Locate({place->Begin, what});
            fault.Where += QStringLiteral(", ") + stepText;
            return fault;
        }
    } catch (const ECourseError&) {
        // A file that no longer reads as it did: the step is told without a line.
    }
    return {0, what, fallback};
}

}  // namespace course
