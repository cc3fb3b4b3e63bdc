#pragma once

#include "forms/FormStream.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

namespace platform {

class TCollection;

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

    void DefineProperty(QByteArrayView name, const TReaderProc& readData, const TWriterProc& writeData,
                        bool hasData) override;

private:
    void WritePropertiesOf(IStreamedProperties* object);

    QByteArray FData;
};

}  // namespace platform
