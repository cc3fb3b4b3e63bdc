#include "courseware/DocSet.h"

#include "courseware/Macro.h"
#include "forms/FormReader.h"
#include "forms/FormWriter.h"
#include "platform/Components.h"
#include "platform/PublishedMethods.h"
#include "rtf/RtfReader.h"

#include <QTextEdit>
#include <QTreeWidget>

#include <utility>

namespace courseware {

namespace {

// The node holds the document's address as an integer. A node whose DocRole was emptied gives 0,
// hence null, which DocDeleting relies on.
TDoc* DocOf(const QTreeWidgetItem* node)
{
    return reinterpret_cast<TDoc*>(node->data(0, TDocs::DocRole).value<quintptr>());
}

// Holds off repaints of a tree view while it is rebuilt, and lets them in
// again however the rebuilding ends.
class TTreeUpdateBracket {
public:
    explicit TTreeUpdateBracket(QTreeWidget& view)
        : FView(view)
        , FWasEnabled(view.updatesEnabled())
    {
        // The earlier state was saved first, so a view whose updates were already off stays off
        // afterwards.
        FView.setUpdatesEnabled(false);
    }
    ~TTreeUpdateBracket() { FView.setUpdatesEnabled(FWasEnabled); }
    TTreeUpdateBracket(const TTreeUpdateBracket&) = delete;
    TTreeUpdateBracket& operator=(const TTreeUpdateBracket&) = delete;

private:
    QTreeWidget& FView;
    bool FWasEnabled;
};

}  // namespace

TDocs::TDocs(QObject* owner)
    : QObject(owner)
    , FDocList(std::make_unique<TDocList>(this))
{}

// The designers are detached first: they are told while the documents still exist, and they hear
// nothing of the deletions that follow.
TDocs::~TDocs()
{
    SetRTFDesigner(nullptr);
    SetDocsDesigner(nullptr);
    // Cleared while the set still listens, so every deletion is reported, the
    // deepest documents first; a list that is merely destroyed reports nothing.
    FDocList->Clear();
    FDocList.reset();
    // The connected code uses members of the set. QObject would drop the connections only in its
    // own destructor, when those members are gone.
    QObject::disconnect(FDocDisplayFreed);
    QObject::disconnect(FRichEditFreed);
}

platform::TOwnerRef TDocs::Instance() const
{
    return static_cast<QObject*>(const_cast<TDocs*>(this));
}

platform::TOwnerRef TDocs::Owner() const
{
    return platform::ComponentOwner(this);
}

QWidget* TDocs::OwnerForm() const
{
    QObject* owner = platform::ComponentOwner(this);
    return platform::IsForm(owner) ? static_cast<QWidget*>(owner) : nullptr;
}

void TDocs::SetDocList(const TDocList* list)
{
    if (list == nullptr)
        FDocList->Clear();
    else if (list != FDocList.get())
        FDocList->Assign(list);
}

int TDocs::SelIndex() const
{
    const TDoc* current = FDocList->Current();
    return current != nullptr ? current->Index() : -1;
}

// An index that names no document, -1 included, deselects the current one: with three documents, 7
// does the same as -1. An unchanged index returns early, so nothing is loaded or reported again.
void TDocs::SetSelIndex(int index)
{
    if (index == SelIndex())
        return;
    if (TDoc* doc = FDocList->Items(index))
        doc->SetSelected(true);
    else if (TDoc* current = FDocList->Current())
        current->SetSelected(false);
}

void TDocs::LoadRichEdit(TDoc* doc)
{
    if (QTextEdit* view = RichEdit())
        platform::LoadRtf(*view, doc->RTF());
}

// Links document and node both ways. Without a parent node the item goes to the top level, so
// DocDisplay() must then give a view. Only the title is set here; AddSubtree adds the image and
// state indexes.
QTreeWidgetItem* TDocs::AddNode(TDoc* doc, QTreeWidgetItem* parentNode)
{
    // The item's parent, or the view for a top-level item, owns it.
    auto node = std::make_unique<QTreeWidgetItem>(QStringList{doc->Title()});
    node->setData(0, DocRole, QVariant::fromValue(reinterpret_cast<quintptr>(doc)));
    QTreeWidgetItem* added = node.get();
    if (parentNode != nullptr)
        parentNode->addChild(node.release());
    else
        DocDisplay()->addTopLevelItem(node.release());
    doc->SetNode(added);
    return added;
}

// A hidden document ends the descent, so its children are not shown either, whatever their own
// visibility. FForceVisible shows them all.
void TDocs::AddSubtree(TDoc* doc, QTreeWidgetItem* parentNode)
{
    if (!FForceVisible && !doc->Visible())
        return;
    QTreeWidgetItem* node = AddNode(doc, parentNode);
    node->setData(0, ImageIndexRole, doc->ImageIndex());
    node->setData(0, StateIndexRole, doc->StateIndex());
    for (TDoc* child = doc->FirstChild(); child != nullptr; child = doc->NextChild(child))
        AddSubtree(child, node);
}

// The comparison with doc->Node() spares a document that is already linked to another node.
void TDocs::ForgetNodes(QTreeWidgetItem* node)
{
    if (TDoc* doc = DocOf(node); doc != nullptr && doc->Node() == node)
        doc->SetNode(nullptr);
    for (int i = 0; i < node->childCount(); ++i)
        ForgetNodes(node->child(i));
}

void TDocs::DeleteNode(QTreeWidgetItem* node)
{
    // Child nodes go with their node; their documents keep no node either.
    ForgetNodes(node);
    // Taking an item out of the tree passes its ownership here, and it is deleted with its
    // children on return. A node in neither a parent nor a view is left alone.
    std::unique_ptr<QTreeWidgetItem> taken;
    if (QTreeWidgetItem* parentNode = node->parent())
        taken.reset(parentNode->takeChild(parentNode->indexOfChild(node)));
    else if (QTreeWidget* view = node->treeWidget())
        taken.reset(view->takeTopLevelItem(view->indexOfTopLevelItem(node)));
}

void TDocs::SetDocDisplay(QTreeWidget* view)
{
    if (view == FDocDisplay)
        return;
    if (view == nullptr) {
        UnlinkDocDisplay();
        return;
    }
    // Each view gets a connection of its own; Qt may have cleared the
    // pointer to it by the time the signal comes, or not yet.
    QObject::disconnect(FDocDisplayFreed);
    FDocDisplayFreed = connect(view, &QObject::destroyed, this, [this](QObject* gone) {
        if (FDocDisplay == nullptr || FDocDisplay == gone)
            UnlinkDocDisplay();
    });
    view->clear();
    // Must be set before the nodes are added, because AddNode finds the view for top-level items
    // through DocDisplay().
    FDocDisplay = view;
    if (FDocList->Count() > 0) {
        TTreeUpdateBracket bracket(*view);
        for (TDoc* doc = FDocList->Items(0); doc != nullptr; doc = doc->NextSibling())
            AddSubtree(doc, nullptr);
    }
}

// Also runs from the view's destroyed signal, so it works on the documents alone and does not
// touch the view.
void TDocs::UnlinkDocDisplay()
{
    // The view that goes keeps its nodes, but no document points into it.
    QObject::disconnect(FDocDisplayFreed);
    for (int i = 0; i < FDocList->Count(); ++i)
        if (TDoc* doc = FDocList->Items(i))
            doc->SetNode(nullptr);
    FDocDisplay = nullptr;
}

void TDocs::SetRichEdit(QTextEdit* view)
{
    if (view == FRichEdit)
        return;
    UnlinkRichEdit();
    if (view == nullptr)
        return;
    FRichEditFreed = connect(view, &QObject::destroyed, this, [this](QObject* gone) {
        if (FRichEdit == nullptr || FRichEdit == gone)
            UnlinkRichEdit();
    });
    view->clear();
    FRichEdit = view;
    if (TDoc* current = FDocList->Current())
        platform::LoadRtf(*view, current->RTF());
}

void TDocs::UnlinkRichEdit()
{
    QObject::disconnect(FRichEditFreed);
    FRichEdit = nullptr;
}

// The node is added as the last child, which fits TDocList::Add, since that appends to the list.
// OnGetData comes after the node exists, so what the handler changes in the document can reach the
// tree through DocChanged.
void TDocs::DocInserted(TDoc* parent, TDoc* doc)
{
    if (QTreeWidget* view = DocDisplay(); view != nullptr && (FForceVisible || doc->Visible())) {
        // A parent that is not shown puts the node at the top level.
        QTreeWidgetItem* parentNode = parent != nullptr ? parent->Node() : nullptr;
        AddNode(doc, parentNode);
        view->viewport()->update();
    }
    if (FRTFDesigner)
        FRTFDesigner->DocInserted(doc);
    if (!FDesigning && OnGetData)
        OnGetData(this, doc);
}

void TDocs::DocChanged(TDoc* doc)
{
    if (doc->Selected() && !FDesigning)
        LoadRichEdit(doc);
    if (QTreeWidgetItem* node = doc->Node()) {
        if (FForceVisible || doc->Visible()) {
            node->setText(0, doc->Title());
            node->setData(0, ImageIndexRole, doc->ImageIndex());
            node->setData(0, StateIndexRole, doc->StateIndex());
        } else {
            // The nodes beneath go too, and DeleteNode clears the links of their documents.
            DeleteNode(node);
        }
    }
    if (FRTFDesigner)
        FRTFDesigner->DocChanged(doc);
    if (!FDesigning && OnChange)
        OnChange(this, doc);
}

void TDocs::DocDeleting(TDoc* doc)
{
    if (QTreeWidgetItem* node = doc->Node()) {
        // Both links are cut before the node is removed, so code that reacts to the removal reads
        // null from the node instead of a document that is about to go.
        node->setData(0, DocRole, QVariant());
        doc->SetNode(nullptr);
        DeleteNode(node);
    }
    if (FRTFDesigner)
        FRTFDesigner->DocDeleting(doc);
    if (OnDeletion)
        OnDeletion(this, doc);
}

void TDocs::DocSelected(TDoc* doc)
{
    if (doc != nullptr && doc->Selected()) {
        if (!FDesigning)
            LoadRichEdit(doc);
        if (QTreeWidgetItem* node = doc->Node();
            node != nullptr && !node->isSelected() && node->treeWidget() != nullptr)
            node->treeWidget()->setCurrentItem(node);
        if (FRTFDesigner)
            FRTFDesigner->DocSelected(doc);
    }
    if (OnSelection)
        OnSelection(this, doc);
}

// The old designer is released before the new one learns of the set, so two are not attached at
// once. Setting the same designer again does nothing.
void TDocs::SetRTFDesigner(std::shared_ptr<IRTFDesigner> designer)
{
    if (designer == FRTFDesigner)
        return;
    if (FRTFDesigner)
        FRTFDesigner->SetDocs(nullptr);
    FRTFDesigner = std::move(designer);
    if (FRTFDesigner)
        FRTFDesigner->SetDocs(this);
}

void TDocs::SetDocsDesigner(std::shared_ptr<IDocsDesigner> designer)
{
    if (designer == FDocsDesigner)
        return;
    if (FDocsDesigner)
        FDocsDesigner->SetDocs(nullptr);
    FDocsDesigner = std::move(designer);
    if (FDocsDesigner)
        FDocsDesigner->SetDocs(this);
}

// The current document's macro comes first, then the parent if FUpWhenBack is set, and the history
// last. Unlike the other moves this one goes on without a current document, since the history may
// still hold one.
void TDocs::Back()
{
    TDoc* current = FDocList->Current();
    if (current != nullptr && current->MacroBack().Count() > 0)
        current->MacroBack().Play();
    else if (FUpWhenBack)
        FDocList->Up();
    else if (!FDocList->History().empty())
        FDocList->Back();
}

void TDocs::Demo()
{
    TDoc* current = FDocList->Current();
    if (current == nullptr)
        return;
    if (current->MacroDemo().Count() > 0)
        current->MacroDemo().Play();
    else
        FDocList->Down();
}

// Returns when nothing is current, so the list's own fallback to the first document is not reached
// from here.
void TDocs::Next()
{
    TDoc* current = FDocList->Current();
    if (current == nullptr)
        return;
    if (current->MacroNext().Count() > 0)
        current->MacroNext().Play();
    else
        FDocList->Next();
}

void TDocs::Prev()
{
    TDoc* current = FDocList->Current();
    if (current == nullptr)
        return;
    if (current->MacroPrev().Count() > 0)
        current->MacroPrev().Play();
    else
        FDocList->Prev();
}

// Storage

void TDocs::WriteProperties(platform::TWriter& writer) const
{
    if (FDocDisplay != nullptr) {
        writer.WritePropName("DocDisplay");
        writer.WriteComponentReference(FDocDisplay);
    }
    if (FForceVisible) {
        writer.WritePropName("ForceVisible");
        writer.WriteBoolean(true);
    }
    if (FRichEdit != nullptr) {
        writer.WritePropName("RichEdit");
        writer.WriteComponentReference(FRichEdit);
    }
    if (FUpWhenBack) {
        writer.WritePropName("UpWhenBack");
        writer.WriteBoolean(true);
    }
    auto event = [&writer](const char* name, const QString& method) {
        if (!method.isEmpty()) {
            writer.WritePropName(name);
            writer.WriteIdent(method.toLatin1());
        }
    };
    event("OnChange", OnChange.MethodName());
    event("OnGetData", OnGetData.MethodName());
    event("OnDeletion", OnDeletion.MethodName());
    event("OnSelection", OnSelection.MethodName());
    event("OnUpdate", OnUpdate.MethodName());
}

template <typename TEvent>
void TDocs::ReadEvent(TEvent& event, platform::TReader& reader)
{
    // Methods belong to the form's class, so they bind at once, unlike
    // components, which exist only once the whole form is read.
    const qint64 offset = reader.Position();
    const QString name = QString::fromLatin1(reader.ReadIdent());
    QWidget* form = OwnerForm();
    const QMetaMethod method = platform::FindPublishedMethod(form, name);
    if (!method.isValid())
        reader.Error(offset, QStringLiteral("the form has no published method %1").arg(name));
    // Checked before binding, because SetMethod does not compare the arguments itself.
    if (!TEvent::Fits(method))
        reader.Error(offset, QStringLiteral("the method %1 does not take this event's arguments").arg(name));
    event.SetMethod(form, method, QString::fromLatin1(method.name()));
}

bool TDocs::ReadProperty(QByteArrayView name, platform::TReader& reader)
{
    const platform::TPropertyName is(name);
    const QPointer<TDocs> self(this);
    if (is("DocDisplay")) {
        const qint64 offset = reader.Position();
        reader.ReadComponentReference([self, &reader, offset](QObject* component) {
            auto* view = qobject_cast<QTreeWidget*>(component);
            if (component != nullptr && view == nullptr)
                reader.Error(offset, QStringLiteral("DocDisplay names no tree view"));
            if (self != nullptr)
                self->SetDocDisplay(view);
        });
    } else if (is("RichEdit")) {
        const qint64 offset = reader.Position();
        reader.ReadComponentReference([self, &reader, offset](QObject* component) {
            auto* view = qobject_cast<QTextEdit*>(component);
            if (component != nullptr && view == nullptr)
                reader.Error(offset, QStringLiteral("RichEdit names no rich-text view"));
            if (self != nullptr)
                self->SetRichEdit(view);
        });
    } else if (is("ForceVisible")) {
        FForceVisible = reader.ReadBoolean();
    } else if (is("UpWhenBack")) {
        FUpWhenBack = reader.ReadBoolean();
    } else if (is("OnChange")) {
        ReadEvent(OnChange, reader);
    } else if (is("OnGetData")) {
        ReadEvent(OnGetData, reader);
    } else if (is("OnDeletion")) {
        ReadEvent(OnDeletion, reader);
    } else if (is("OnSelection")) {
        ReadEvent(OnSelection, reader);
    } else if (is("OnUpdate")) {
        ReadEvent(OnUpdate, reader);
    } else if (is("DesignPosition")) {
        // How this set stored its position before it stored Left and Top.
        FDesignPosition.SetValue(reader.ReadInteger());
    } else {
        return false;
    }
    return true;
}

void TDocs::DefineProperties(platform::TFiler& filer)
{
    FDesignPosition.DefineProperties(filer);
    filer.DefineProperty(
        "List", [this](platform::TReader& reader) { ReadList(reader); },
        [this](platform::TWriter& writer) { FDocList->WriteList(writer); }, true);
    filer.DefineProperty(
        "Selected", [this](platform::TReader& reader) { SetSelIndex(reader.ReadInteger()); },
        [this](platform::TWriter& writer) { writer.WriteInteger(SelIndex()); }, SelIndex() != -1);
}

void TDocs::ReadList(platform::TReader& reader)
{
    if (FDocList == nullptr)
        throw EDocList(QStringLiteral("No doclist."));
    FListRead = reader.NextValue() != platform::TValueType::Nil;
    FDocList->ReadList(reader);
}

// TDocsCompCont

namespace {

QWidget* AsForm(QObject* owner)
{
    if (owner == nullptr)
        return nullptr;
    if (!platform::IsForm(owner))
        platform::RaiseCastError(platform::ClassNameOf(owner), "form");
    return static_cast<QWidget*>(owner);
}

}  // namespace

TDocsCompCont::TDocsCompCont(QObject* form)
    : TDocs(nullptr)
    , FForm(AsForm(form))
{}

}  // namespace courseware
