/*
 * Drives a document set through its public calls and compares what its views, events, history and
 * designers then hold. The fixture puts the set and a rich-text view on a form and keeps a tree
 * view apart, so a test can link, replace or destroy each view by itself. Add fills the list and
 * empties the log, so a test sees just the events its own steps cause. Selection, linking and tree
 * building run as tables of cases; the other tests cover destruction order, stored events,
 * navigation, copying and the carrier. Several depend on Qt deleting an object's children with it.
 */
#include "CoursewareFixture.h"

#include "courseware/DocSet.h"
#include "courseware/Macro.h"
#include "forms/FormClasses.h"
#include "forms/FormReader.h"
#include "forms/FormTextFormatter.h"
#include "forms/FormTextParser.h"
#include "forms/FormWriter.h"
#include "platform/Exception.h"

#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace courseware;
using TLog = std::vector<std::string>;

namespace {

// The title goes in unescaped and as Latin-1, so it must be plain text without braces or
// backslashes.
QByteArray Body(const QString& title)
{
    return "{\\rtf1\\ansi " + title.toLatin1() + "}";
}

// A set on a form with a rich-text view and a tree view beside it; documents
// are titled by letter and carry their title as their body.
class DocSetTest : public ::testing::Test {
protected:
    DocSetTest()
    {
        Docs->setObjectName("Docs1");
        // The handler captures the fixture and writes to its log; documents are named by title so
        // that expected events read as letters.
        Docs->OnSelection = [this](QObject*, TDoc* doc) { Log.push_back("selection " + Name(doc)); };
    }

    std::vector<TDoc*> Add(const std::vector<int>& levels)
    {
        std::vector<TDoc*> docs;
        for (int level : levels) {
            TDoc* doc = List().Add(level);
            // The letter comes from the index in the list, so levels {0, 1, 0} give A, B and C,
            // and a second call goes on with the next letter.
            const QString title = QString(QChar('A' + doc->Index()));
            doc->SetTitle(title);
            doc->SetRTF(Body(title));
            docs.push_back(doc);
        }
        Log.clear();
        return docs;
    }

    static std::string Name(const TDoc* doc) { return doc == nullptr ? "none" : doc->Title().toStdString(); }
    TDocList& List() { return Docs->DocList(); }
    QString Shown() const { return Rich->toPlainText(); }

    // The tree as text: each node's title, its children in brackets.
    static std::string Tree(const QTreeWidgetItem* node)
    {
        std::string text = node->text(0).toStdString();
        if (node->childCount() > 0) {
            text += "(";
            for (int i = 0; i < node->childCount(); ++i)
                text += (i > 0 ? " " : "") + Tree(node->child(i));
            text += ")";
        }
        return text;
    }
    // Nodes at the top are joined by spaces like children are, so documents A to E at levels 0, 1,
    // 2, 1, 0 read as "A(B(C) D) E". An empty tree gives an empty string.
    std::string Tree() const
    {
        std::string text;
        for (int i = 0; i < View->topLevelItemCount(); ++i)
            text += (i > 0 ? " " : "") + Tree(View->topLevelItem(i));
        return text;
    }

