/*
 * Walks a component stream once, front to back, and returns its document lists with the offsets of
 * the values read. Object recurses through the nested objects and hands a document list to List,
 * which goes down through DocProperty and Steps to StepProperty. They all share one reader, so
 * each must consume exactly the value it was called for: a value left half read would make the
 * next name or end of list come from the wrong bytes.
 */
#include "player/CourseMap.h"

#include "platform/FormStream.h"

#include <utility>

namespace player {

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

// A string may be stored in either form, so a property check takes both.
bool IsString(TValueType type)
{
    return type == TValueType::String || type == TValueType::LString;
}

// Walks a component stream as the reader does, but reads only the document
// lists, with the offset of every value that a check may point at.
class TMapper {
public:
    explicit TMapper(const QByteArray& stream) : FReader(stream) {}

    // Moves the lists out, so a mapper serves for one run.
    std::vector<TMappedList> Run()
    {
        FReader.ReadSignature();
        Object(0);
        return std::move(FLists);
    }

private:
    void Object(int depth)
    {
        // The root is at depth 0, so an object at depth MaxFormNesting is already refused. This
        // bounds the recursion by a constant and not by the file's contents.
        if (depth >= platform::MaxFormNesting)
            FReader.Error(FReader.Position(), QStringLiteral("objects are nested more than %1 levels deep")
                                                  .arg(platform::MaxFormNesting));
        const bool docs = Is(FReader.ReadName(), "TDocs");
        // The second name is not needed, but it must be read to bring the reader to the
        // properties.
        FReader.ReadName();
        while (!FReader.EndOfList()) {
            const QByteArray name = FReader.ReadPropName();
            // NextValue only looks at the type, and List reads the collection's mark itself. A
            // "List" of another type is skipped like an unknown property.
            if (docs && Is(name, "List") && FReader.NextValue() == TValueType::Collection)
                List();
            else
                FReader.SkipValue();
        }
        // Two lists follow each other in an object: its properties, ended here, and then its child
        // objects, ended below.
        FReader.ReadListEnd();
        while (!FReader.EndOfList())
            Object(depth + 1);
        FReader.ReadListEnd();
    }

    // An item may start with its position, which the reader ignores too.
    qint64 ItemBegin()
    {
        // Taken before the optional position number, so the offset marks the start of the whole
        // item.
        const qint64 offset = FReader.Position();
        if (IsInteger(FReader.NextValue()))
            FReader.ReadInteger();
        FReader.ReadListBegin();
        return offset;
    }

    void List()
    {
        // The reference stays valid because nothing below adds to FLists until this list is
        // complete.
        TMappedList& list = FLists.emplace_back();
        list.Offset = FReader.Position();
        FReader.ReadValue();
        while (!FReader.EndOfList()) {
            TMappedDoc& doc = list.Docs.emplace_back();
            doc.Offset = ItemBegin();
            while (!FReader.EndOfList())
                DocProperty(doc);
            FReader.ReadListEnd();
        }
        FReader.ReadListEnd();
    }

    void DocProperty(TMappedDoc& doc)
    {
        const QByteArray name = FReader.ReadPropName();
        // Taken after the name and before the value, so a fault points at the value itself.
        const qint64 offset = FReader.Position();
        const TValueType type = FReader.NextValue();
        // A known name with an unexpected type matches no branch and reaches SkipValue, which
        // leaves the field at its default.
        if (Is(name, "Level") && IsInteger(type)) {
            doc.Level = FReader.ReadInteger();
            doc.LevelOffset = offset;
            return;
        }
        if (Is(name, "Title") && IsString(type)) {
            doc.Title = FReader.ReadText();
            return;
        }
        if (Is(name, "RTF") && IsString(type)) {
            doc.RTF = FReader.ReadString();
            doc.RTFOffset = offset;
            return;
        }
        // MappedMacroNames and Macros go by the same index: the name at place 1 fills Macros[1]. A
        // macro property that occurs twice appends to the same steps, while a repeated Level keeps
        // the last value.
        for (std::size_t i = 0; i < MappedMacroNames.size(); ++i) {
            if (Is(name, MappedMacroNames[i]) && type == TValueType::Collection) {
                Steps(doc.Macros[i]);
                return;
            }
        }
        FReader.SkipValue();
    }

    void Steps(std::vector<TMappedStep>& steps)
    {
        FReader.ReadValue();
        while (!FReader.EndOfList()) {
            TMappedStep& step = steps.emplace_back();
            step.Offset = ItemBegin();
            while (!FReader.EndOfList())
                StepProperty(step);
            FReader.ReadListEnd();
        }
        FReader.ReadListEnd();
    }

    void StepProperty(TMappedStep& step)
    {
        const QByteArray name = FReader.ReadPropName();
        const qint64 offset = FReader.Position();
        const TValueType type = FReader.NextValue();
        auto text = [&](TMappedName& into) {
            into.Text = FReader.ReadText();
            into.Offset = offset;
        };
        if (Is(name, "Cmd") && type == TValueType::Ident) {
            step.Cmd = FReader.ReadIdent();
            step.CmdOffset = offset;
        } else if (Is(name, "Control") && IsString(type)) {
            text(step.Control);
        } else if (Is(name, "Method") && IsString(type)) {
            text(step.Method);
        } else if (Is(name, "Point") && IsString(type)) {
            text(step.Point);
        } else if (Is(name, "Notify") && IsString(type)) {
            text(step.Notify);
        } else if (Is(name, "SelectDocIndex") && IsInteger(type)) {
            step.SelectDocIndex = FReader.ReadInteger();
            step.SelectDocIndexOffset = offset;
        } else if (Is(name, "mSeconds") && IsInteger(type)) {
            // The stream's integer is signed and the field is not: a stored -1 becomes 4294967295.
            step.mSeconds = static_cast<quint32>(FReader.ReadInteger());
        } else {
            FReader.SkipValue();
        }
    }

    platform::TReader FReader;
    std::vector<TMappedList> FLists;
};

} // namespace

std::vector<TMappedList> MapDocLists(const QByteArray& stream)
{
    return TMapper(stream).Run();
}

} // namespace player
