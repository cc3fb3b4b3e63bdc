// A document: its entry in the list, its body and its four macros.
#include "courseware/Docs.h"

#include "courseware/DocEntries.h"
#include "courseware/Macro.h"
#include "rtf/Windows1251.h"

#include <QIODevice>

#include <algorithm>
#include <utility>

namespace courseware {

using entries::LeadingTabs;
using entries::Tab;

// TRTFStream

TRTFStream::TRTFStream(TDoc* doc)
    : FDoc(doc)
{
    // The stream is opened once here and the document never reopens it, so SetRTF, TextAsStream
    // and SetTextAsStream all rely on it staying open.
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
    // Null both without an owner and when the owner is not a TDocList; every caller here has to
    // allow for that.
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
    // The level is the number of tabs that lead the entry: two tabs and then "Intro" give level 2.
    // A document outside a list gives -1, which Parent relies on.
    return index < 0 ? -1 : LeadingTabs(DocList()->EntryText(index));
}

QString TDoc::Title() const
{
    const int index = Index();
    if (index < 0)
        return {};
    QString text = DocList()->EntryText(index);
    text.remove(0, LeadingTabs(text));
    // The title ends at the first NUL, so whatever the entry holds behind it never shows up as
    // part of the title.
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

void TDoc::SetTitle(QString title)
{
    // A stored list keeps its titles in Windows-1251: a title without those
    // bytes would make the whole list unwritable.
    const QString unwritable = platform::NoWindows1251Byte(title);
    if (!unwritable.isEmpty())
        throw EInvalidArgument(QStringLiteral("The title of %1 cannot hold %2: it has no Windows-1251 byte")
                                   .arg(GetNamePath(), unwritable));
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
    // Shared, not written byte by byte into the stream: a body may be as long
    // as the course it came in, and is copied only once something writes it.
    FText->buffer() = rtf;
    FText->seek(rtf.size());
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
    // Reported for the document's own stream too: bytes written through TextAsStream raise no
    // report by themselves, so handing that stream back here announces them.
    Changed();
}

void TDoc::SetMacroBack(const TMacro& macro)
{
    // Copies into the existing macro instead of replacing the object, so references obtained from
    // MacroBack() stay valid. The other three setters work the same way.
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
    // Clearing the selection of a document that is not current stops here, so it cannot disturb
    // the one that is.
    if (list == nullptr || value == Selected())
        return;
    list->SetCurrent(this, value);
}

TDoc* TDoc::Parent() const
{
    const TDocList* list = DocList();
    const int index = Index();
    const int level = Level();
    // Covers top-level documents and, through level -1, those in no list.
    if (list == nullptr || level <= 0)
        return nullptr;
    // The parent is the nearest earlier entry with a smaller level. With levels 0, 1, 2, 1, the
    // last document passes over the 2 and the 1 and ends at index 0.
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
    // Children directly follow their parent, so the next entry alone decides: deeper means first
    // child, anything else means there are none.
    return LeadingTabs(list->EntryText(index + 1)) > Level() ? list->Items(index + 1) : nullptr;
}

TDoc* TDoc::NextSibling() const
{
    const TDocList* list = DocList();
    const int index = Index();
    if (list == nullptr || index < 0)
        return nullptr;
    const int level = Level();
    // Deeper entries are descendants and are skipped; a shallower one ends the parent's range.
    // With levels 0, 1, 2, 1, 0, index 1 finds index 3, and index 3 finds nothing because the 0
    // comes first.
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
    // Asks for the first child afresh each time, since the previous one has been removed from the
    // list and freed. The recursion empties the deepest levels first. The document itself is freed
    // on return, so callers must not touch it, or pointers to its descendants, afterwards.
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
    // The level is not copied: SetTitle keeps the one this document has in its own list. Outside a
    // list the title has no entry to go to, so insert the document before assigning. Each setter
    // used here sends its own change report.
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
    // Macros are told apart by address, not by content; an object that is not one of the four gets
    // an empty name.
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

}  // namespace courseware
