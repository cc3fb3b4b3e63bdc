#include "courseware/Docs.h"

#include "courseware/Macro.h"

#include <QIODevice>

#include <algorithm>
#include <utility>

namespace courseware {

using platform::Format;

namespace {

constexpr QChar Tab = QLatin1Char('\t');

int LeadingTabs(const QString& text)
{
    int count = 0;
    while (count < text.size() && text[count] == Tab)
        ++count;
    return count;
}

} // namespace

// TRTFStream

TRTFStream::TRTFStream(TDoc* doc)
    : FDoc(doc)
{
    open(QIODevice::ReadWrite);
}

// TDoc

TDoc::TDoc(TDocList* list)
    : TOwnedObject(static_cast<TPersistent*>(list))
    , FText(std::make_unique<TRTFStream>(this))
    , FMacroNext(std::make_unique<TMacro>(this))
    , FMacroBack(std::make_unique<TMacro>(this))
    , FMacroDemo(std::make_unique<TMacro>(this))
    , FMacroPrev(std::make_unique<TMacro>(this))
{
    // Through the setter, so the document set hears of the new document.
    SetVisible(true);
}

TDoc::~TDoc()
{
    FText.reset();
    FMacroBack.reset();
    FMacroDemo.reset();
    FMacroNext.reset();
    FMacroPrev.reset();
}

TDocList* TDoc::DocList() const
{
    return dynamic_cast<TDocList*>(GetOwner().Persistent());
}

int TDoc::Index() const
{
    const TDocList* list = DocList();
    return list != nullptr ? list->IndexOf(this) : -1;
}

int TDoc::Level() const
{
    const int index = Index();
    return index < 0 ? -1 : LeadingTabs(DocList()->EntryText(index));
}

QString TDoc::Title() const
{
    const int index = Index();
    if (index < 0)
        return {};
    QString text = DocList()->EntryText(index);
    text.remove(0, LeadingTabs(text));
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

void TDoc::SetTitle(QString title)
{
    title.replace(Tab, QLatin1Char(' '));
    const int index = Index();
    if (index >= 0)
        DocList()->SetEntryText(index, QString(Level(), Tab) + title);
    Changed();
}

void TDoc::SetTag(int tag)
{
    FTag = tag;
    Changed();
}

void TDoc::SetVisible(bool visible)
{
    FVisible = visible;
    Changed();
}

void TDoc::SetImageIndex(int imageIndex)
{
    FImageIndex = imageIndex;
    Changed();
}

void TDoc::SetStateIndex(int stateIndex)
{
    FStateIndex = stateIndex;
    Changed();
}

QByteArray TDoc::RTF() const
{
    return FText->data();
}

void TDoc::SetRTF(const QByteArray& rtf)
{
    FText->buffer().clear();
    FText->seek(0);
    FText->write(rtf);
    Changed();
}

QIODevice& TDoc::TextAsStream()
{
    FText->seek(0);
    return *FText;
}

void TDoc::SetTextAsStream(QIODevice& stream)
{
    // The document's own stream already holds the body; emptying it first
    // would lose it.
    if (&stream != FText.get()) {
        stream.seek(0);
        const QByteArray bytes = stream.readAll();
        FText->buffer().clear();
        FText->seek(0);
        FText->write(bytes);
    }
    Changed();
}

void TDoc::SetMacroBack(const TMacro& macro)
{
    FMacroBack->Assign(&macro);
}

void TDoc::SetMacroDemo(const TMacro& macro)
{
    FMacroDemo->Assign(&macro);
}

void TDoc::SetMacroNext(const TMacro& macro)
{
    FMacroNext->Assign(&macro);
}

void TDoc::SetMacroPrev(const TMacro& macro)
{
    FMacroPrev->Assign(&macro);
}

bool TDoc::Selected() const
{
    const TDocList* list = DocList();
    return list != nullptr && list->Current() == this;
}

void TDoc::SetSelected(bool value)
{
    TDocList* list = DocList();
    if (list == nullptr || value == Selected())
        return;
    list->SetCurrent(this, value);
}

TDoc* TDoc::Parent() const
{
    const TDocList* list = DocList();
    const int index = Index();
    const int level = Level();
    if (list == nullptr || level <= 0)
        return nullptr;
    for (int i = index - 1; i >= 0; --i)
        if (LeadingTabs(list->EntryText(i)) < level)
            return list->Items(i);
    return nullptr;
}

TDoc* TDoc::FirstChild() const
{
    const TDocList* list = DocList();
    const int index = Index();
    if (list == nullptr || index < 0 || index + 1 >= list->Count())
        return nullptr;
    return LeadingTabs(list->EntryText(index + 1)) > Level() ? list->Items(index + 1) : nullptr;
}

TDoc* TDoc::NextSibling() const
{
    const TDocList* list = DocList();
    const int index = Index();
    if (list == nullptr || index < 0)
        return nullptr;
    const int level = Level();
    for (int i = index + 1; i < list->Count(); ++i) {
        const int entryLevel = LeadingTabs(list->EntryText(i));
        if (entryLevel == level)
            return list->Items(i);
        if (entryLevel < level)
            return nullptr;
    }
    return nullptr;
}

TDoc* TDoc::PrevSibling() const
{
    const TDocList* list = DocList();
    const int index = Index();
    if (list == nullptr || index < 0)
        return nullptr;
    const int level = Level();
    for (int i = index - 1; i >= 0; --i) {
        const int entryLevel = LeadingTabs(list->EntryText(i));
        if (entryLevel == level)
            return list->Items(i);
        if (entryLevel < level)
            return nullptr;
    }
    return nullptr;
}

TDoc* TDoc::NextChild(const TDoc* child) const
{
    if (child == nullptr || DocList() == nullptr || child->Parent() != this)
        return nullptr;
    return child->NextSibling();
}

void TDoc::Delete()
{
    TDocList* list = DocList();
    if (list == nullptr)
        return;
    while (TDoc* child = FirstChild())
        child->Delete();
    // Taking ownership back frees the document when this scope ends.
    std::unique_ptr<TDoc> self = list->Remove(this);
}

void TDoc::Changed()
{
    if (TDocList* list = DocList())
        if (IDocListOwner* owner = list->Reports())
            owner->DocChanged(this);
}

void TDoc::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TDoc*>(source);
    if (other == nullptr) {
        TOwnedObject::Assign(source);
        return;
    }
    if (other == this)
        return;
    SetTitle(other->Title());
    SetTag(other->Tag());
    SetRTF(other->RTF());
    FMacroBack->Assign(other->FMacroBack.get());
    FMacroDemo->Assign(other->FMacroDemo.get());
    FMacroNext->Assign(other->FMacroNext.get());
    FMacroPrev->Assign(other->FMacroPrev.get());
    SetVisible(other->Visible());
    SetImageIndex(other->ImageIndex());
    SetStateIndex(other->StateIndex());
}

QString TDoc::GetNamePath() const
{
    const TDocList* list = DocList();
    if (list == nullptr)
        return QStringLiteral("Doc");
    return QStringLiteral("%1[%2]").arg(list->GetNamePath()).arg(Index());
}

QString TDoc::PropertyNameOf(const TPersistent* child) const
{
    if (child == FMacroBack.get())
        return QStringLiteral("MacroBack");
    if (child == FMacroDemo.get())
        return QStringLiteral("MacroDemo");
    if (child == FMacroNext.get())
        return QStringLiteral("MacroNext");
    if (child == FMacroPrev.get())
        return QStringLiteral("MacroPrev");
    return {};
}

// TDocList

TDocList::TDocList(IOwnerObject* owner)
    : TOwnedObject(owner != nullptr ? owner->Instance() : TOwnerRef())
    , FLines(new TDocLines(*this))
{
}

TDocList::~TDocList()
{
    // The owner is going away with the list; it hears nothing more.
    FDestroying = true;
    Clear();
}

TDoc* TDocList::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return FEntries[static_cast<std::size_t>(index)].Doc.get();
}

