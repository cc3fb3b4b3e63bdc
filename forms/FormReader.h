#pragma once

#include "forms/FormStream.h"
#include "platform/Components.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

class TCollection;
class TFormClassRegistry;

// Reads values and component streams from a byte array. It never reads past
// the end: every length is checked against what is left before it is used, and
// every fault raises EReadError with the offset of the field at fault.
class TReader : public TFiler {
public:
    explicit TReader(QByteArray data, const TFormClassRegistry* classes = nullptr);

    qint64 Position() const { return FPosition; }
    qint64 Size() const { return FData.size(); }
    bool AtEnd() const { return FPosition >= FData.size(); }

    // The kind of the next value without reading it.
    TValueType NextValue() const;
    TValueType ReadValue();
    void CheckValue(TValueType expected);
    // True when the next byte is the Null that ends a list, an item, the
    // properties or the children; it may also be a name's length byte.
    bool EndOfList() const;
    void ReadListBegin() { CheckValue(TValueType::List); }
    void ReadListEnd() { CheckValue(TValueType::Null); }

    qint32 ReadInteger();
    QByteArray ReadString();
    // A string decoded from Windows-1251.
    QString ReadText();
    QByteArray ReadIdent();
    bool ReadBoolean();
    QByteArray ReadPropName();
    QByteArray ReadName();
    // Passes over one whole value, checking it as thoroughly as reading it.
    void SkipValue();
    // Reads a collection value into Collection, replacing its items; an item may
    // be preceded by an integer (its position), which is read and ignored.
    // More than MaxItems items are refused, naming them as Items ("элементов",
    // "документов", ...).
    void ReadCollection(TCollection& collection, int maxItems = MaxCollectionItems,
                        const QString& items = QStringLiteral("элементов"));
    // Reads an identifier (or nil) naming a component; Bind is called with the
    // component once the whole form is read (with none for nil).
    void ReadComponentReference(std::function<void(QObject*)> bind);
    // Binds the references read so far; ReadRootComponent does it itself.
    void FixupReferences();
    // Names of references that matched no component when they were bound.
    const QList<QByteArray>& UnresolvedReferences() const { return FUnresolved; }

    void ReadSignature();
    // Reads a whole component stream into Root: the root object's properties
    // onto Root, each child object onto Root's component of that name or onto a
    // new one made by the class registry; a name given to a second object of
    // the stream (compared without regard to case) is refused there, so no
    // object silently fills one read before it. Root and every component read are
    // loading meanwhile; references are bound at the end, then each streamed
    // component's Loaded runs. The stream must end with the root object.
    void ReadRootComponent(QObject* root);

    void DefineProperty(QByteArrayView name, const TReaderProc& readData, const TWriterProc& writeData,
                        bool hasData) override;

    // Keeps reading past a fault that leaves the stream's layout whole: a
    // value its property refuses, a property its object does not have, an
    // object of an unknown class. Such a fault is kept in Faults and the
    // value or object passed over; a fault in the layout itself still raises
    // EReadError. Also keeps the place of every value in Places.
    void SetKeepGoing(bool keepGoing) { FKeepGoing = keepGoing; }
    const std::vector<EReadError>& Faults() const { return FFaults; }
    const std::vector<TValuePlace>& Places() const { return FPlaces; }
    // Called after each object and each collection item the stream makes,
    // with how many it has made so far: a reader of a large form may return
    // to its event loop there, or end the reading by throwing.
    void SetObjectMade(std::function<void(int objects)> made) { FObjectMade = std::move(made); }
    // Moves to Offset, to read one value whose place is known.
    void Seek(qint64 offset) { FPosition = std::clamp<qint64>(offset, 0, Size()); }

    [[noreturn]] void Error(qint64 offset, const QString& what) const;
    // A bound crossed (objects, items, documents): the fault ends the reading
    // where it is met, whatever catches it on the way and whether or not the
    // reader keeps going past other faults; nothing after it is read.
    [[noreturn]] void Refuse(qint64 offset, const QString& what);
    bool Refused() const { return FRefusal.has_value(); }
    // The last error this reader raised, or none. A value's own reader may
    // catch a fault and read on (a document list shows it in a message box
    // and keeps what it read); whoever reads the form can still learn where
    // the fault was.
    const EReadError* LastError() const { return FLastError ? &*FLastError : nullptr; }

private:
    struct TFixup {
        QByteArray Name;
        std::function<void(QObject*)> Bind;
    };

    friend class TReaderNesting;
    struct TLoadingState {
        QPointer<QObject> Component;
        bool WasLoading;
    };

    quint8 PeekByte(const char* what) const;
    // Keep: false passes the bytes over without a copy, and returns none.
    QByteArray ReadCounted(qint64 lengthOffset, qint64 length, const char* what, bool keep = true);
    QByteArray ReadStringOrSkip(bool keep);
    qint64 ValueEnd(qint64 offset);
    qint32 ReadIntegerOfKind(TValueType type);
    void ReadPropertyOf(IStreamedProperties* object, QObject* component, const QString& ownerClass);
    void ReadPropertyValue(IStreamedProperties* object, QObject* component, const QString& ownerClass,
                           const QByteArray& name, qint64 nameOffset);
    bool SetQtProperty(QObject* component, QByteArrayView name);
    int WritableProperty(const QMetaObject* meta, QByteArrayView name);
    void ReadComponentInto(QObject* parent, QObject* existing, std::vector<TLoadingState>& read);
    QObject* FindOrCreate(QObject* parent, const QByteArray& className, const QByteArray& name, qint64 offset);
    void SkipObjectRest();
    QString PlacePath() const;
    QString StoredClassName(const QObject* component) const;
    void DeclareName(const QByteArray& name, qint64 offset);
    QObject* ResolveReference(const QByteArray& name) const;

    QByteArray FData;
    qint64 FPosition = 0;
    const TFormClassRegistry* FClasses;
    int FDepth = 0;
    QByteArray FPropertyName;
    bool FPropertyHandled = false;
    std::vector<TFixup> FFixups;
    QList<QByteArray> FUnresolved;
    // The object names the stream has given so far, case-folded.
    QSet<QString> FDeclaredNames;
    mutable std::optional<EReadError> FLastError;
    std::optional<EReadError> FRefusal;
    // The root's components by name while a whole form is read.
    std::optional<TComponentIndex> FIndex;
    int FComponents = 0;
    std::function<void(int)> FObjectMade;
    // Objects and items made, for ObjectMade.
    int FMade = 0;
    bool FKeepGoing = false;
    std::vector<EReadError> FFaults;
    std::vector<TValuePlace> FPlaces;
    // The names of the objects, properties and items being read, outermost first.
    QStringList FPath;
    // Each class's writable properties by their name in lower case, so that a
    // value finds its property without a scan of the class's properties.
    QHash<const QMetaObject*, QHash<QByteArray, int>> FWritableProperties;
};

}  // namespace platform
