#include "CoursewareFixture.h"

#include "courseware/Macro.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <climits>

using namespace courseware;
using Log = std::vector<std::string>;

namespace {

class DocsTest : public ::testing::Test {
protected:
    TTestForm Form1{QStringLiteral("Form1")};
    TRecordingSet* Set = new TRecordingSet(&Form1);
    TDocList& List = Set->List();
};

// Insertion and levels

struct TLevelCase {
    const char* Label;
    std::vector<int> Requested;
    std::vector<int> Expected;
};

class AddLevelTest : public DocsTest, public ::testing::WithParamInterface<TLevelCase> {};

TEST_P(AddLevelTest, ADocumentIsNeverMoreThanOneLevelDeeperThanTheOneBefore)
{
    AddLevels(List, GetParam().Requested);
    EXPECT_EQ(Levels(List), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, AddLevelTest,
                         ::testing::Values(TLevelCase{"FirstIsAlwaysTopLevel", {2}, {0}},
                                           TLevelCase{"OneDeeperAtMost", {0, 3}, {0, 1}},
                                           TLevelCase{"NegativeCountsAsZero", {0, -4}, {0, 0}},
                                           TLevelCase{"ExtremeLevelsDoNotOverflow", {0, INT_MIN, INT_MAX}, {0, 0, 1}},
                                           TLevelCase{"StepsDownFreely", {0, 1, 2, 0, 1}, {0, 1, 2, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(DocsTest, InsertOutsideTheListYieldsNothing)
{
    AddLevels(List, {0, 1});
    Set->Log.clear();
    EXPECT_EQ(List.Insert(-1, 0), nullptr);
    EXPECT_EQ(List.Insert(3, 0), nullptr);
    EXPECT_EQ(List.Count(), 2);
    EXPECT_TRUE(Set->Log.empty());

    TDoc* front = List.Insert(0, 4);
    EXPECT_EQ(front->Index(), 0);
    EXPECT_EQ(front->Level(), 0);
    EXPECT_EQ(List.Insert(2, 5)->Level(), 1) << "one deeper than the document before it";
    EXPECT_EQ(Set->Log, (Log{"changed -1", "changed -1"})) << "insert reports only the new document's change";
}

TEST_F(DocsTest, AddReportsTheChangeBeforeTheInsertion)
{
    AddLevels(List, {0, 1, 1});
    EXPECT_EQ(Set->Log, (Log{"changed -1", "inserted 0 under none", "changed -1", "inserted 1 under 0", "changed -1",
                             "inserted 2 under 0"}));
}

TEST_F(DocsTest, ANewDocumentHasItsInitialValues)
{
    TDoc* doc = List.Add(0);
    EXPECT_TRUE(doc->Visible());
    EXPECT_EQ(doc->Tag(), 0);
    EXPECT_EQ(doc->ImageIndex(), -1);
    EXPECT_EQ(doc->StateIndex(), -1);
    EXPECT_EQ(doc->Title(), "");
    EXPECT_EQ(doc->RTF(), "");
    EXPECT_EQ(doc->MacroNext().Count(), 0);
    EXPECT_EQ(doc->DocList(), &List);

    TDoc loose(nullptr);
    EXPECT_EQ(loose.Index(), -1);
    EXPECT_EQ(loose.Level(), -1);
}

// Titles

TEST_F(DocsTest, TitlesTurnTabsToSpacesAndEndAtNul)
{
    std::vector<TDoc*> docs = AddLevels(List, {0, 1});
    docs[1]->SetTitle("a\tb\tc");
    EXPECT_EQ(docs[1]->Title(), "a b c");
    EXPECT_EQ(List.EntryText(1), "\ta b c") << "the entry keeps the level";
    EXPECT_EQ(docs[1]->Level(), 1);

    docs[0]->SetTitle(QString("before") + QChar(0) + "after");
    EXPECT_EQ(docs[0]->Title(), "before");

    List.SetEntryText(1, QString("\tkept") + QChar(0) + "dropped");
    EXPECT_EQ(docs[1]->Title(), "kept");
    docs[1]->SetTitle(docs[1]->Title());
    EXPECT_EQ(List.EntryText(1), "\tkept");
}

TEST_F(DocsTest, ATitleWithoutAnEntryIsLostButStillReported)
{
    TDoc loose(nullptr);
    loose.SetTitle("gone");
    EXPECT_EQ(loose.Title(), "");

    // Taken out of its list, a document has no entry but still belongs to
    // the list, which reports the change.
    const std::vector<TDoc*> docs = AddLevels(List, {0});
    const std::unique_ptr<TDoc> taken = List.Remove(docs[0]);
    Set->Log.clear();
    taken->SetTitle("gone");
    EXPECT_EQ(taken->Title(), "");
    EXPECT_EQ(Set->Log, (Log{"changed -1"}));
}

// Outline navigation

struct TOutlineCase {
    const char* Label;
    std::vector<int> Levels;
    int From;
    TDoc* (TDoc::*Walk)() const;
    int Expected;  // -1 for none
};

class OutlineTest : public DocsTest, public ::testing::WithParamInterface<TOutlineCase> {};

TEST_P(OutlineTest, WalksTheOutline)
{
    const std::vector<TDoc*> docs = AddLevels(List, GetParam().Levels);
    TDoc* result = (docs[static_cast<std::size_t>(GetParam().From)]->*GetParam().Walk)();
    EXPECT_EQ(result != nullptr ? result->Index() : -1, GetParam().Expected);
}

const std::vector<int> TwoBranches{0, 1, 1, 0};

INSTANTIATE_TEST_SUITE_P(
    Outline, OutlineTest,
    ::testing::Values(TOutlineCase{"ParentOfSecondChild", TwoBranches, 2, &TDoc::Parent, 0},
                      TOutlineCase{"ParentOfTopLevel", TwoBranches, 3, &TDoc::Parent, -1},
                      TOutlineCase{"NextSiblingOfFirstChild", TwoBranches, 1, &TDoc::NextSibling, 2},
                      TOutlineCase{"NextSiblingSkipsChildren", TwoBranches, 0, &TDoc::NextSibling, 3},
                      TOutlineCase{"NextSiblingOfLast", TwoBranches, 3, &TDoc::NextSibling, -1},
                      TOutlineCase{"NextSiblingStopsAtShallower", TwoBranches, 2, &TDoc::NextSibling, -1},
                      TOutlineCase{"PrevSiblingSkipsChildren", TwoBranches, 3, &TDoc::PrevSibling, 0},
                      TOutlineCase{"PrevSiblingStopsAtShallower", TwoBranches, 1, &TDoc::PrevSibling, -1},
                      TOutlineCase{"PrevSiblingOfFirst", TwoBranches, 0, &TDoc::PrevSibling, -1},
                      TOutlineCase{
                          "PrevSiblingOfFirstChildOfSecondChapter", {0, 1, 1, 0, 1}, 4, &TDoc::PrevSibling, -1},
                      TOutlineCase{"FirstChild", TwoBranches, 0, &TDoc::FirstChild, 1},
                      TOutlineCase{"FirstChildOfLeaf", TwoBranches, 1, &TDoc::FirstChild, -1},
                      TOutlineCase{"FirstChildAtEnd", TwoBranches, 3, &TDoc::FirstChild, -1},
                      TOutlineCase{"OnlyChildHasNoSiblingAfterParent", {0, 1}, 0, &TDoc::NextSibling, -1}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(DocsTest, NextChildFollowsOnlyChildrenOfTheDocument)
{
    const std::vector<TDoc*> docs = AddLevels(List, TwoBranches);
    EXPECT_EQ(docs[0]->NextChild(docs[1]), docs[2]);
    EXPECT_EQ(docs[0]->NextChild(docs[2]), nullptr);
    EXPECT_EQ(docs[3]->NextChild(docs[1]), nullptr) << "not its child";
    EXPECT_EQ(docs[0]->NextChild(nullptr), nullptr);
}

// Selection and history

TEST_F(DocsTest, SelectingBuildsTheHistoryAndBackReturns)
{
    const std::vector<TDoc*> docs = AddLevels(List, {0, 0});
    docs[0]->SetSelected(true);
    Set->Log.clear();
    docs[0]->SetSelected(true);
    EXPECT_TRUE(Set->Log.empty()) << "selecting the current document does nothing";

    docs[1]->SetSelected(true);
    docs[0]->SetSelected(true);
    docs[1]->SetSelected(true);
    EXPECT_EQ(List.History(), (std::vector<TDoc*>{docs[0], docs[1], docs[0]}));
    EXPECT_EQ(Set->Log, (Log{"selected 1", "selected 0", "selected 1"}));

    List.Back();
    EXPECT_EQ(List.Current(), docs[0]);
    EXPECT_EQ(List.History(), (std::vector<TDoc*>{docs[0], docs[1]}));
}

TEST_F(DocsTest, TheHistoryNeverTakesTheDocumentAlreadyOnTop)
{
    const std::vector<TDoc*> docs = AddLevels(List, {0, 0, 0});
    docs[0]->SetSelected(true);
    docs[1]->SetSelected(true);
    docs[1]->SetSelected(false);
    // Nothing is current, so selecting 0 again pushes nothing; 0 is then
    // current and already on top when 2 is selected.
    docs[0]->SetSelected(true);
    docs[2]->SetSelected(true);
    EXPECT_EQ(List.History(), (std::vector<TDoc*>{docs[0]}));
    List.Back();
    EXPECT_EQ(List.Current(), docs[0]);
    EXPECT_TRUE(List.History().empty());
}

TEST_F(DocsTest, UnselectingEndsTheCurrentDocumentWithoutAHistoryEntry)
{
    const std::vector<TDoc*> docs = AddLevels(List, {0, 0, 0});
    docs[0]->SetSelected(true);
    docs[1]->SetSelected(true);
    docs[0]->SetSelected(false);
    EXPECT_EQ(List.Current(), docs[1]) << "unselecting another document leaves the current one";
    docs[1]->SetSelected(false);
    EXPECT_EQ(List.Current(), nullptr);
    EXPECT_EQ(Set->Log.back(), "selected 1 off");
    docs[2]->SetSelected(true);
    docs[1]->SetSelected(true);
    EXPECT_EQ(List.History(), (std::vector<TDoc*>{docs[0], docs[2]}));
}

TEST_F(DocsTest, ListNavigation)
{
    const std::vector<TDoc*> docs = AddLevels(List, {0, 1, 1, 0, 1});
    List.Back();
    EXPECT_EQ(List.Current(), nullptr) << "an empty history goes nowhere";
    List.Next();
    EXPECT_EQ(List.Current(), docs[0]) << "with no current document Next takes the first";
    List.Down();
    EXPECT_EQ(List.Current(), docs[1]);
    List.Next();
    EXPECT_EQ(List.Current(), docs[2]);
    List.Next();
    EXPECT_EQ(List.Current(), docs[2]) << "no sibling after the last child";
    List.Prev();
    EXPECT_EQ(List.Current(), docs[1]);
    List.UpNext();
    EXPECT_EQ(List.Current(), docs[3]);
    List.Down();
    List.Up();
    EXPECT_EQ(List.Current(), docs[3]);
    docs[3]->SetSelected(false);
    List.Prev();
    EXPECT_EQ(List.Current(), docs[4]) << "with no current document Prev takes the last entry";
}

// Deletion

TEST_F(DocsTest, DeletingTheCurrentDocumentLeavesNoCurrentAndNoHistoryOfIt)
{
    const std::vector<TDoc*> docs = AddLevels(List, {0, 0, 0});
    docs[1]->SetSelected(true);
    docs[2]->SetSelected(true);
    docs[1]->SetSelected(true);
    Set->Log.clear();
    docs[1]->Delete();
    EXPECT_EQ(List.Current(), nullptr);
    EXPECT_EQ(List.History(), (std::vector<TDoc*>{docs[2]}));
    EXPECT_EQ(Set->Log, (Log{"deleting 1"})) << "no selection report";
    EXPECT_EQ(List.Count(), 2);
}

TEST_F(DocsTest, DeleteTakesTheSubtreeDeepestFirst)
{
    std::vector<TDoc*> docs = AddLevels(List, {0, 1, 2, 1, 0});
    docs[4]->SetTitle("survivor");
    Set->Log.clear();
    docs[0]->Delete();
    EXPECT_EQ(Set->Log, (Log{"deleting 2", "deleting 1", "deleting 1", "deleting 0"}));
    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(List.Items(0)->Title(), "survivor");
}

TEST_F(DocsTest, ClearEmptiesEverything)
{
    const std::vector<TDoc*> docs = AddLevels(List, {0, 1, 0});
    docs[0]->SetSelected(true);
    docs[2]->SetSelected(true);
    List.Clear();
    EXPECT_EQ(List.Count(), 0);
    EXPECT_EQ(List.Current(), nullptr);
    EXPECT_TRUE(List.History().empty());
}

TEST_F(DocsTest, RemoveHandsTheDocumentBack)
{
    const std::vector<TDoc*> docs = AddLevels(List, {0, 0});
    std::unique_ptr<TDoc> taken = List.Remove(docs[0]);
    EXPECT_EQ(taken.get(), docs[0]);
    EXPECT_EQ(taken->Index(), -1);
    EXPECT_EQ(List.Remove(docs[0]), nullptr) << "no longer in the list";
}

// Changes, body and copies

TEST_F(DocsTest, EverySetterReportsAChange)
{
    TDoc* doc = List.Add(0);
    Set->Log.clear();
    doc->SetTag(7);
    doc->SetVisible(false);
    doc->SetImageIndex(2);
    doc->SetStateIndex(3);
    doc->SetRTF("{\\rtf1}");
    doc->SetTitle("t");
    EXPECT_EQ(Set->Log, Log(6, "changed 0"));
}

TEST_F(DocsTest, TheBodyIsKeptAsBytes)
{
    TDoc* doc = List.Add(0);
    const QByteArray rtf("{\\rtf1\\ansi \xcf\xf0\xe8\xe2\xe5\xf2}");
    doc->SetRTF(rtf);
    EXPECT_EQ(doc->RTF(), rtf);
    doc->SetRTF("{\\rtf1}");
    EXPECT_EQ(doc->RTF(), "{\\rtf1}") << "a shorter body replaces the longer one whole";

    QByteArray other("{\\rtf1 other}");
    QBuffer source(&other);
    source.open(QIODevice::ReadOnly);
    source.seek(5);
    doc->SetTextAsStream(source);
    EXPECT_EQ(doc->RTF(), other) << "copied from the start of the stream";

    QIODevice& own = doc->TextAsStream();
    EXPECT_EQ(own.pos(), 0);
    EXPECT_EQ(own.readAll(), other);
    doc->SetTextAsStream(doc->TextAsStream());
    EXPECT_EQ(doc->RTF(), other) << "the document's own stream keeps its body";
}

TEST_F(DocsTest, DocumentAssignCopiesEverythingButTheLevel)
{
    const std::vector<TDoc*> docs = AddLevels(List, {0, 1});
    TDoc* source = docs[0];
    source->SetTitle("Title");
    source->SetTag(5);
    source->SetRTF("{\\rtf1 x}");
    source->MacroDemo().Add()->SetCmd(mcSleep);
    source->SetVisible(false);
    source->SetImageIndex(4);
    source->SetStateIndex(6);
    Set->Log.clear();

    docs[1]->Assign(source);
    EXPECT_EQ(docs[1]->Title(), "Title");
    EXPECT_EQ(docs[1]->Level(), 1);
    EXPECT_EQ(docs[1]->Tag(), 5);
    EXPECT_EQ(docs[1]->RTF(), "{\\rtf1 x}");
    ASSERT_EQ(docs[1]->MacroDemo().Count(), 1);
    EXPECT_EQ(docs[1]->MacroDemo().Items(0)->Cmd(), mcSleep);
    EXPECT_FALSE(docs[1]->Visible());
    EXPECT_EQ(docs[1]->ImageIndex(), 4);
    EXPECT_EQ(docs[1]->StateIndex(), 6);
    EXPECT_EQ(Set->Log, Log(6, "changed 1")) << "one report per property setter; macros copy silently";
}

TEST_F(DocsTest, ListCopyKeepsStructureAndCurrentWithoutReportsOrHistory)
{
    const std::vector<TDoc*> docs = AddLevels(List, {0, 1, 1, 0});
    docs[2]->SetTitle("third");
    docs[0]->SetSelected(true);
    docs[2]->SetSelected(true);

    TRecordingSet copySet(&Form1, "Docs2");
    TDocList& copy = copySet.List();
    copy.Add(0)->SetSelected(true);
    copy.Add(0)->SetSelected(true);
    copySet.Log.clear();
    copy.Assign(&List);

    EXPECT_EQ(Levels(copy), (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(copy.Items(2)->Title(), "third");
    EXPECT_EQ(copy.Current(), copy.Items(2));
    EXPECT_TRUE(copy.History().empty());
    for (const std::string& line : copySet.Log)
        EXPECT_EQ(line.rfind("selected", 0), std::string::npos) << line;

    List.Assign(&List);
    EXPECT_EQ(List.Count(), 4) << "copying onto itself changes nothing";
    EXPECT_EQ(List.Current(), docs[2]);
}

TEST_F(DocsTest, ListCopyWithoutCurrentLeavesNone)
{
    AddLevels(List, {0});
    TRecordingSet copySet(&Form1, "Docs2");
    copySet.List().Add(0)->SetSelected(true);
    copySet.List().Assign(&List);
    EXPECT_EQ(copySet.List().Current(), nullptr);
}

TEST_F(DocsTest, ListCopyToOtherClassesFails)
{
    TDoc* doc = List.Add(0);
    EXPECT_THROW(doc->Assign(&List), platform::EAssignError);
    EXPECT_THROW(List.Assign(doc), platform::EAssignError);
}

// Names and owners

TEST_F(DocsTest, NamePaths)
{
    const std::vector<TDoc*> docs = AddLevels(List, {0, 0});
    EXPECT_EQ(List.GetNamePath(), "Docs1.DocList");
    EXPECT_EQ(docs[1]->GetNamePath(), "Docs1.DocList[1]");
    TDoc loose(nullptr);
    EXPECT_EQ(loose.GetNamePath(), "Doc");
    TDocList unowned(nullptr);
    EXPECT_EQ(unowned.GetNamePath(), "DocList");
}

TEST_F(DocsTest, AListOwnedByNoDocumentSetReportsNothingAndClimbs)
{
    TOwnedObject holder(static_cast<QObject*>(&Form1));
    TDocList list(&holder);
    TDoc* doc = list.Add(0);
    doc->SetSelected(true);
    doc->Delete();
    EXPECT_TRUE(Set->Log.empty());
    EXPECT_EQ(list.OwnerForm(), &Form1);
    EXPECT_EQ(list.GetNamePath(), "DocList");
}

TEST_F(DocsTest, ItemsOutsideTheListAreNone)
{
    AddLevels(List, {0});
    EXPECT_EQ(List.Items(-1), nullptr);
    EXPECT_EQ(List.Items(1), nullptr);
}

}  // namespace