TDoc* TDocList::Insert(int index, int level)
{
    if (index < 0 || index > Count())
        return nullptr;
    if (index == 0) {
        level = 0;
    } else {
        // Never more than one level deeper than the document before.
        const int before = LeadingTabs(EntryText(index - 1));
        if (level > before + 1)
            level = before + 1;
    }
    level = std::max(level, 0);
    auto doc = std::make_unique<TDoc>(this);
    TDoc* inserted = doc.get();
    FEntries.insert(FEntries.begin() + index, TEntry{QString(level, Tab), std::move(doc)});
    return inserted;
}

TDoc* TDocList::Add(int level)
{
    TDoc* doc = Insert(Count(), level);
    if (doc == nullptr)
        throw EDocList(Format("Could not insert an item at level %d.", level));
    if (IDocListOwner* owner = Reports())
        owner->DocInserted(doc->Parent(), doc);
    return doc;
}

void TDocList::Clear()
{
    while (!FEntries.empty()) {
        if (TDoc* first = Items(0))
            first->Delete();
        else
            FEntries.erase(FEntries.begin());
    }
    FCurrent = nullptr;
    FHistory.clear();
}

std::unique_ptr<TDoc> TDocList::Remove(TDoc* doc)
{
    const int index = IndexOf(doc);
    if (index < 0)
        return nullptr;
    if (IDocListOwner* owner = Reports())
        owner->DocDeleting(doc);
    // The report may have changed the entries; find the document again.
    const int position = IndexOf(doc);
    if (position < 0)
        return nullptr;
    std::unique_ptr<TDoc> removed = std::move(FEntries[static_cast<std::size_t>(position)].Doc);
    FEntries.erase(FEntries.begin() + position);
    std::erase(FHistory, doc);
    if (FCurrent == doc)
        FCurrent = nullptr;
    return removed;
}

