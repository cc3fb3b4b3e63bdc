#pragma once

#include "platform/Persistent.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class TCollection;
class TCollectionItem;

// Makes one new item for a collection; the collection adds it after it is
// built, so an item whose constructor fails never joins.
using TCollectionItemClass = std::function<std::unique_ptr<TCollectionItem>(TCollection&)>;

template <typename TItem>
TCollectionItemClass ItemClassOf()
{
    return [](TCollection& collection) { return std::make_unique<TItem>(collection); };
}

enum class TCollectionNotification { Added, Deleting };

// One element of a collection; the collection owns it.
class TCollectionItem : public TPersistent {
public:
    explicit TCollectionItem(TCollection& collection);
    ~TCollectionItem() override = default;

    TCollection* Collection() const { return FCollection; }
    int Index() const;
    void SetIndex(int index);

    virtual QString GetDisplayName() const;
    QString GetNamePath() const override;
    TOwnerRef GetOwner() const override;

protected:
    // Tells the collection that this item (or, with AllItems, every item)
    // changed, unless the collection is inside an update bracket.
    void Changed(bool allItems);

private:
    friend class TCollection;
    TCollection* FCollection;
};

// An owning, ordered list of items of one item class, with an update bracket:
// between BeginUpdate and the matching EndUpdate no change reaches Update, and
// the last EndUpdate reports one change of the whole collection.
class TCollection : public TPersistent {
public:
    explicit TCollection(TCollectionItemClass itemClass);
    ~TCollection() override;

    TCollectionItem* Add();
    TCollectionItem* Insert(int index);
    void Delete(int index);
    void Clear();

    int Count() const { return static_cast<int>(FItems.size()); }
    // The item at Index, or none outside 0..Count-1.
    TCollectionItem* Items(int index) const;
    int IndexOf(const TCollectionItem* item) const;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // Copies another collection item by item: cleared, then one new item per
    // source item, assigned from it, all inside one update bracket.
    void Assign(const TPersistent* source) override;

protected:
    virtual void Notify(TCollectionItem* item, TCollectionNotification action);
    // Item is the changed item, or none when the whole collection changed.
    virtual void Update(TCollectionItem* item);
    void Changed();

private:
    friend class TCollectionItem;
    void ItemChanged(TCollectionItem* item);
    void MoveItem(int from, int to);

    TCollectionItemClass FItemClass;
    std::vector<std::unique_ptr<TCollectionItem>> FItems;
    int FUpdateCount = 0;
};

}  // namespace platform
