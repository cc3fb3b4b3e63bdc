#pragma once

#include "platform/Exception.h"

#include <QByteArray>
#include <QByteArrayView>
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
class TReader;
class TWriter;

// The tag byte in front of every value of a form stream. Integers are
// little-endian.
enum class TValueType : quint8 {
    Null = 0x00,       // ends a list, a collection item, properties, children
    List = 0x01,       // starts a list of values or a collection item
    Int8 = 0x02,       // 1 byte, signed
    Int16 = 0x03,      // 2 bytes, signed
    Int32 = 0x04,      // 4 bytes, signed
    String = 0x06,     // 1-byte length, bytes
    Ident = 0x07,      // 1-byte length, bytes of a name
    False = 0x08,
    True = 0x09,
    LString = 0x0C,    // 4-byte length, bytes
    Nil = 0x0D,
    Collection = 0x0E, // items, then Null
};

bool IsValueType(quint8 tag);
// A readable name of a kind for error messages, such as "8-bit integer".
QString ValueTypeName(TValueType type);

// The 4 bytes in front of a component stream.
inline constexpr QByteArrayView FormSignature{"TPF0", 4};

// Nesting of objects, collections and lists deeper than this is refused, so a
// hostile stream cannot exhaust the call stack.
inline constexpr int MaxFormNesting = 64;

// A collection value with more items than this is refused: each item becomes
// an object, and an item takes only two bytes of the stream.
inline constexpr int MaxCollectionItems = 65536;

// A stream that cannot be read: what was wrong and the byte offset, from the
// start of the data, of the field that was being read.
class EReadError : public Exception {
public:
    EReadError(qint64 offset, const QString& what);

    qint64 Offset() const { return FOffset; }
    const QString& What() const { return FWhat; }

private:
    qint64 FOffset;
    QString FWhat;
};

// A value that the stream layout cannot hold (a name longer than 255 bytes, a
// character without a Windows-1251 byte, ...).
class EWriteError : public Exception {
public:
    using Exception::Exception;
};

// Where one value of a form stream lies, as the reader met it: the path of
// the object, collection items and property it belongs to, such as
// "Docs1.List[2].MacroDemo[0].Control" (an object's own place is its name
// path, an item's the path with its index), and the bytes [Begin, End) it
// takes in the stream.
struct TValuePlace {
    QString Path;
    qint64 Begin = 0;
    qint64 End = 0;
    // The reader refused the value (it is not in the object read).
    bool Refused = false;
};

// What the reader and the writer share: the root component being streamed and
// the declaration of defined properties.
class TFiler {
public:
    using TReaderProc = std::function<void(TReader&)>;
    using TWriterProc = std::function<void(TWriter&)>;

    TFiler() = default;
    TFiler(const TFiler&) = delete;
    TFiler& operator=(const TFiler&) = delete;
    virtual ~TFiler() = default;

    // A value an object keeps in the stream under Name after its published
    // properties, with its own code to read and write it. The writer writes it
    // only when HasData is true; the reader calls ReadData when the property
    // being read has this name (matched without regard to case).
    virtual void DefineProperty(QByteArrayView name, const TReaderProc& readData,
                                const TWriterProc& writeData, bool hasData) = 0;

    // The form being read or written; component references are relative to it.
    QObject* Root() const { return FRoot.data(); }

protected:
    QPointer<QObject> FRoot;
};

// A property name as ReadProperty receives it, asked which property it is:
// names are compared without regard to case, as look-ups are.
class TPropertyName {
public:
    explicit TPropertyName(QByteArrayView name) : FName(name) {}
    bool operator()(const char* property) const { return FName.compare(property, Qt::CaseInsensitive) == 0; }

private:
    QByteArrayView FName;
};

// An object whose properties a form stream carries: a component or a
// collection item.
class IStreamedProperties {
public:
    // Writes each property that is to be stored, as WritePropName then one value.
    virtual void WriteProperties(TWriter& writer) const = 0;
    // Reads one value, the property Name's; false, having read nothing, when
    // the object has no property of that name (its defined properties are
    // asked next).
    virtual bool ReadProperty(QByteArrayView name, TReader& reader) = 0;
    // Declares the defined properties through Filer.DefineProperty; the reader
    // and the writer both call it.
    virtual void DefineProperties(TFiler& filer) {}

protected:
    ~IStreamedProperties() = default;
};

