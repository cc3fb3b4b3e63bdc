#include "course/CourseMap.h"

#include "platform/FormStream.h"

#include <utility>

namespace course {

namespace {

using platform::TValueType;

bool Is(QByteArrayView name, const char* wanted)
{
    return name.compare(wanted, Qt::CaseInsensitive) == 0;
}

bool IsInteger(TValueType type)
{
    return type == TValueType::Int8 || type == TValueType::Int16 || type == TValueType::Int32;
}

bool IsString(TValueType type)
{
    return type == TValueType::String || type == TValueType::LString;
}

// Walks a component stream as the reader does, but reads only the document
// lists, with the offset of every value that a check may point at.
class TMapper {
public:
    explicit TMapper(const QByteArray& stream) : FReader(stream) {}

    std::vector<TMappedList> Run()
    {
        FReader.ReadSignature();
        Object(0);
        return std::move(FLists);
    }

private:
    void Object(int depth)
    {
        if (depth >= platform::MaxFormNesting)
            FReader.Error(FReader.Position(), QStringLiteral("objects are nested more than %1 levels deep")
                                                  .arg(platform::MaxFormNesting));
        const bool docs = Is(FReader.ReadName(), "TDocs");
        FReader.ReadName();
        while (!FReader.EndOfList()) {
            const QByteArray name = FReader.ReadPropName();
            if (docs && Is(name, "List") && FReader.NextValue() == TValueType::Collection)
                List();
            else
                FReader.SkipValue();
        }
        FReader.ReadListEnd();
        while (!FReader.EndOfList())
            Object(depth + 1);
        FReader.ReadListEnd();
    }

    // An item may start with its position, which the reader ignores too.
    qint64 ItemBegin()
    {
        const qint64 offset = FReader.Position();
        if (IsInteger(FReader.NextValue()))
            FReader.ReadInteger();
        FReader.ReadListBegin();
        return offset;
    }

    void List()
    {
        TMappedList& list = FLists.emplace_back();
        list.Offset = FReader.Position();
        FReader.ReadValue();
        while (!FReader.EndOfList()) {
            TMappedDoc& doc = list.Docs.emplace_back();
            doc.Offset = ItemBegin();
            while (!FReader.EndOfList())
                DocProperty(list, doc);
            FReader.ReadListEnd();
        }
        FReader.ReadListEnd();
    }

    // Whether the value at Offset has the kind the list reads; otherwise the
    // fault is kept and the value passed over.
    bool Takes(TMappedList& list, const QByteArray& name, qint64 offset, bool fits, const char* kind)
    {
        if (fits)
            return true;
        list.Faults.push_back({offset, QStringLiteral("%1 takes %2, found %3")
                                           .arg(QString::fromLatin1(name), QLatin1String(kind),
                                                platform::ValueTypeName(FReader.NextValue()))});
        FReader.SkipValue();
        return false;
    }

    void NoProperty(TMappedList& list, const char* owner, const QByteArray& name, qint64 offset)
    {
        list.Faults.push_back({offset, QStringLiteral("%1 has no property '%2'").arg(QLatin1String(owner), QString::fromLatin1(name))});
        FReader.SkipValue();
    }

    void DocProperty(TMappedList& list, TMappedDoc& doc)
    {
        const qint64 nameOffset = FReader.Position();
        const QByteArray name = FReader.ReadPropName();
        const qint64 offset = FReader.Position();
        const TValueType type = FReader.NextValue();
        if (Is(name, "Level")) {
            if (Takes(list, name, offset, IsInteger(type), "an integer")) {
                doc.Level = FReader.ReadInteger();
                doc.LevelOffset = offset;
            }
        } else if (Is(name, "Title")) {
            if (Takes(list, name, offset, IsString(type), "a string"))
                doc.Title = FReader.ReadText();
        } else if (Is(name, "RTF")) {
            if (Takes(list, name, offset, IsString(type), "a string")) {
                doc.RTF = FReader.ReadString();
                doc.RTFOffset = offset;
            }
        } else if (Is(name, "ImageIndex") || Is(name, "StateIndex") || Is(name, "Tag")) {
            if (Takes(list, name, offset, IsInteger(type), "an integer"))
                FReader.SkipValue();
        } else if (Is(name, "Visible")) {
            if (Takes(list, name, offset, type == TValueType::True || type == TValueType::False, "True or False"))
                FReader.SkipValue();
        } else {
            for (std::size_t i = 0; i < MappedMacroNames.size(); ++i) {
                if (Is(name, MappedMacroNames[i])) {
                    if (Takes(list, name, offset, type == TValueType::Collection, "a collection of steps"))
                        Steps(list, doc.Macros[i]);
                    return;
                }
            }
            NoProperty(list, "a document", name, nameOffset);
        }
    }

    void Steps(TMappedList& list, std::vector<TMappedStep>& steps)
    {
        FReader.ReadValue();
        while (!FReader.EndOfList()) {
            TMappedStep& step = steps.emplace_back();
            step.Offset = ItemBegin();
            while (!FReader.EndOfList())
                StepProperty(list, step);
            FReader.ReadListEnd();
        }
        FReader.ReadListEnd();
    }

    void StepProperty(TMappedList& list, TMappedStep& step)
    {
        const qint64 nameOffset = FReader.Position();
        const QByteArray name = FReader.ReadPropName();
        const qint64 offset = FReader.Position();
        const TValueType type = FReader.NextValue();
        auto text = [&](TMappedName& into) {
            if (Takes(list, name, offset, IsString(type), "a string")) {
                into.Text = FReader.ReadText();
                into.Offset = offset;
            }
        };
        if (Is(name, "Cmd")) {
            if (Takes(list, name, offset, type == TValueType::Ident, "an identifier")) {
                step.Cmd = FReader.ReadIdent();
                step.CmdOffset = offset;
                if (!MacroCmdOf(step.Cmd))
                    list.Faults.push_back({offset, QStringLiteral("'%1' is no macro command").arg(QString::fromLatin1(step.Cmd))});
            }
        } else if (Is(name, "Control")) {
            text(step.Control);
        } else if (Is(name, "Method")) {
            text(step.Method);
        } else if (Is(name, "Point")) {
            text(step.Point);
        } else if (Is(name, "Notify")) {
            text(step.Notify);
        } else if (Is(name, "SelectDocIndex")) {
            if (Takes(list, name, offset, IsInteger(type), "an integer")) {
                step.SelectDocIndex = FReader.ReadInteger();
                step.SelectDocIndexOffset = offset;
            }
        } else if (Is(name, "mSeconds")) {
            if (Takes(list, name, offset, IsInteger(type), "an integer"))
                step.mSeconds = static_cast<quint32>(FReader.ReadInteger());
        } else {
            NoProperty(list, "a macro step", name, nameOffset);
        }
    }

    platform::TReader FReader;
    std::vector<TMappedList> FLists;
};

} // namespace

std::optional<courseware::TMacroCmd> MacroCmdOf(QByteArrayView ident)
{
    for (int cmd = courseware::mcNotify; cmd <= courseware::mcRepaint; ++cmd) {
        const auto command = static_cast<courseware::TMacroCmd>(cmd);
        if (ident.compare(courseware::MacroCmdIdent(command), Qt::CaseInsensitive) == 0)
            return command;
    }
    return std::nullopt;
}

std::vector<TMappedList> MapDocLists(const QByteArray& stream)
{
    return TMapper(stream).Run();
}

} // namespace course
