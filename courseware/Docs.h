#pragma once

#include "courseware/FilerSup.h"

#include <QBuffer>
#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

class QIODevice;
class QTreeWidgetItem;

namespace platform {
class TReader;
class TWriter;
}  // namespace platform

namespace courseware {

class TDoc;
class TDocList;
class TMacro;

class EDocList : public platform::Exception {
public:
    using Exception::Exception;
};

// What a document list tells the document set that owns it. A list whose owner
// does not implement this reports nothing.
class IDocListOwner {
public:
    virtual void DocInserted(TDoc* parent, TDoc* doc) = 0;
    virtual void DocChanged(TDoc* doc) = 0;
    virtual void DocDeleting(TDoc* doc) = 0;
    virtual void DocSelected(TDoc* doc) = 0;

protected:
    ~IDocListOwner() = default;
};

// The RTF body of a document: an in-memory byte stream that knows its document.
class TRTFStream : public QBuffer {
public:
    explicit TRTFStream(TDoc* doc);

    TDoc* Doc() const { return FDoc; }

private:
    TDoc* FDoc;
};

// One document of an outline. Its title and level live in its list's entry, so
// a document outside a list has an empty title and level -1.
class TDoc : public TOwnedObject {
public:
    explicit TDoc(TDocList* list);
    ~TDoc() override;

    TDocList* DocList() const;
    int Index() const;
    int Level() const;

    QString Title() const;
    void SetTitle(QString title);
    int Tag() const { return FTag; }
    void SetTag(int tag);
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int imageIndex);
    int StateIndex() const { return FStateIndex; }
    void SetStateIndex(int stateIndex);

    QByteArray RTF() const;
    void SetRTF(const QByteArray& rtf);
    // The document's own stream, rewound; the document keeps owning it.
    QIODevice& TextAsStream();
    // Copies Stream from its start to its end into the body.
    void SetTextAsStream(QIODevice& stream);

    TMacro& MacroBack() const { return *FMacroBack; }
    TMacro& MacroDemo() const { return *FMacroDemo; }
    TMacro& MacroNext() const { return *FMacroNext; }
    TMacro& MacroPrev() const { return *FMacroPrev; }
    void SetMacroBack(const TMacro& macro);
    void SetMacroDemo(const TMacro& macro);
    void SetMacroNext(const TMacro& macro);
    void SetMacroPrev(const TMacro& macro);

    // The tree node that shows the document; the document set keeps it.
    QTreeWidgetItem* Node() const { return FNode; }
    void SetNode(QTreeWidgetItem* node) { FNode = node; }

    bool Selected() const;
    void SetSelected(bool value);

    TDoc* Parent() const;
    TDoc* FirstChild() const;
    TDoc* NextSibling() const;
    TDoc* PrevSibling() const;
    TDoc* NextChild(const TDoc* child) const;

    // Deletes the document's children, then the document itself, each with its
    // own report. A document in no list stays with whoever holds it.
    void Delete();

    // Reports a change of this document to its list's document set.
    void Changed();

    void Assign(const TPersistent* source) override;
    QString GetNamePath() const override;
    QString PropertyNameOf(const TPersistent* child) const override;

private:
    QTreeWidgetItem* FNode = nullptr;
    std::unique_ptr<TRTFStream> FText;
    int FTag = 0;
    std::unique_ptr<TMacro> FMacroNext;
    std::unique_ptr<TMacro> FMacroBack;
    std::unique_ptr<TMacro> FMacroDemo;
    std::unique_ptr<TMacro> FMacroPrev;
    bool FVisible = false;
    int FImageIndex = -1;
    int FStateIndex = -1;
};

// The text form of a document list as a live list of lines. Every edit
// re-reads the whole list from the lines at once; inside an update bracket
// (BeginUpdate, EndUpdate) the list is re-read once, when the outermost
// bracket ends, since a half-edited text is not valid. A re-read that fails
// raises its error and leaves the list, and the lines, as they were before the
// edit or the bracket.
class TDocLines {
public:
    TDocLines(const TDocLines&) = delete;
    TDocLines& operator=(const TDocLines&) = delete;

