#pragma once
// What the form stream's writer and reader share: the value kinds and their
// tags, the stream's limits and errors, the place of a value, and what an
// object implements to be streamed. FormWriter.h and FormReader.h hold the
// two stages.

#include "platform/Exception.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace platform {

class TReader;
class TWriter;

// The tag byte in front of every value of a form stream. Integers are
// little-endian.
enum class TValueType : quint8 {
    Null = 0x00,    // ends a list, a collection item, properties, children
    List = 0x01,    // starts a list of values or a collection item
    Int8 = 0x02,    // 1 byte, signed
    Int16 = 0x03,   // 2 bytes, signed
    Int32 = 0x04,   // 4 bytes, signed
    String = 0x06,  // 1-byte length, bytes
    Ident = 0x07,   // 1-byte length, bytes of a name
    False = 0x08,
    True = 0x09,
    LString = 0x0C,  // 4-byte length, bytes
    Nil = 0x0D,
    Collection = 0x0E,  // items, then Null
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

// A component stream with more objects than this is refused at the object
// that crosses it: each becomes a component, a control on a stage a widget.
inline constexpr int MaxComponents = 131072;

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
    virtual void DefineProperty(QByteArrayView name, const TReaderProc& readData, const TWriterProc& writeData,
                                bool hasData) = 0;

    // The form being read or written; component references are relative to it.
    QObject* Root() const { return FRoot.data(); }

protected:
    QPointer<QObject> FRoot;
};

// A property name as ReadProperty receives it, asked which property it is:
// names are compared without regard to case, as look-ups are.
class TPropertyName {
public:
    explicit TPropertyName(QByteArrayView name)
        : FName(name)
    {}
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

}  // namespace platform
