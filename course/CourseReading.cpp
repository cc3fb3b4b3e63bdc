#include "course/CourseReading.h"

#include "course/CourseCheck.h"
#include "course/LibraryText.h"
#include "course/Stage.h"
#include "forms/FormClasses.h"
#include "forms/FormReader.h"
#include "platform/MessageBox.h"

#include <QRegularExpression>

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

}  // namespace

QString NoMethodFault(const char* property, const QString& name)
{
    return QStringLiteral("%1 «%2»: такого метода у сцены нет").arg(QLatin1String(property), name);
}

TCourseReading::TCourseReading(const QByteArray& file)
    : FBinary(file.startsWith(QByteArrayView(platform::FormSignature)))
{
    if (FBinary) {
        FStream = file;
    } else {
        // Lines as the lexer counts them: ended by LF, CR LF or a CR alone.
        FText = QByteArray(file).replace("\r\n", "\n").replace('\r', '\n').split('\n');
        try {
            FStream = platform::ObjectTextToBinary(QByteArrayView(file), &FLines, &FStream);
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
    int last = end < FStream.size() ? FLines.LineAt(end) - 1 : static_cast<int>(FText.size());
    while (last > first && FText.value(last - 1).trimmed().isEmpty())
        --last;
    return std::max(first, last);
}

QString TCourseReading::Where(qint64 offset) const
{
    // Places come outermost first, so the last that holds Offset is the
    // innermost.
    const platform::TValuePlace* inner = nullptr;
    for (const platform::TValuePlace& place : FPlaces)
        if (place.Begin == offset || (place.Begin <= offset && offset < place.End))
            inner = &place;
    if (inner == nullptr)
        return {};
    static const QRegularExpression item(QStringLiteral(R"(^(\w+)\[(\d+)\]$)"));
    QStringList words;
    QString path;
    for (const QString& part : inner->Path.split(QLatin1Char('.'))) {
        path += (path.isEmpty() ? QString() : QStringLiteral(".")) + part;
        const QRegularExpressionMatch match = item.match(part);
        if (!match.hasMatch()) {
            words << part;
            continue;
        }
        const int number = match.captured(2).toInt() + 1;
        if (match.captured(1).compare(QLatin1String("List"), Qt::CaseInsensitive) == 0) {
            const QString title = TextAt(path + QStringLiteral(".Title"));
            words << (title.isEmpty() ? QStringLiteral("документ %1").arg(number)
                                      : QStringLiteral("документ %1 «%2»").arg(number).arg(title));
        } else {
            words << QStringLiteral("%1, шаг %2").arg(match.captured(1)).arg(number);
        }
    }
    return words.join(QStringLiteral(", "));
}

const platform::TValuePlace* TCourseReading::PlaceOf(const QString& path) const
{
    const auto found = FPlaceIndex.constFind(path.toCaseFolded());
    return found != FPlaceIndex.cend() ? &FPlaces[found->front()] : nullptr;
}

QString TCourseReading::TextAt(const QString& path) const
{
    for (const std::size_t index : FPlaceIndex.value(path.toCaseFolded())) {
        const platform::TValuePlace& place = FPlaces[index];
        if (place.Refused)
            continue;
        QString text;
        ReadAt(place, [&text](platform::TReader& reader) { text = reader.ReadText(); });
        return text;
    }
    return {};
}

std::vector<TStreamFault> TCourseReading::ReadOnto(TStage& stage)
{
    platform::TFormClassRegistry classes;
    RegisterCourseClasses(classes);
    platform::TReader reader(FStream, &classes);
    reader.SetKeepGoing(true);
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
    FPlaceIndex.clear();
    for (std::size_t i = 0; i < FPlaces.size(); ++i)
        FPlaceIndex[FPlaces[i].Path.toCaseFolded()].append(i);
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

void ReadCourse(const QByteArray& file, TStage& stage, std::vector<TCourseFault>* warnings)
{
    TCourseReading reading(file);
    const std::vector<TStreamFault> read = reading.ReadOnto(stage);
    // What the check finds would fail or silently change at play: such a
    // course is not opened.
    std::vector<TCourseFault> faults = CheckReadCourse(reading, read, stage, nullptr, warnings);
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