// A component (QObject) that reads and writes its own properties.
class IStreamedComponent : public IStreamedProperties {
public:
    // Runs for every component of a form once the whole form is read and its
    // references are bound; the component is no longer loading then.
    virtual void Loaded() {}

protected:
    ~IStreamedComponent() = default;
};

// Writes values and component streams into a byte array of its own.
class TWriter : public TFiler {
public:
    TWriter() = default;

    const QByteArray& Data() const { return FData; }
    qint64 Position() const { return FData.size(); }

    void WriteValue(TValueType type);
    // The smallest of the three integer kinds that holds Value.
    void WriteInteger(qint32 value);
    // A short string up to 255 bytes, a long string above.
    void WriteString(QByteArrayView bytes);
    // Text as Windows-1251 bytes; a character without such a byte raises
    // EWriteError.
    void WriteText(const QString& text);
    void WriteIdent(QByteArrayView name);
    void WriteBoolean(bool value);
    void WriteNil() { WriteValue(TValueType::Nil); }
    void WriteListBegin() { WriteValue(TValueType::List); }
    void WriteListEnd() { WriteValue(TValueType::Null); }
    // A property name: 1 to 255 bytes with no tag.
    void WritePropName(QByteArrayView name);
    // A class or object name: a 1-byte length and up to 255 bytes, empty allowed.
    void WriteName(QByteArrayView name);
    // The collection value: each item as List, its properties, Null; then Null.
    void WriteCollection(const TCollection& collection);
    // An identifier naming Component relative to the root ("Name" for the
    // root's own components, "Form.Name" for another form's), nil for none.
    void WriteComponentReference(const QObject* component);

    void WriteSignature();
    // The signature, then Root as a component; Root becomes the writer's root.
    void WriteRootComponent(QObject* root);
    // Class name, object name, properties, Null, the child components that
    // stream themselves, Null.
    void WriteComponent(QObject* component);

    void DefineProperty(QByteArrayView name, const TReaderProc& readData,
                        const TWriterProc& writeData, bool hasData) override;

private:
    void WritePropertiesOf(IStreamedProperties* object);

    QByteArray FData;
};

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
    // More than MaxItems items are refused, naming them as Items ("items",
    // "documents", ...).
    void ReadCollection(TCollection& collection, int maxItems = MaxCollectionItems,
                        const QString& items = QStringLiteral("items"));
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

    void DefineProperty(QByteArrayView name, const TReaderProc& readData,
                        const TWriterProc& writeData, bool hasData) override;

    // Keeps reading past a fault that leaves the stream's layout whole: a
    // value its property refuses, a property its object does not have, an
    // object of an unknown class. Such a fault is kept in Faults and the
    // value or object passed over; a fault in the layout itself still raises
    // EReadError. Also keeps the place of every value in Places.
    void SetKeepGoing(bool keepGoing) { FKeepGoing = keepGoing; }
    const std::vector<EReadError>& Faults() const { return FFaults; }
    const std::vector<TValuePlace>& Places() const { return FPlaces; }
    // Moves to Offset, to read one value whose place is known.
    void Seek(qint64 offset) { FPosition = std::clamp<qint64>(offset, 0, Size()); }

    [[noreturn]] void Error(qint64 offset, const QString& what) const;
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
    QByteArray ReadCounted(qint64 lengthOffset, qint64 length, const char* what);
    qint64 ValueEnd(qint64 offset) const;
    qint32 ReadIntegerOfKind(TValueType type);
    void ReadPropertyOf(IStreamedProperties* object, QObject* component, const QString& ownerClass);
    void ReadPropertyValue(IStreamedProperties* object, QObject* component, const QString& ownerClass,
                           const QByteArray& name, qint64 nameOffset);
    bool SetQtProperty(QObject* component, QByteArrayView name);
    void ReadComponentInto(QObject* parent, QObject* existing, std::vector<TLoadingState>& read);
    QObject* FindOrCreate(QObject* parent, const QByteArray& className, const QByteArray& name, qint64 offset);
    void SkipObjectRest();
    QString PlacePath() const;
    QString StoredClassName(const QObject* component) const;
    // A fault the reader may pass over; raised again unless it keeps going.
    void Keep(const EReadError& fault);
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
    bool FKeepGoing = false;
    std::vector<EReadError> FFaults;
    std::vector<TValuePlace> FPlaces;
    // The names of the objects, properties and items being read, outermost first.
    QStringList FPath;
};

} // namespace platform
