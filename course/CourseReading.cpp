#include "course/CourseReading.h"

#include "course/Stage.h"
#include "platform/FormClasses.h"
#include "platform/FormStream.h"
#include "platform/MessageBox.h"
#include "platform/PublishedMethods.h"
#include "course/Stage.h"

#include <algorithm>

namespace course {

namespace {

// Takes the messages a reader would show while a course is read. The reader
// remembers its last error, so the first message is traced to its offset:
// the error the message shows, when it is a read error; otherwise the place
// the reader had reached when the message came.
class TCaughtFaults : public platform::IMessageBoxService {
public:
    explicit TCaughtFaults(const platform::TReader& reader) : FReader(reader) {}

    void ShowMessage(const QString& text, platform::TMessageKind) override
    {
        if (First)
            return;
        const platform::EReadError* error = FReader.LastError();
        if (error != nullptr && error->Message() == text)
            First = TStreamFault{error->Offset(), error->What()};
        else
            First = TStreamFault{FReader.Position(), text};
    }

    std::optional<TStreamFault> First;

private:
    const platform::TReader& FReader;
};

} // namespace

QString NoMethodFault(const char* property, const QString& name)
{
    return QStringLiteral("%1 '%2' is no method of the stage").arg(QLatin1String(property), name);
}

TCourseReading::TCourseReading(const QByteArray& file)
    : FBinary(file.startsWith(QByteArrayView(platform::FormSignature)))
{
    if (FBinary) {
        FStream = file;
        return;
    }
    try {
        FStream = platform::ObjectTextToBinary(QByteArrayView(file), &FLines);
    } catch (const platform::EParserError& error) {
        throw ECourseError(error.Line(), error.What());
    }
}

TCourseFault TCourseReading::Locate(const TStreamFault& fault) const
{
    if (FBinary)
        return {0, QStringLiteral("offset %1: %2").arg(fault.Offset).arg(fault.What)};
    return {FLines.LineAt(fault.Offset), fault.What};
}

ECourseError TCourseReading::Error(const TStreamFault& fault) const
{
    const TCourseFault located = Locate(fault);
    return ECourseError(located.Line, located.Message);
}

std::optional<TStreamFault> TCourseReading::ReadOnto(TStage& stage) const
{
    platform::TFormClassRegistry classes;
    RegisterCourseClasses(classes);
    platform::TReader reader(FStream, &classes);
    TCaughtFaults caught(reader);
    try {
        platform::TMessageBoxScope scope(caught);
        reader.ReadRootComponent(&stage);
    } catch (const platform::EReadError& error) {
        throw Error({error.Offset(), error.What()});
    } catch (const platform::Exception& error) {
        // Raised by a component rather than the reader: told where the
        // reader had got to.
        throw Error({reader.Position(), error.Message()});
    }
    if (caught.First) {
        try {
            for (const TMappedList& list : MapDocLists(FStream))
                for (const TStreamFault& fault : list.Faults)
                    if (fault.Offset == caught.First->Offset)
                        return fault;
        } catch (const platform::EReadError&) {
            // The reader took the stream whole, so the map does too; the
            // reader's own words stand otherwise.
        }
    }
    return caught.First;
}

std::optional<TStreamFault> TCourseReading::RefusedOnOpen(const TStage& stage) const
{
    std::vector<TStreamFault> faults;
    auto checkMethod = [&](const TMappedName& name, const char* property) {
        if (!name.Text.isEmpty() && !platform::FindPublishedMethod(&stage, name.Text).isValid())
            faults.push_back({name.Offset, NoMethodFault(property, name.Text)});
    };
    try {
        for (const TMappedList& list : MapDocLists(FStream)) {
            for (const TMappedDoc& doc : list.Docs) {
                if (const std::optional<QString> fault = RtfBodyFault(doc.RTF))
                    faults.push_back({doc.RTFOffset, *fault});
                for (const std::vector<TMappedStep>& macro : doc.Macros) {
                    for (const TMappedStep& step : macro) {
                        // A step without a command is a Notify step, as for the reader.
                        const std::optional<courseware::TMacroCmd> cmd =
                            step.CmdOffset < 0 ? courseware::mcNotify : MacroCmdOf(step.Cmd);
                        if (cmd == courseware::mcExecute)
                            checkMethod(step.Method, "Method");
                        else if (cmd == courseware::mcNotify)
                            checkMethod(step.Notify, "Notify");
                    }
                }
            }
        }
    } catch (const platform::EReadError&) {
        // The reader took the stream whole, so the map does too.
    }
    if (faults.empty())
        return std::nullopt;
    return *std::min_element(faults.begin(), faults.end(),
                             [](const auto& a, const auto& b) { return a.Offset < b.Offset; });
}

} // namespace course
