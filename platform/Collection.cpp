/*
 * Keeps an ordered list of owned items and reports changes to it through two overridable hooks.
 * Insert and Delete call Notify for the single item, even inside an update bracket, then Changed,
 * which calls Update only while the bracket count is zero. An item reaches the same Update through
 * its pointer back to the collection. Items do not store their position, so asking for an index
 * scans the list.
 */
#include "platform/Collection.h"

#include <algorithm>
#include <utility>

namespace platform {

TCollectionItem::TCollectionItem(TCollection& collection)
    : FCollection(&collection)
{}

int TCollectionItem::Index() const
{
    return FCollection != nullptr ? FCollection->IndexOf(this) : -1;
}

void TCollectionItem::SetIndex(int index)
{
    const int current = Index();
    if (current < 0 || index == current)
        return;
    FCollection->MoveItem(current, index);
    Changed(true);
}

QString TCollectionItem::GetDisplayName() const
{
    return ClassName();
}

QString TCollectionItem::GetNamePath() const
{
    if (FCollection == nullptr)
        return ClassName();
    return QStringLiteral("%1[%2]").arg(FCollection->GetNamePath()).arg(Index());
}

TOwnerRef TCollectionItem::GetOwner() const
{
    return FCollection;
}

void TCollectionItem::Changed(bool allItems)
{
    if (FCollection != nullptr && FCollection->UpdateCount() == 0)
        FCollection->ItemChanged(allItems ? nullptr : this);
}

TCollection::TCollection(TCollectionItemClass itemClass)
    : FItemClass(std::move(itemClass))
{}

// Items go without notifications: the collection is no longer whole enough
// for an override of Notify or Update to look at.
TCollection::~TCollection() = default;

TCollectionItem* TCollection::Add()
{
    return Insert(Count());
}

TCollectionItem* TCollection::Insert(int index)
{
    // A position outside the list is clamped: with three items, -5 inserts in front and 9 appends.
    index = std::clamp(index, 0, Count());
    std::unique_ptr<TCollectionItem> item = FItemClass(*this);
    TCollectionItem* added = item.get();
    FItems.insert(FItems.begin() + index, std::move(item));
    Notify(added, TCollectionNotification::Added);
    Changed();
    return added;
}

void TCollection::Delete(int index)
{
    TCollectionItem* item = Items(index);
    if (item == nullptr)
        return;
    // The item is still alive and listed while Notify runs. Its position is looked up afterwards,
    // since an override may have changed the list.
    Notify(item, TCollectionNotification::Deleting);
    const int position = IndexOf(item);
    if (position >= 0)
        FItems.erase(FItems.begin() + position);
    Changed();
}

void TCollection::Clear()
{
    if (FItems.empty())
        return;
    BeginUpdate();
    // Deleting from the end shifts no remaining item.
    while (!FItems.empty())
        Delete(Count() - 1);
    EndUpdate();
}

TCollectionItem* TCollection::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return FItems[static_cast<std::size_t>(index)].get();
}

int TCollection::IndexOf(const TCollectionItem* item) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

void TCollection::BeginUpdate()
{
    ++FUpdateCount;
}

void TCollection::EndUpdate()
{
    // An unmatched call is ignored, so the count cannot go negative.
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0)
        Changed();
}

void TCollection::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TCollection*>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    // Going on would clear the very items that are to be copied.
    if (other == this)
        return;
    BeginUpdate();
    try {
        Clear();
        for (int i = 0; i < other->Count(); ++i)
            Add()->Assign(other->Items(i));
    } catch (...) {
        // Without this the count would stay raised and later changes would never reach Update.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Changed()
{
    if (FUpdateCount == 0)
        Update(nullptr);
}

void TCollection::ItemChanged(TCollectionItem* item)
{
    Update(item);
}

void TCollection::MoveItem(int from, int to)
{
    // The target is the index after removal: moving 0 to 2 in A, B, C leaves B, C, then inserts A
    // at the end.
    to = std::clamp(to, 0, Count() - 1);
    std::unique_ptr<TCollectionItem> item = std::move(FItems[static_cast<std::size_t>(from)]);
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + to, std::move(item));
}

}  // namespace platform