    int Count() const { return static_cast<int>(FLines.size()); }
    const QString& operator[](int index) const { return FLines.at(index); }
    const QStringList& Strings() const { return FLines; }
    operator QStringList() const { return FLines; }
    bool operator==(const QStringList& lines) const { return FLines == lines; }
    // The lines joined by line feeds.
    QString Text() const { return FLines.join(QLatin1Char('\n')); }

    void SetText(const QString& text);
    void Assign(const QStringList& lines);
    void Add(const QString& line);
    void Insert(int index, const QString& line);
    void Put(int index, const QString& line);
    void Delete(int index);
    void Clear();

    void BeginUpdate() { ++FUpdateCount; }
    // Re-reads the list when this ends the outermost bracket and a line changed
    // inside it.
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

private:
    friend class TDocList;

    explicit TDocLines(TDocList& list);
    // Takes the list's own text, with no re-read.
    void Load(QStringList lines);
    void CheckIndex(int index, int last) const;
    void Changed();
    void Reread();

    TDocList& FList;
    QStringList FLines;
    QStringList FRead;  // what the list was last loaded from or read from
    int FUpdateCount = 0;
    bool FPending = false;  // a line changed inside the bracket
};

// A stored document list with more documents than this is refused; a course
// has tens of them.
inline constexpr int MaxDocuments = 16384;

// An outline of documents with a current document and a history of the
// documents that were current before. It owns its documents.
class TDocList : public TOwnedObject {
public:
    explicit TDocList(IOwnerObject* owner);
    ~TDocList() override;

    int Count() const { return static_cast<int>(FEntries.size()); }
    // The document at Index, or none outside 0..Count-1.
    TDoc* Items(int index) const;
    TDoc* Current() const { return FCurrent; }

    // Inserts a document at Index; none when Index is outside 0..Count.
    TDoc* Insert(int index, int level);
    TDoc* Add(int level);
    void Clear();
    // Takes Doc out of the list and hands it to the caller.
    [[nodiscard]] std::unique_ptr<TDoc> Remove(TDoc* doc);

    void Back();
    void Up();
    void UpNext();
    void Down();
    void Next();
    void Prev();

    // The documents that were current before, oldest first.
    std::vector<TDoc*> History() const { return FHistory; }

    // The list as the value of a form stream: a collection with one item per
    // document. Reading replaces the whole list; a fault while the items are
    // read or the documents built is shown in a message box, keeping the
    // documents built so far. A fault while writing is shown too, and nil is
    // written in place of the list so that the stream stays readable.
    void ReadList(platform::TReader& reader);
    void WriteList(platform::TWriter& writer) const;

    // The list in the text form of a component stream, one line an element,
    // as a live list whose edits re-read the list. Outside an update bracket
    // the lines are first loaded afresh from the list.
    TDocLines& Lines();
    // Reads the list back from its text form; parser errors come unchanged,
    // and so does the message of a fault inside the stored documents. The
    // list is left as it was when the text cannot be read.
    void SetLines(const QStringList& lines);

    QWidget* OwnerForm() const override;
    QString GetNamePath() const override;

    // Entry access for the documents and the list's storage.
    int IndexOf(const TDoc* doc) const;
    QString EntryText(int index) const;
    void SetEntryText(int index, const QString& text);

protected:
    void AssignTo(TPersistent* dest) const override;

private:
    friend class TDoc;

    // The text form of the list, as Lines gives it.
    QStringList LinesText() const;

    struct TEntry {
        QString Text;
        std::unique_ptr<TDoc> Doc;
    };

    // The document set to report to, or none.
    IDocListOwner* Reports() const;
    void Select(TDoc* doc);
    void SetCurrent(TDoc* doc, bool value);

    std::vector<TDoc*> FHistory;
    // A deque: deleting the whole list takes its documents off the front.
    std::deque<TEntry> FEntries;
    // Where the last document looked up or inserted was: the walks of the
    // outline ask for a document next to the last one, so a look-up there
    // costs no search.
    mutable std::size_t FHint = 0;
    std::unique_ptr<TDocLines> FLines;
    TDoc* FCurrent = nullptr;
    bool FDestroying = false;
};

}  // namespace courseware

// A document travels as an argument of the document set's event methods.
Q_DECLARE_OPAQUE_POINTER(courseware::TDoc*)
Q_DECLARE_METATYPE(courseware::TDoc*)
