#pragma once

#include "courseware/DesignPoint.h"
#include "courseware/Docs.h"
#include "forms/FormStream.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTextEdit>
#include <QTreeWidget>

#include <QMetaMethod>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>

namespace courseware {

class TDocs;

// A handler of one of the set's events: code the program assigns, or a
// published method of the form, named in the form's stream. Only a handler
// that is such a method has a name and is stored with the form.
template <typename... TArgs>
class TEventHandler {
public:
    using TCode = std::function<void(TArgs...)>;

    TEventHandler() = default;
    template <typename F>
    requires std::is_invocable_v<F, TArgs...> TEventHandler(F code)
        : FCode(std::move(code))
    {}

    explicit operator bool() const { return static_cast<bool>(FCode); }
    void operator()(TArgs... args) const
    {
        if (FCode)
            FCode(args...);
    }

    // The published method's name; empty for code or no handler.
    const QString& MethodName() const { return FMethodName; }
    // Binds the handler to Method of Form, called with the event's arguments.
    void SetMethod(QObject* form, const QMetaMethod& method, const QString& name)
    {
        const QPointer<QObject> target(form);
        // The form's class as the method is bound. Qt deletes a form's
        // components, its sets among them, from its base destructor, after
        // the form's own destructor has run: the form is then of that class
        // no more, and is never called.
        const QMetaObject* formClass = form != nullptr ? form->metaObject() : nullptr;
        FCode = [target, formClass, method](TArgs... args) {
            QObject* receiver = target.data();
            if (receiver != nullptr && receiver->metaObject()->inherits(formClass))
                method.invoke(receiver, Qt::DirectConnection,
                              QGenericArgument(QMetaType::fromType<TArgs>().name(), &args)...);
        };
        FMethodName = name;
    }
    // Whether Method takes exactly the event's arguments.
    static bool Fits(const QMetaMethod& method)
    {
        if (method.parameterCount() != static_cast<int>(sizeof...(TArgs)))
            return false;
        int i = 0;
        return ((method.parameterMetaType(i++) == QMetaType::fromType<TArgs>()) && ...);
    }

private:
    TCode FCode;
    QString FMethodName;
};

// The set as sender, and the document.
using TDocEvent = TEventHandler<QObject*, TDoc*>;
using TNotifyEvent = TEventHandler<QObject*>;

// Hooks through which a design tool follows the rich text of a set. The set
// calls DocInserted, DocChanged, DocDeleting, DocSelected and SetDocs; the
// others belong to the tool.
class IRTFDesigner {
public:
    virtual ~IRTFDesigner() = default;

    virtual void Modified() {}
    virtual void DocInserted(TDoc* doc) = 0;
    virtual void DocChanged(TDoc* doc) = 0;
    virtual void EditText(TDoc* doc) {}
    virtual void SaveText(TDoc* doc) {}
    virtual void CancelText(TDoc* doc) {}
    virtual void DocDeleting(TDoc* doc) = 0;
    virtual void DocSelected(TDoc* doc) = 0;
    // The set the tool follows; none when it is detached.
    virtual void SetDocs(TDocs* docs) = 0;
    virtual void Refresh() {}
};

// Hooks through which a design tool follows the outline of a set; the set
// calls SetDocs only.
class IDocsDesigner {
public:
    virtual ~IDocsDesigner() = default;

    virtual void Modified() {}
    virtual void EditDoc(TDoc* doc) {}
    virtual void MoveDoc(TDoc* doc, int index) {}
    virtual void DeleteDoc(TDoc* doc) {}
    virtual void SetDocs(TDocs* docs) = 0;
    virtual void Refresh() {}
};

// A non-visual component that owns a document list, shows the current
// document in a linked rich-text view, mirrors the outline in a linked tree
// view and stores the list with its form.
class TDocs : public QObject, public IOwnerObject, public IDocListOwner, public platform::IStreamedComponent {
    Q_OBJECT

public:
    // Tree node data: the document a node shows, its image and state index.
    static constexpr int DocRole = Qt::UserRole;
    static constexpr int ImageIndexRole = Qt::UserRole + 1;
    static constexpr int StateIndexRole = Qt::UserRole + 2;

    explicit TDocs(QObject* owner = nullptr);
    ~TDocs() override;

    int Count() const { return FDocList->Count(); }

    QTreeWidget* DocDisplay() const { return qobject_cast<QTreeWidget*>(FDocDisplay.data()); }
    void SetDocDisplay(QTreeWidget* view);