void TDocList::Select(TDoc* doc)
{
    if (doc != nullptr)
        doc->SetSelected(true);
}

void TDocList::SetCurrent(TDoc* doc, bool value)
{
    if (value) {
        if (FCurrent != nullptr && (FHistory.empty() || FHistory.back() != FCurrent))
            FHistory.push_back(FCurrent);
        FCurrent = doc;
    } else if (FCurrent == doc) {
        FCurrent = nullptr;
    }
    if (IDocListOwner* owner = Reports())
        owner->DocSelected(doc);
}

void TDocList::Back()
{
    if (FHistory.empty())
        return;
    TDoc* previous = FHistory.back();
    FHistory.pop_back();
    FCurrent = nullptr;
    Select(previous);
}

void TDocList::Up()
{
    if (FCurrent != nullptr)
        Select(FCurrent->Parent());
}

void TDocList::UpNext()
{
    if (FCurrent == nullptr)
        return;
    if (TDoc* parent = FCurrent->Parent())
        Select(parent->NextSibling());
}

void TDocList::Down()
{
    if (FCurrent != nullptr)
        Select(FCurrent->FirstChild());
}

void TDocList::Next()
{
    Select(FCurrent != nullptr ? FCurrent->NextSibling() : Items(0));
}

void TDocList::Prev()
{
    Select(FCurrent != nullptr ? FCurrent->PrevSibling() : Items(Count() - 1));
}

QWidget* TDocList::OwnerForm() const
{
    // A document set answers for itself, and may answer none.
    if (GetOwner().As<IDocListOwner>() != nullptr) {
        IOwnerObject* set = OwnerObject();
        return set != nullptr ? set->OwnerForm() : nullptr;
    }
    return FindOwnerForm(*this);
}

QString TDocList::GetNamePath() const
{
    const TOwnerRef owner = GetOwner();
    if (owner.As<IDocListOwner>() == nullptr)
        return QStringLiteral("DocList");
    const QString ownerName = owner.Component() != nullptr ? owner.Component()->objectName()
                                                            : owner.Persistent()->GetNamePath();
    return ownerName + QStringLiteral(".DocList");
}

int TDocList::IndexOf(const TDoc* doc) const
{
    if (doc == nullptr)
        return -1;
    for (std::size_t i = 0; i < FEntries.size(); ++i)
        if (FEntries[i].Doc.get() == doc)
            return static_cast<int>(i);
    return -1;
}

QString TDocList::EntryText(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return FEntries[static_cast<std::size_t>(index)].Text;
}

void TDocList::SetEntryText(int index, const QString& text)
{
    if (index >= 0 && index < Count())
        FEntries[static_cast<std::size_t>(index)].Text = text;
}

void TDocList::AssignTo(TPersistent* dest) const
{
    auto* target = dynamic_cast<TDocList*>(dest);
    if (target == nullptr) {
        TOwnedObject::AssignTo(dest);
        return;
    }
    if (target == this)
        return;
    target->Clear();
    for (const TEntry& entry : FEntries) {
        TDoc* copy = target->Add(LeadingTabs(entry.Text));
        if (entry.Doc != nullptr)
            copy->Assign(entry.Doc.get());
    }
    target->FCurrent = FCurrent != nullptr ? target->Items(IndexOf(FCurrent)) : nullptr;
}

IDocListOwner* TDocList::Reports() const
{
    return FDestroying ? nullptr : GetOwner().As<IDocListOwner>();
}

} // namespace courseware