    // The set and the rich-text view are children of this form and go with it. The tree has no
    // parent and is declared later, so at the end of a test it is destroyed before the form and
    // the set.
    TTestForm Form1{QStringLiteral("Form1")};
    TDocs* Docs = new TDocs(&Form1);
    QTextEdit* Rich = new QTextEdit(&Form1);
    std::unique_ptr<QTreeWidget> View = std::make_unique<QTreeWidget>();
    TLog Log;
};

TEST_F(DocSetTest, ANewSetOwnsAnEmptyListAndAnswersForItsForm)
{
    EXPECT_EQ(Docs->Count(), 0);
    // -1 stands for no current document.
    EXPECT_EQ(Docs->SelIndex(), -1);
    EXPECT_EQ(Docs->OwnerForm(), &Form1);
    EXPECT_EQ(List().OwnerForm(), &Form1);
    EXPECT_EQ(List().GetNamePath(), "Docs1.DocList");
    EXPECT_FALSE(Docs->ForceVisible());
    EXPECT_FALSE(Docs->UpWhenBack());

    TDocs loose(nullptr);
    EXPECT_EQ(loose.OwnerForm(), nullptr) << "no form is no error";
}

// SelIndex

struct TSelCase {
    const char* Label;
    int Index;
    int SelIndex;
    TLog Events;
    const char* Shown;
};

class SelIndexTest : public DocSetTest, public ::testing::WithParamInterface<TSelCase> {};

TEST_P(SelIndexTest, SelectsTheDocumentOrDeselectsTheCurrentOne)
{
    Add({0, 0});
    Docs->SetRichEdit(Rich);
    Docs->SetSelIndex(0);
    // Setting up selects document 0, so its event is cleared away and the log holds what the
    // tested call adds.
    Log.clear();

    Docs->SetSelIndex(GetParam().Index);
    EXPECT_EQ(Docs->SelIndex(), GetParam().SelIndex);
    EXPECT_EQ(Log, GetParam().Events);
    EXPECT_EQ(Shown(), GetParam().Shown);
}

// With two documents the valid indexes are 0 and 1. Any of -1, 2 and 1000 deselects: the event
// then names A, the document that was left, and the view keeps A's text. Going from A to B reports
// B alone.
INSTANTIATE_TEST_SUITE_P(SelIndex, SelIndexTest,
                         ::testing::Values(TSelCase{"TheCurrentIndexDoesNothing", 0, 0, {}, "A"},
                                           TSelCase{"AnotherDocumentIsShown", 1, 1, {"selection B"}, "B"},
                                           TSelCase{"MinusOneDeselectsAndKeepsTheText", -1, -1, {"selection A"}, "A"},
                                           TSelCase{"CountDeselects", 2, -1, {"selection A"}, "A"},
                                           TSelCase{"FarBeyondDeselects", 1000, -1, {"selection A"}, "A"}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(DocSetTest, SelectingOneThenZeroShowsEachAndBuildsTheHistory)
{
    const auto docs = Add({0, 0});
    Docs->SetRichEdit(Rich);
    Docs->SetSelIndex(0);

    // The history holds the documents that were left, oldest first. The very first selection
    // leaves none, going to B adds A, and going back to A by index adds B and removes nothing.
    Docs->SetSelIndex(1);
    EXPECT_EQ(Shown(), "B");
    EXPECT_EQ(List().History(), (std::vector<TDoc*>{docs[0]}));
    Docs->SetSelIndex(0);
    EXPECT_EQ(Shown(), "A");
    EXPECT_EQ(List().History(), (std::vector<TDoc*>{docs[0], docs[1]}));
}

TEST_F(DocSetTest, SettingSelIndexWithoutADocumentDoesNothing)
{
    Add({0});
    // With no current document there is nothing to deselect, so indexes outside the list raise no
    // event.
    Docs->SetSelIndex(-1);
    Docs->SetSelIndex(5);
    EXPECT_EQ(Docs->SelIndex(), -1);
    EXPECT_TRUE(Log.empty());
}

// Linking the views

struct TRichCase {
    const char* Label;
    int Current;
    const char* Shown;
};

class LinkRichEditTest : public DocSetTest, public ::testing::WithParamInterface<TRichCase> {};

TEST_P(LinkRichEditTest, LinkingReplacesTheViewsOwnText)
{
    Add({0, 0});
    Docs->SetSelIndex(GetParam().Current);
    // The text is set after the selection and before the link, so whatever replaces it comes from
    // linking.
    Rich->setPlainText("the view's own text");
    Docs->SetRichEdit(Rich);
    EXPECT_EQ(Docs->RichEdit(), Rich);
    EXPECT_EQ(Shown(), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(RichEdit, LinkRichEditTest,
                         ::testing::Values(TRichCase{"WithACurrentDocumentShowsIt", 1, "B"},
                                           TRichCase{"WithoutOneClearsTheView", -1, ""}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(DocSetTest, RelinkingTheSameViewOrUnlinkingLeavesItsText)
{
    Add({0});
    Docs->SetSelIndex(0);
    Docs->SetRichEdit(Rich);
    // This text differs from the document's, so a reload caused by linking the same view again
    // would show.
    Rich->setPlainText("edited");
    Docs->SetRichEdit(Rich);
    EXPECT_EQ(Shown(), "edited");
    Docs->SetRichEdit(nullptr);
    EXPECT_EQ(Shown(), "edited");
    // Document 0 is still the current one, so the view would follow this change if it were still
    // linked.
    List().Items(0)->SetRTF(Body("changed"));
    EXPECT_EQ(Shown(), "edited") << "an unlinked view is not reloaded";
}

TEST_F(DocSetTest, AChangeOfTheCurrentDocumentReloadsTheViewUnlessDesigning)
{
    const auto docs = Add({0, 0});
    Docs->SetRichEdit(Rich);
    Docs->SetSelIndex(0);
    docs[1]->SetRTF(Body("other"));
    EXPECT_EQ(Shown(), "A") << "only the current document is shown";
    docs[0]->SetRTF(Body("new"));
    EXPECT_EQ(Shown(), "new");

    // While designing, the view is left alone both when the current document changes and when
    // another is selected, so the text from before stays.
    Docs->SetDesigning(true);
    docs[0]->SetRTF(Body("designed"));
    Docs->SetSelIndex(1);
    EXPECT_EQ(Shown(), "new");
    EXPECT_EQ(Log.back(), "selection B") << "OnSelection fires while designing too";
}

TEST_F(DocSetTest, FreeingTheViewsUnlinksThem)
{
    const auto docs = Add({0, 1, 0});
    Docs->SetDocDisplay(View.get());
    Docs->SetRichEdit(Rich);
    // The nodes must exist first, or finding them null after the tree is gone would prove nothing.
    for (TDoc* doc : docs)
        ASSERT_NE(doc->Node(), nullptr);

    // A tree widget deletes its items, so each document has to drop its node pointer at this
    // point. The insertion and the title change below would otherwise reach a deleted node.
    View.reset();
    EXPECT_EQ(Docs->DocDisplay(), nullptr);
    for (TDoc* doc : docs)
        EXPECT_EQ(doc->Node(), nullptr);
    List().Add(0);
    docs[0]->SetTitle("still works");

    // The view is a child of the form, but deleting a child takes it off its parent's list, so the
    // form does not delete it a second time.
    std::unique_ptr<QTextEdit> rich(Rich);
    rich.reset();
    EXPECT_EQ(Docs->RichEdit(), nullptr);
    Docs->SetSelIndex(0);
    EXPECT_EQ(Docs->SelIndex(), 0);
}

struct TTreeCase {
    const char* Label;
    bool ForceVisible;
    std::string Tree;
};

class BuildTreeTest : public DocSetTest, public ::testing::WithParamInterface<TTreeCase> {};

TEST_P(BuildTreeTest, InvisibleDocumentsAndTheirSubtreesAreLeftOutUnlessForced)
{
    // This gives A with children B and D, C under B, and E at the top. Hiding B leaves out C as
    // well, though C itself is visible.
    const auto docs = Add({0, 1, 2, 1, 0});
    docs[1]->SetVisible(false);
    docs[1]->SetImageIndex(4);
    Docs->SetForceVisible(GetParam().ForceVisible);
    // Linking must empty the view first; this node would otherwise appear in the compared text.
    View->addTopLevelItem(new QTreeWidgetItem(QStringList{"stale"}));

    Docs->SetDocDisplay(View.get());
    EXPECT_EQ(Tree(), GetParam().Tree);
    EXPECT_EQ(docs[2]->Node() != nullptr, GetParam().ForceVisible);
    EXPECT_EQ(docs[3]->Node()->text(0), "D");
    // Each node carries its document's address as a number, which leads from a node back to the
    // document.
    EXPECT_EQ(docs[0]->Node()->data(0, TDocs::DocRole).value<quintptr>(), reinterpret_cast<quintptr>(docs[0]));
    // B has a node just in the forced case, so its image index can be read only there.
    if (GetParam().ForceVisible) {
        EXPECT_EQ(docs[1]->Node()->data(0, TDocs::ImageIndexRole).toInt(), 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Tree, BuildTreeTest,
                         ::testing::Values(TTreeCase{"Visible", false, "A(D) E"},
                                           TTreeCase{"ForceVisible", true, "A(B(C) D) E"}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(DocSetTest, TheTreeFollowsInsertionsChangesAndDeletions)
{
    const auto docs = Add({0, 1});
    Docs->SetDocDisplay(View.get());
    TDoc* added = List().Add(2);
    // The node is made on insertion, before a title is set, so its text is empty and B gets an
    // empty pair of brackets.
    EXPECT_EQ(Tree(), "A(B())") << "a new document has no title yet";
    added->SetTitle("C");
    added->SetStateIndex(7);
    EXPECT_EQ(Tree(), "A(B(C))");
    EXPECT_EQ(added->Node()->data(0, TDocs::StateIndexRole).toInt(), 7);

    docs[1]->SetVisible(false);
    EXPECT_EQ(Tree(), "A");
    EXPECT_EQ(docs[1]->Node(), nullptr);
    EXPECT_EQ(added->Node(), nullptr) << "the child's node went with its parent's";
    docs[1]->SetVisible(true);
    EXPECT_EQ(Tree(), "A") << "a node comes back only when the tree is built again";

    // At level 2 the new document is a child of B, whose node went when B was hidden, so the tree
    // has no parent node for it.
    TDoc* orphan = List().Add(2);
    orphan->SetTitle("D");
    EXPECT_EQ(Tree(), "A D") << "a document whose parent has no node goes to the top level";

    // Deleting a document takes its whole subtree in the list, wherever the nodes stand: B, C and
    // D go with A.
    docs[0]->Delete();
    EXPECT_EQ(Tree(), "") << "D was B's child, though shown at the top level";
    EXPECT_EQ(List().Count(), 0);
}

TEST_F(DocSetTest, SelectingADocumentSelectsItsNode)
{
    const auto docs = Add({0, 1});
    Docs->SetDocDisplay(View.get());
    Docs->SetSelIndex(1);
    EXPECT_EQ(View->currentItem(), docs[1]->Node());
    EXPECT_TRUE(docs[1]->Node()->isSelected());
}

TEST_F(DocSetTest, UnlinkingOrReplacingTheTreeLeavesItsNodes)
{
    const auto docs = Add({0, 0});
    Docs->SetDocDisplay(View.get());
    QTreeWidget second;
    // The old tree keeps its two items, but the documents now point to the new tree's. Code that
    // starts from a document no longer reaches the first tree.
    Docs->SetDocDisplay(&second);
    EXPECT_EQ(View->topLevelItemCount(), 2);
    EXPECT_EQ(docs[0]->Node()->treeWidget(), &second);

    Docs->SetDocDisplay(nullptr);
    EXPECT_EQ(second.topLevelItemCount(), 2);
    EXPECT_EQ(docs[0]->Node(), nullptr);
    EXPECT_EQ(docs[1]->Node(), nullptr);
}

// Events and hooks

TEST_F(DocSetTest, DestroyingTheSetReportsEveryDeletionChildrenFirst)
{
    // A has child B with child C, and D has child E. Subtrees are reported in list order and each
    // from the bottom up, so the result is C, B, A, E, D.
    Add({0, 1, 2, 0, 1});
    Docs->SetDocDisplay(View.get());
    TLog deleted;
    // The handler reads the title, so a deletion has to be reported while the document is still
    // whole.
    Docs->OnDeletion = [&deleted](QObject*, TDoc* doc) { deleted.push_back(Name(doc)); };
    // The set is a child of the form. Deleting it here removes it from the form's children, so it
    // is not deleted again later.
    std::unique_ptr<TDocs> set(Docs);
    set.reset();
    EXPECT_EQ(deleted, (TLog{"C", "B", "A", "E", "D"}));
    // Destroying the set removes its nodes from the linked tree, unlike unlinking, which leaves
    // them.
    EXPECT_EQ(View->topLevelItemCount(), 0);
}

TEST(DocSetFormTest, AFormIsNeverCalledOnceItsDestructionHasBegun)
{
    // The record is declared before the form and so outlives it, which lets the test look at it
    // after the form is gone.
    TFormRecord record;
    auto form = std::make_unique<TDyingForm>(record);
    // Two sets on the form, each with OnDeletion bound to the form's method
    // by the stored form and a document with a child and a grandchild.
    auto addSet = [&form](const QString& name) {
        auto* docs = new TDocs(form.get());
        docs->setObjectName(name);
        const QString text = "object " + name + ": TDocs\n  OnDeletion = DocsDeletion\nend\n";
        // The set itself is the root being read, and the handler's name is looked up on the form
        // that owns it. No class registry is needed, as the text creates no further components.
        platform::TReader reader(platform::ObjectTextToBinary(QStringView(text)));
        reader.ReadRootComponent(docs);
        for (int level : {0, 1, 2})
            docs->DocList().Add(level)->SetTitle(QString(QChar('A' + level)));
        return docs;
    };
    std::unique_ptr<TDocs> alone(addSet("Docs1"));
    addSet("Docs2");

    alone.reset();
    EXPECT_EQ(record.Deletions, (TLog{"C", "B", "A"})) << "a set destroyed on its own reports to its form";

    // The form's own destructor body runs first and marks the record. After that QWidget's
    // destructor deletes Docs2, whose three documents must go without a call, since the derived
    // part that holds the handler no longer exists.
    form.reset();
    EXPECT_EQ(record.CallsWhileDestroying, 0) << "the set went with the form, after the form's destructor";
    EXPECT_EQ(record.Deletions.size(), 3u);
}

TEST(DocSetFormTest, AViewThatGoesBeforeItsSetIsUnlinkedAsAPlainObject)
{
    // The smallest stored form that links a set to a view: Form7 whose Docs1
    // has RichEdit = RichEdit1. The views are made before the set, so they go
    // first when the form goes, and their destroyed signals come when they
    // are text and tree views no more (the undefined-behaviour sanitizer
    // checks that nothing looks at them as such).
    const QByteArray stored = QByteArray::fromHex("545046300654466f726d3705466f726d37000554446f637305446f637331085269"
                                                  "6368456469740709526963684564697431000000");
    platform::TFormClassRegistry classes;
    // A plain QWidget is enough as the form class, since the stored form just links parts that are
    // already there.
    classes.RegisterClass("TForm7", QWidget::staticMetaObject);
    auto form = std::make_unique<QWidget>();
    form->setObjectName("Form7");
    auto* rich = new QTextEdit(form.get());
    // The stored link finds this view by its object name. The check after the read shows that the
    // existing view was linked and not a new one.
    rich->setObjectName("RichEdit1");
    auto* tree = new QTreeWidget(form.get());
    auto* docs = new TDocs(form.get());
    docs->setObjectName("Docs1");
    docs->DocList().Add(0)->SetRTF(Body("A"));
    docs->SetDocDisplay(tree);

    platform::TReader reader(stored, &classes);
    reader.ReadRootComponent(form.get());
    EXPECT_EQ(docs->RichEdit(), rich);
    EXPECT_EQ(docs->DocDisplay(), tree);
    // The real test is this line: Qt deletes children in the order they were added, here the text
    // view, the tree and then the set, which is still linked to both.
    form.reset();
}

TEST_F(DocSetTest, OnGetDataSeesAnEmptyDocumentAndOnChangeEveryChange)
{
    TLog events;
    Docs->OnGetData = [&events](QObject* sender, TDoc* doc) {
        events.push_back("get data '" + Name(doc) + "' " + std::to_string(doc->Index()));
    };
    Docs->OnChange = [&events](QObject*, TDoc* doc) { events.push_back("change " + std::to_string(doc->Index())); };
    TDoc* doc = List().Add(0);
    doc->SetTitle("A");
    // Add causes the first two entries: a change while the document has no place in the list yet,
    // hence -1, and then the request for data with the title still empty. Setting the title adds
    // the third.
    EXPECT_EQ(events, (TLog{"change -1", "get data '' 0", "change 0"}));

    events.clear();
    Docs->SetDesigning(true);
    List().Add(0)->SetTag(1);
    EXPECT_TRUE(events.empty()) << "neither fires while designing";
}

// One class serves as either kind of designer. A call of SetDocs with a set is logged as attached
// and one with null as detached.
class TRecordingDesigner : public IRTFDesigner, public IDocsDesigner {
public:
    void DocInserted(TDoc* doc) override { Log.push_back("inserted"); }
    void DocChanged(TDoc* doc) override { Log.push_back("changed"); }
    void DocDeleting(TDoc* doc) override { Log.push_back("deleting"); }
    void DocSelected(TDoc* doc) override { Log.push_back("selected " + doc->Title().toStdString()); }
    void SetDocs(TDocs* docs) override { Log.push_back(docs != nullptr ? "attached" : "detached"); }
    TLog Log;
};

TEST_F(DocSetTest, DesignersAreAttachedToldAndDetached)
{
    auto rtf = std::make_shared<TRecordingDesigner>();
    auto outline = std::make_shared<TRecordingDesigner>();
    Docs->SetRTFDesigner(rtf);
    Docs->SetRTFDesigner(rtf);
    Docs->SetDocsDesigner(outline);
    TDoc* doc = List().Add(0);
    doc->SetTitle("A");
    doc->SetSelected(true);
    doc->SetSelected(false);
    doc->Delete();
    // Setting the same designer twice attaches it once. Adding the document gives a change and
    // then the insertion, the title gives another change, and deselecting is not reported.
    EXPECT_EQ(rtf->Log, (TLog{"attached", "changed", "inserted", "changed", "selected A", "deleting"}));

    // The designers are held by shared pointers here, so their logs can be read after the set is
    // gone. The outline's log shows no entry for the document's changes.
    std::unique_ptr<TDocs> set(Docs);
    set.reset();
    EXPECT_EQ(rtf->Log.back(), "detached");
    EXPECT_EQ(outline->Log, (TLog{"attached", "detached"}));
}

TEST_F(DocSetTest, EventsNamingMethodsOfTheFormAreReadAndWrittenWithIt)
{
    const QByteArray stored = platform::ObjectTextToBinary(QStringView(u"object Docs1: TDocs\n"
                                                                       u"  OnChange = docsevent\n"
                                                                       u"  OnUpdate = DocsUpdate\n"
                                                                       u"end\n"));
    platform::TReader reader(stored);
    reader.ReadRootComponent(Docs);
    // The text says docsevent, so names are matched without regard to case, and what is kept and
    // written back is the method's declared spelling.
    EXPECT_EQ(Docs->OnChange.MethodName(), "DocsEvent");
    EXPECT_EQ(Docs->OnUpdate.MethodName(), "DocsUpdate");
    TDoc* doc = List().Add(0);
    doc->SetTag(3);
    ASSERT_EQ(Form1.DocEvents.size(), 2u) << "the new document's change and the tag's";
    EXPECT_EQ(Form1.DocEvents[1], std::make_pair(static_cast<QObject*>(Docs), doc));
    // The set is passed by hand as the sender, which shows that the one-argument event reaches its
    // own slot.
    Docs->OnUpdate(Docs);
    EXPECT_EQ(Form1.UpdateSenders, std::vector<QObject*>{Docs});

    platform::TWriter writer;
    writer.WriteRootComponent(Docs);
    const QByteArray text = platform::ObjectBinaryToText(writer.Data());
    EXPECT_TRUE(text.contains("  OnChange = DocsEvent\n  OnUpdate = DocsUpdate\n")) << text.toStdString();
    Docs->OnSelection = [](QObject*, TDoc*) {};
    platform::TWriter again;
    again.WriteRootComponent(Docs);
    EXPECT_FALSE(platform::ObjectBinaryToText(again.Data()).contains("OnSelection")) << "code has no name to store";
}

TEST_F(DocSetTest, AnEventNamingNoFittingMethodIsARefusedStream)
{
    // The first name matches no method, the second a method without arguments, and the third a
    // method that wants a document where OnUpdate passes just a sender. Each is refused during the
    // read.
    for (const char16_t* text :
         {u"object Docs1: TDocs\n  OnChange = Missing\nend\n", u"object Docs1: TDocs\n  OnChange = DoExecute\nend\n",
          u"object Docs1: TDocs\n  OnUpdate = DocsEvent\nend\n"}) {
        platform::TReader reader(platform::ObjectTextToBinary(QStringView(text)));
        EXPECT_THROW(reader.ReadRootComponent(Docs), platform::EReadError);
    }
    // A refused name must leave the event empty, not half bound.
    EXPECT_FALSE(Docs->OnChange);
}

// Navigation

TEST_F(DocSetTest, NextDemoAndPrevNeedACurrentDocument)
{
    Add({0, 1, 0});
    Docs->Next();
    Docs->Demo();
    Docs->Prev();
    EXPECT_EQ(Docs->SelIndex(), -1);
    EXPECT_TRUE(Log.empty());
}

TEST_F(DocSetTest, BackWithoutACurrentDocumentStillReturnsThroughTheHistory)
{
    Add({0, 0});
    Docs->SetSelIndex(0);
    Docs->SetSelIndex(1);
    // Moving from 0 to 1 put document 0 in the history, and deselecting adds nothing. The first
    // Back therefore returns to 0, not to 1, and uses up the one entry.
    Docs->SetSelIndex(-1);
    Docs->Back();
    EXPECT_EQ(Docs->SelIndex(), 0);
    Docs->Back();
    EXPECT_EQ(Docs->SelIndex(), 0) << "an empty history leaves the document";
}

TEST_F(DocSetTest, NavigationFollowsTheOutline)
{
    Add({0, 1, 1, 0});
    // Demo goes to the first child, Next and Prev to the neighbours on the same level. These moves
    // leave 0, 1 and 2 in the history, so Back from 1 returns to 2, the last one left.
    Docs->SetSelIndex(0);
    Docs->Demo();
    EXPECT_EQ(Docs->SelIndex(), 1);
    Docs->Next();
    EXPECT_EQ(Docs->SelIndex(), 2);
    Docs->Prev();
    EXPECT_EQ(Docs->SelIndex(), 1);
    Docs->Back();
    EXPECT_EQ(Docs->SelIndex(), 2) << "the history";
    Docs->SetUpWhenBack(true);
    // The history's last entry is now 1, so arriving at 0 shows that the parent is taken before
    // the history.
    Docs->Back();
    EXPECT_EQ(Docs->SelIndex(), 0) << "the parent";
}

TEST_F(DocSetTest, AMacroWithStepsIsPlayedInsteadOfTheOutline)
{
    const auto docs = Add({0, 0, 0});
    // All documents stand on level 0, so by the outline Next would go to 1, and document 0 has no
    // child for Demo. Each macro selects 2 instead.
    for (TMacro* macro : {&docs[0]->MacroNext(), &docs[0]->MacroPrev(), &docs[0]->MacroDemo(), &docs[0]->MacroBack()}) {
        TMacroItem* step = macro->Add();
        step->SetCmd(mcSelect);
        step->SetSelectDocIndex(2);
    }
    for (void (TDocs::*action)() : {&TDocs::Next, &TDocs::Prev, &TDocs::Demo, &TDocs::Back}) {
        // The macros belong to document 0, so it must be current again before each action.
        Docs->SetSelIndex(0);
        (Docs->*action)();
        EXPECT_EQ(Docs->SelIndex(), 2);
    }

    // There are three documents, so 7 names none. A macro step throws here, while SetSelIndex with
    // such an index would just deselect.
    docs[0]->MacroNext().Items(0)->SetSelectDocIndex(7);
    Docs->SetSelIndex(0);
    EXPECT_THROW(Docs->Next(), EInvalidArgument);
}

// Copies and the carrier

TEST_F(DocSetTest, WritingDocListCopiesClearsOrKeeps)
{
    TDocs other(&Form1);
    other.DocList().Add(0)->SetTitle("X");
    other.DocList().Add(1)->SetTitle("Y");
    Add({0});
    // The set's own document is replaced, not added to: the count is two, with titles and levels
    // taken over.
    Docs->SetDocList(&other.DocList());
    EXPECT_EQ(Docs->Count(), 2);
    EXPECT_EQ(List().Items(1)->Title(), "Y");
    EXPECT_EQ(List().Items(1)->Level(), 1);
    // Giving a set its own list must keep the documents; a copy that cleared the target first
    // would lose them.
    Docs->SetDocList(&Docs->DocList());
    EXPECT_EQ(Docs->Count(), 2);
    // A null list means an empty one.
    Docs->SetDocList(nullptr);
    EXPECT_EQ(Docs->Count(), 0);
}

TEST_F(DocSetTest, TheCarrierBelongsToNoFormButResolvesAgainstOne)
{
    TDocsCompCont carrier(&Form1);
    // The form is remembered but is not the carrier's Qt parent, so the form does not delete it
    // and the carrier can live on the stack.
    EXPECT_EQ(carrier.parent(), nullptr);
    EXPECT_EQ(carrier.OwnerForm(), &Form1);
    TDoc* doc = carrier.DocList().Add(0);
    EXPECT_EQ(doc->OwnerForm(), &Form1);
    TMacroItem* step = doc->MacroNext().Add();
    // The name is resolved to a method through the document's owner form, which the carrier
    // supplies.
    step->Notify().SetName("DocNotify");
    EXPECT_TRUE(step->Notify().Value().IsSet());

    // Null is accepted and means no form, whereas an object that is not a form is refused. The
    // timer is no widget, and the button is a widget but still not a form.
    TDocsCompCont none(nullptr);
    EXPECT_EQ(none.OwnerForm(), nullptr);
    EXPECT_THROW(TDocsCompCont(Form1.Timer1), platform::ECastError);
    try {
        TDocsCompCont wrong(Form1.Button1);
        ADD_FAILURE() << "a button is no form";
    } catch (const platform::ECastError& error) {
        // The message names the class of the object that was refused, so the catch checks the text
        // and not just the type.
        EXPECT_EQ(error.Message(), "Cannot cast a QPushButton to a form");
    }
}

}  // namespace
