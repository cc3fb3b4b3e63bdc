#include "courseware/DocStorage.h"

#include "courseware/DocSet.h"
#include "forms/FormReader.h"
#include "forms/FormTextFormatter.h"
#include "forms/FormTextParser.h"
#include "forms/FormWriter.h"
#include "platform/MessageBox.h"

namespace courseware {

// TDocCollectionItem

TDocCollectionItem::TDocCollectionItem(platform::TCollection& collection)
    : TCollectionItem(collection)
    , FMacroNext(std::make_unique<TFilerMacro>())
    , FMacroBack(std::make_unique<TFilerMacro>())
    , FMacroDemo(std::make_unique<TFilerMacro>())
    , FMacroPrev(std::make_unique<TFilerMacro>())
{}

TDocCollectionItem::~TDocCollectionItem() = default;

void TDocCollectionItem::Assign(const TPersistent* source)
{
    const auto* doc = dynamic_cast<const TDoc*>(source);
    if (doc == nullptr) {
        TCollectionItem::Assign(source);
        return;
    }
    Title = doc->Title();
    Tag = doc->Tag();
    // A document's level follows from its place in the outline; the item has no such place and
    // keeps it as a number.
    Level = doc->Level();
    RTF = doc->RTF();
    FMacroBack->Assign(&doc->MacroBack());
    FMacroDemo->Assign(&doc->MacroDemo());
    FMacroNext->Assign(&doc->MacroNext());
    FMacroPrev->Assign(&doc->MacroPrev());
    Visible = doc->Visible();
    ImageIndex = doc->ImageIndex();
    StateIndex = doc->StateIndex();
}

// Level is not applied here: ReadList has already passed it to Add, which fixes it on insertion.
void TDocCollectionItem::AssignTo(TPersistent* dest) const
{
    auto* doc = dynamic_cast<TDoc*>(dest);
    if (doc == nullptr) {
        TCollectionItem::AssignTo(dest);
        return;
    }
    doc->SetTitle(Title);
    doc->SetTag(Tag);
    doc->SetRTF(RTF);
    doc->MacroBack().Assign(FMacroBack.get());
    doc->MacroDemo().Assign(FMacroDemo.get());
    doc->MacroNext().Assign(FMacroNext.get());
    doc->MacroPrev().Assign(FMacroPrev.get());
    doc->SetVisible(Visible);
    doc->SetImageIndex(ImageIndex);
    doc->SetStateIndex(StateIndex);
}

QString TDocCollectionItem::GetDisplayName() const
{
    return Title.isEmpty() ? TCollectionItem::GetDisplayName() : Title;
}

namespace {

using TDocProperty = TStoredProperty<TDocCollectionItem>;

// The writer writes them in this order.
const TDocProperty DocItemTable[] = {
    {"Title", [](TDocCollectionItem& d, platform::TReader& r) { d.Title = r.ReadText(); },
     [](const TDocCollectionItem& d) { return !d.Title.isEmpty(); },
     [](const TDocCollectionItem& d, platform::TWriter& w) { w.WriteText(d.Title); }},
    {"ImageIndex", [](TDocCollectionItem& d, platform::TReader& r) { d.ImageIndex = r.ReadInteger(); },
     [](const TDocCollectionItem& d) { return d.ImageIndex != -1; },
     [](const TDocCollectionItem& d, platform::TWriter& w) { w.WriteInteger(d.ImageIndex); }},
    {"Level", [](TDocCollectionItem& d, platform::TReader& r) { d.Level = r.ReadInteger(); },
     [](const TDocCollectionItem& d) { return d.Level != 0; },
     [](const TDocCollectionItem& d, platform::TWriter& w) { w.WriteInteger(d.Level); }},
    {"MacroBack", [](TDocCollectionItem& d, platform::TReader& r) { r.ReadCollection(d.MacroBack()); },
     [](const TDocCollectionItem&) { return true; },
     [](const TDocCollectionItem& d, platform::TWriter& w) { w.WriteCollection(d.MacroBack()); }},
    {"MacroDemo", [](TDocCollectionItem& d, platform::TReader& r) { r.ReadCollection(d.MacroDemo()); },
     [](const TDocCollectionItem&) { return true; },
     [](const TDocCollectionItem& d, platform::TWriter& w) { w.WriteCollection(d.MacroDemo()); }},
    {"MacroNext", [](TDocCollectionItem& d, platform::TReader& r) { r.ReadCollection(d.MacroNext()); },
     [](const TDocCollectionItem&) { return true; },
     [](const TDocCollectionItem& d, platform::TWriter& w) { w.WriteCollection(d.MacroNext()); }},
    {"MacroPrev", [](TDocCollectionItem& d, platform::TReader& r) { r.ReadCollection(d.MacroPrev()); },
     [](const TDocCollectionItem&) { return true; },
     [](const TDocCollectionItem& d, platform::TWriter& w) { w.WriteCollection(d.MacroPrev()); }},
    {"RTF", [](TDocCollectionItem& d, platform::TReader& r) { d.RTF = r.ReadString(); },
     [](const TDocCollectionItem& d) { return !d.RTF.isEmpty(); },
     [](const TDocCollectionItem& d, platform::TWriter& w) { w.WriteString(d.RTF); }},
    {"StateIndex", [](TDocCollectionItem& d, platform::TReader& r) { d.StateIndex = r.ReadInteger(); },
     [](const TDocCollectionItem& d) { return d.StateIndex != -1; },
     [](const TDocCollectionItem& d, platform::TWriter& w) { w.WriteInteger(d.StateIndex); }},
    {"Tag", [](TDocCollectionItem& d, platform::TReader& r) { d.Tag = r.ReadInteger(); },
     [](const TDocCollectionItem& d) { return d.Tag != 0; },
     [](const TDocCollectionItem& d, platform::TWriter& w) { w.WriteInteger(d.Tag); }},
    {"Visible", [](TDocCollectionItem& d, platform::TReader& r) { d.Visible = r.ReadBoolean(); },
     [](const TDocCollectionItem& d) { return !d.Visible; },
     [](const TDocCollectionItem& d, platform::TWriter& w) { w.WriteBoolean(d.Visible); }},
};

}  // namespace

// One table serves writing and reading, so a property added there is handled in both. Default
// values are left out of the stream: -1 for the two indexes, 0 for Level and Tag, true for
// Visible. A new item must start with these same values, or an omitted property would read back
// changed.
std::span<const TStoredProperty<TDocCollectionItem>> DocItemProperties()
{
    return DocItemTable;
}

void TDocCollectionItem::WriteProperties(platform::TWriter& writer) const
{
    WriteStored(DocItemProperties(), *this, writer);
}

bool TDocCollectionItem::ReadProperty(QByteArrayView name, platform::TReader& reader)
{
    return ReadStored(DocItemProperties(), name, *this, reader);
}

// TDocCollection

TDocCollection::TDocCollection()
    : TCollection(platform::ItemClassOf<TDocCollectionItem>())
{}

// The cast holds because the constructor names TDocCollectionItem as the item class.
TDocCollectionItem* TDocCollection::Add()
{
    return static_cast<TDocCollectionItem*>(TCollection::Add());
}

TDocCollectionItem* TDocCollection::Items(int index) const
{
    return static_cast<TDocCollectionItem*>(TCollection::Items(index));
}

// TDocList storage

void TDocList::ReadList(platform::TReader& reader)
{
    const qint64 offset = reader.Position();
    const platform::TValueType type = reader.NextValue();
    if (type == platform::TValueType::Nil) {
        reader.ReadValue();
        return;
    }
    if (type != platform::TValueType::Collection)
        reader.Error(offset,
                     QStringLiteral("expected a collection of documents, found %1").arg(platform::ValueTypeName(type)));

    Clear();
    TDocCollection items;
    try {
        reader.ReadCollection(items, MaxDocuments, QStringLiteral("документов"));
        for (int i = 0; i < items.Count(); ++i) {
            TDocCollectionItem* item = items.Items(i);
            Add(item->Level)->Assign(item);
        }
    } catch (const platform::Exception& error) {
        platform::ShowMessage(error.Message());
    }
}

void TDocList::WriteList(platform::TWriter& writer) const
{
    try {
        TDocCollection items;
        for (int i = 0; i < Count(); ++i)
            if (const TDoc* doc = Items(i))
                items.Add()->Assign(doc);
        // A fault halfway would leave half a value in the stream, so the
        // collection is written once aside before it goes into the stream.
        platform::TWriter trial;
        trial.WriteCollection(items);
        writer.WriteCollection(items);
    } catch (const platform::Exception&) {
        platform::ShowMessage(QStringLiteral("Could not write DocList resource."));
        // A value is still due at this point in the stream, and ReadList accepts nil in its place.
        writer.WriteNil();
    }
}

QStringList TDocList::LinesText() const
{
    TDocsCompCont carrier(OwnerForm());
    // Assign carries the current document over as well, so the text also names the selected index.
    carrier.DocList().Assign(this);
    platform::TWriter writer;
    writer.WriteRootComponent(&carrier);
    // Text ending in a line break splits into one empty string too many: "a\nb\n" gives three
    // parts, of which two are kept.
    QStringList lines = QString::fromUtf8(platform::ObjectBinaryToText(writer.Data())).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

TDocLines& TDocList::Lines()
{
    // Inside a bracket the lines hold edits not yet read.
    if (FLines->UpdateCount() == 0)
        FLines->Load(LinesText());
    return *FLines;
}

namespace {

// Keeps what the reader of a stored list would show in a message box, so
// that the fault reaches whoever set the lines instead.
class TMessageCatcher : public platform::IMessageBoxService {
public:
    void ShowMessage(const QString& text, platform::TMessageKind) override
    {
        // Only the first message is kept. SetLines takes an empty First to mean that no fault was
        // shown.
        if (First.isEmpty())
            First = text;
    }
    QString First;
};

}  // namespace

void TDocList::SetLines(const QStringList& lines)
{
    std::unique_ptr<TDocsCompCont> carrier;
    try {
        carrier = std::make_unique<TDocsCompCont>(OwnerForm());
    } catch (const platform::Exception&) {
        throw EDocList(QStringLiteral("Could not create an internal TDocs component."));
    }
    const QString text = lines.join(QLatin1Char('\n'));
    const QByteArray binary = platform::ObjectTextToBinary(QStringView(text));
    TMessageCatcher caught;
    try {
        platform::TMessageBoxScope scope(caught);
        platform::TReader reader(binary);
        reader.ReadRootComponent(carrier.get());
    } catch (const platform::Exception&) {
        throw EDocList(QStringLiteral("Could not read internal TDocs component from stream."));
    }
    if (!caught.First.isEmpty())
        throw EDocList(caught.First);
    // Text without a list, as a list that could not be written gives it,
    // must not empty this one.
    if (carrier->ListRead())
        Assign(&carrier->DocList());
}

// TDocLines

TDocLines::TDocLines(TDocList& list)
    : FList(list)
{}

// Does not call Changed: these lines came from the documents and need no reading back.
void TDocLines::Load(QStringList lines)
{
    FLines = std::move(lines);
    FRead = FLines;
    FPending = false;
}

// The last index is inclusive. With three lines, Insert allows 0 to 3 and so can append, while Put
// and Delete allow 0 to 2; with no lines those two refuse every index.
void TDocLines::CheckIndex(int index, int last) const
{
    if (index < 0 || index > last)
        throw EDocList(platform::Format("Line index %d is outside the lines", index));
}

void TDocLines::SetText(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    Assign(lines);
}

void TDocLines::Assign(const QStringList& lines)
{
    FLines = lines;
    Changed();
}

// Outside a bracket each edit reads the whole text again, so edits that are valid only together
// need a bracket around them.
void TDocLines::Add(const QString& line)
{
    FLines.append(line);
    Changed();
}

void TDocLines::Insert(int index, const QString& line)
{
    CheckIndex(index, Count());
    FLines.insert(index, line);
    Changed();
}

void TDocLines::Put(int index, const QString& line)
{
    CheckIndex(index, Count() - 1);
    FLines[index] = line;
    Changed();
}

void TDocLines::Delete(int index)
{
    CheckIndex(index, Count() - 1);
    FLines.removeAt(index);
    Changed();
}

void TDocLines::Clear()
{
    FLines.clear();
    Changed();
}

// Only the outermost end reads the lines, and only if something was edited. An end without a
// beginning is ignored.
void TDocLines::EndUpdate()
{
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0 && FPending)
        Reread();
}

void TDocLines::Changed()
{
    if (FUpdateCount > 0)
        FPending = true;
    else
        Reread();
}

void TDocLines::Reread()
{
    FPending = false;
    try {
        FList.SetLines(FLines);
    } catch (...) {
        // Goes back to the last accepted lines, which drops every edit of a bracket together, and
        // lets the caller see the fault.
        FLines = FRead;
        throw;
    }
    FRead = FLines;
}

}  // namespace courseware