    TDocList& DocList() const { return *FDocList; }
    // Copies List into the set's own list; none clears it.
    void SetDocList(const TDocList* list);

    bool ForceVisible() const { return FForceVisible; }
    void SetForceVisible(bool value) { FForceVisible = value; }

    QTextEdit* RichEdit() const { return qobject_cast<QTextEdit*>(FRichEdit.data()); }
    void SetRichEdit(QTextEdit* view);

    // The index of the current document, -1 when there is none.
    int SelIndex() const;
    void SetSelIndex(int index);

    bool UpWhenBack() const { return FUpWhenBack; }
    void SetUpWhenBack(bool value) { FUpWhenBack = value; }

    // Where a form designer keeps the component's icon; stored with the
    // form, otherwise unused.
    TDesignPosition& DesignPosition() { return FDesignPosition; }
    const TDesignPosition& DesignPosition() const { return FDesignPosition; }

    // Whether the last "List" value read held a list. A writer that cannot
    // write its list stores nil, which leaves the set's list as it was.
    bool ListRead() const { return FListRead; }

    // While designing, the views are not reloaded and OnChange, OnGetData are
    // not raised.
    bool Designing() const { return FDesigning; }
    void SetDesigning(bool designing) { FDesigning = designing; }

    TDocEvent OnChange;
    TDocEvent OnGetData;
    TDocEvent OnDeletion;
    TDocEvent OnSelection;
    // Kept for forms that assign it; no operation of the set raises it.
    TNotifyEvent OnUpdate;

    IRTFDesigner* RTFDesigner() const { return FRTFDesigner.get(); }
    void SetRTFDesigner(std::shared_ptr<IRTFDesigner> designer);
    IDocsDesigner* DocsDesigner() const { return FDocsDesigner.get(); }
    void SetDocsDesigner(std::shared_ptr<IDocsDesigner> designer);

    // Play the current document's macro of the same name when it has steps,
    // otherwise move through the outline.
    virtual void Back();
    virtual void Demo();
    virtual void Next();
    virtual void Prev();

    // The form that owns the set, or none.
    virtual QWidget* OwnerForm() const override;

    platform::TOwnerRef Instance() const override;
    platform::TOwnerRef Owner() const override;
    IOwnerObject* OwnerObject() const override { return nullptr; }

    void DocInserted(TDoc* parent, TDoc* doc) override;
    void DocChanged(TDoc* doc) override;
    void DocDeleting(TDoc* doc) override;
    void DocSelected(TDoc* doc) override;

    void WriteProperties(platform::TWriter& writer) const override;
    bool ReadProperty(QByteArrayView name, platform::TReader& reader) override;
    void DefineProperties(platform::TFiler& filer) override;

private:
    void LoadRichEdit(TDoc* doc);
    void AddSubtree(TDoc* doc, QTreeWidgetItem* parentNode);
    QTreeWidgetItem* AddNode(TDoc* doc, QTreeWidgetItem* parentNode);
    void ForgetNodes(QTreeWidgetItem* node);
    void DeleteNode(QTreeWidgetItem* node);
    void UnlinkDocDisplay();
    void UnlinkRichEdit();
    void ReadList(platform::TReader& reader);
    template <typename TEvent>
    void ReadEvent(TEvent& event, platform::TReader& reader);

    // The views are held as plain objects: a view's destroyed signal comes
    // from its base destructor, when it is a tree or text view no more, and a
    // typed pointer to it is then an invalid cast.
    QPointer<QObject> FDocDisplay;
    QMetaObject::Connection FDocDisplayFreed;
    std::unique_ptr<TDocList> FDocList;
    QPointer<QObject> FRichEdit;
    QMetaObject::Connection FRichEditFreed;
    bool FForceVisible = false;
    std::shared_ptr<IRTFDesigner> FRTFDesigner;
    std::shared_ptr<IDocsDesigner> FDocsDesigner;
    bool FUpWhenBack = false;
    TDesignPosition FDesignPosition;
    bool FDesigning = false;
    bool FListRead = false;
};

// A set that belongs to no form's components but resolves the references of
// its documents against a given form. A document list converts itself to and
// from text through one.
class TDocsCompCont : public TDocs {
    Q_OBJECT

public:
    // Form must be a form or none; anything else raises the cast error.
    explicit TDocsCompCont(QObject* form);

    QWidget* Form() const { return FForm.data(); }
    QWidget* OwnerForm() const override { return FForm.data(); }

private:
    QPointer<QWidget> FForm;
};

}  // namespace courseware
