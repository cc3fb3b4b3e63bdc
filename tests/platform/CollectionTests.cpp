/*
 * Checks which reports a collection makes as its items are added, changed, copied, moved and
 * deleted. The recording collection turns each Notify and Update call into one line of a string
 * log, so a test compares the exact order of reports with an expected list. Items hold one
 * integer, whose setter reports a change of that item alone. Clearing the log after setup leaves
 * only the calls under test to compare.
 */
#include "platform/Collection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;

namespace {

class TValueItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;

    int Value() const { return FValue; }
    void SetValue(int value)
    {
        FValue = value;
        // False reports this item alone, so outside a bracket the log gets "update" with its
        // index; true, as in TouchAll, makes the collection pass a null item, logged as "update
        // all".
        Changed(false);
    }
    void TouchAll() { Changed(true); }

    void Assign(const TPersistent* source) override
    {
        if (const auto* other = dynamic_cast<const TValueItem*>(source)) {
            // The field is copied directly rather than through SetValue, so the copy reports no
            // change of its own.
            FValue = other->FValue;
            return;
        }
        TCollectionItem::Assign(source);
    }

private:
    int FValue = 0;
};

class TFailingItem : public TCollectionItem {
public:
    explicit TFailingItem(TCollection& collection)
        : TCollectionItem(collection)
    {
        throw std::runtime_error("refused");
    }
};

// Records what the collection reports, one line per report.
class TRecordingCollection : public TCollection {
public:
    TRecordingCollection()
        : TCollection(ItemClassOf<TValueItem>())
    {}

    std::vector<std::string> Log;

    TValueItem* At(int i) const { return static_cast<TValueItem*>(Items(i)); }

protected:
    void Notify(TCollectionItem* item, TCollectionNotification action) override
    {
        // The index is read during the call, so an item being deleted must still have its place
        // when the report comes.
        Log.push_back((action == TCollectionNotification::Added ? "added " : "deleting ")
                      + std::to_string(item->Index()));
    }
    void Update(TCollectionItem* item) override
    {
        Log.push_back(item == nullptr ? "update all" : "update " + std::to_string(item->Index()));
    }
};

TEST(Collection, AddNotifiesAndUpdatesTheWholeCollection)
{
    TRecordingCollection c;
    c.Add();
    c.Insert(0);
    // The insert at 0 pushes the first item to index 1, so both additions report index 0.
    EXPECT_EQ(c.Log, (std::vector<std::string>{"added 0", "update all", "added 0", "update all"}));
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.At(1)->Collection(), &c);
    EXPECT_EQ(c.At(1)->GetOwner().Persistent(), &c);
}

TEST(Collection, ItemChangeReachesUpdateOnlyOutsideABracket)
{
    TRecordingCollection c;
    c.Add();
    c.Add();
    c.Log.clear();
    c.At(1)->SetValue(5);
    c.At(0)->TouchAll();
    EXPECT_EQ(c.Log, (std::vector<std::string>{"update 1", "update all"}));

    c.Log.clear();
    c.BeginUpdate();
    c.BeginUpdate();
    c.At(0)->SetValue(1);
    c.Add();
    c.EndUpdate();
    EXPECT_EQ(c.Log, (std::vector<std::string>{"added 2"})) << "no update while any bracket is open";
    c.EndUpdate();
    // Closing the outer bracket brings the count to zero and lets out one update for the change
    // and the addition together.
    EXPECT_EQ(c.Log.back(), "update all");
    EXPECT_EQ(c.UpdateCount(), 0);
}

TEST(Collection, DeleteNotifiesBeforeTheItemGoes)
{
    TRecordingCollection c;
    c.Add();
    c.Add();
    c.Log.clear();
    c.Delete(0);
    // With one item left, index 7 is out of range: nothing is thrown or logged.
    c.Delete(7);
    EXPECT_EQ(c.Log, (std::vector<std::string>{"deleting 0", "update all"}));
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Items(-1), nullptr);
    EXPECT_EQ(c.Items(1), nullptr);
}

TEST(Collection, AssignCopiesItemByItemInsideOneBracket)
{
    TRecordingCollection source;
    source.Add();
    source.Add();
    source.At(0)->SetValue(10);
    source.At(1)->SetValue(20);
    TRecordingCollection dest;
    dest.Add();
    dest.Log.clear();
    dest.Assign(&source);
    ASSERT_EQ(dest.Count(), 2);
    EXPECT_EQ(dest.At(0)->Value(), 10);
    EXPECT_EQ(dest.At(1)->Value(), 20);
    // The old item goes first, then one is added per source item, and a single update closes the
    // copy.
    EXPECT_EQ(dest.Log, (std::vector<std::string>{"deleting 0", "added 0", "added 1", "update all"}));

    dest.Assign(&dest);
    EXPECT_EQ(dest.Count(), 2) << "copying onto itself keeps the items";
}

TEST(Collection, AnItemWhoseConstructorFailsNeverJoins)
{
    TCollection c(ItemClassOf<TFailingItem>());
    EXPECT_THROW(c.Add(), std::runtime_error);
    EXPECT_EQ(c.Count(), 0);
}

TEST(Collection, SetIndexMovesAnItem)
{
    TRecordingCollection c;
    for (int i = 0; i < 3; ++i)
        c.Add();
    c.At(0)->SetValue(100);
    TValueItem* moved = c.At(0);
    moved->SetIndex(2);
    EXPECT_EQ(moved->Index(), 2);
    EXPECT_EQ(c.At(2)->Value(), 100);
    EXPECT_EQ(moved->GetNamePath(), "TRecordingCollection[2]");
    EXPECT_EQ(moved->GetDisplayName(), "TValueItem");
}

}  // namespace
