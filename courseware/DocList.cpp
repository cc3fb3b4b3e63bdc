// The document list: the documents in outline order and their entries.
#include "courseware/Docs.h"

#include "courseware/DocEntries.h"
#include "courseware/Macro.h"

#include <algorithm>
#include <utility>

namespace courseware {

using entries::LeadingTabs;
using entries::Tab;
using platform::Format;

// TDocList

TDocList::TDocList(IOwnerObject* owner)
    : TOwnedObject(owner != nullptr ? owner->Instance() : TOwnerRef())
    , FLines(new TDocLines(*this))
{}

TDocList::~TDocList()
{
    // The owner is going away with the list; it hears nothing more.
    FDestroying = true;
    Clear();
}

// Gives null for an index outside the list, so callers need no range test. A hit moves FHint, and
// IndexOf then finds the same document at once.
TDoc* TDocList::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    FHint = static_cast<std::size_t>(index);
    return FEntries[FHint].Doc.get();
}

// Does not report the new document; Add does. The level is made to fit the outline: the first
// entry gets 0, and after an entry with one tab a level of 5 becomes 2 and a negative one 0.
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
    FHint = static_cast<std::size_t>(index);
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

// Takes the first entry afresh on each pass, however many entries one Delete takes out. The loop
// relies on Delete removing at least the document's own entry.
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

// Hands the document over to the caller, or null when the list does not hold it. Only this one
// entry goes; deeper entries after it stay.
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
    // A document can stand in the history more than once, as after visits to A, B, A and C, so
    // every mention of it goes.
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

// Remembers the document being left: with A current, selecting B puts A into the history, while
// deselecting adds nothing. The report comes last, so the owner finds FCurrent already set.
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
    // With FCurrent empty, SetCurrent has nothing to remember. Otherwise the document being left
    // would enter the history and a second Back would return to it.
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

// With nothing current this starts from the last entry of the whole list, at whatever level it
// stands.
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
    const QString ownerName =
        owner.Component() != nullptr ? owner.Component()->objectName() : owner.Persistent()->GetNamePath();
    return ownerName + QStringLiteral(".DocList");
}

// Null is refused first, since it would match an entry without a document. With FHint at 4, a
// document moved up by one deletion is found at 3 without the full search. At 0, FHint - 1 wraps
// to a huge value that the size test turns away.
int TDocList::IndexOf(const TDoc* doc) const
{
    if (doc == nullptr)
        return -1;
    // The last place, or next to it (a neighbour deleted or inserted since).
    for (const std::size_t near : {FHint, FHint - 1, FHint + 1})
        if (near < FEntries.size() && FEntries[near].Doc.get() == doc)
            return static_cast<int>(FHint = near);
    for (std::size_t i = 0; i < FEntries.size(); ++i)
        if (FEntries[i].Doc.get() == doc)
            return static_cast<int>(FHint = i);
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
        // Even an entry without a document gets a counterpart, so both lists keep the same
        // indexes, on which the last step relies. Add reports the insertion before Assign fills
        // the copy.
        TDoc* copy = target->Add(LeadingTabs(entry.Text));
        if (entry.Doc != nullptr)
            copy->Assign(entry.Doc.get());
    }
    // Set directly, so neither the target's history nor DocSelected takes part.
    target->FCurrent = FCurrent != nullptr ? target->Items(IndexOf(FCurrent)) : nullptr;
}

IDocListOwner* TDocList::Reports() const
{
    return FDestroying ? nullptr : GetOwner().As<IDocListOwner>();
}

}  // namespace courseware
