// The writing stage of form streams: values and whole components into bytes.
#include "forms/FormWriter.h"

#include "platform/Collection.h"
#include "platform/Components.h"
#include "rtf/Windows1251.h"

#include <QtEndian>

#include <limits>

namespace platform {

namespace {

// Raises rather than putting in a substitute, so a name is stored exactly or not at all.
QByteArray EncodeName(const QString& name)
{
    if (auto bytes = ToWindows1251(name))
        return *bytes;
    throw EWriteError(Format("в имени %s знак, которого нет в Windows-1251", name));
}

}  // namespace

void TWriter::WriteValue(TValueType type)
{
    FData.append(static_cast<char>(type));
}

void TWriter::WriteInteger(qint32 value)
{
    // The tag tells how many bytes follow. 100 takes one byte; 200 is past 127 and goes out as
    // Int16 with bytes C8 00. The wider kinds are little-endian whatever the machine.
    if (value >= std::numeric_limits<qint8>::min() && value <= std::numeric_limits<qint8>::max()) {
        WriteValue(TValueType::Int8);
        FData.append(static_cast<char>(value));
    } else if (value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max()) {
        WriteValue(TValueType::Int16);
        const qint16 le = qToLittleEndian(static_cast<qint16>(value));
        FData.append(reinterpret_cast<const char*>(&le), sizeof le);
    } else {
        WriteValue(TValueType::Int32);
        const qint32 le = qToLittleEndian(value);
        FData.append(reinterpret_cast<const char*>(&le), sizeof le);
    }
}

void TWriter::WriteString(QByteArrayView bytes)
{
    // The length must fit its field: 255 bytes get a one-byte length, 256 bytes get LString with
    // the length 00 01 00 00.
    if (bytes.size() <= 255) {
        WriteValue(TValueType::String);
        FData.append(static_cast<char>(bytes.size()));
    } else {
        // The length field is a signed 32-bit number for every reader.
        if (bytes.size() > std::numeric_limits<qint32>::max())
            throw EWriteError(QStringLiteral("строку длиннее 2147483647 байт нельзя сохранить"));
        WriteValue(TValueType::LString);
        const quint32 le = qToLittleEndian(static_cast<quint32>(bytes.size()));
        FData.append(reinterpret_cast<const char*>(&le), sizeof le);
    }
    FData.append(bytes);
}

void TWriter::WriteText(const QString& text)
{
    // Converted as a whole before anything is appended, so a character that cannot be stored
    // leaves the stream unchanged.
    const auto bytes = ToWindows1251(text);
    if (!bytes)
        throw EWriteError(
            QStringLiteral("в тексте знак, которого нет в Windows-1251: %1").arg(NoWindows1251Byte(text)));
    WriteString(*bytes);
}

void TWriter::WriteIdent(QByteArrayView name)
{
    // Checked before the tag goes out, so a refused name leaves no half-written value behind.
    if (name.isEmpty() || name.size() > 255)
        throw EWriteError(Format("идентификатор должен занимать от 1 до 255 байт, а не %d", int(name.size())));
    WriteValue(TValueType::Ident);
    FData.append(static_cast<char>(name.size()));
    FData.append(name);
}

void TWriter::WriteBoolean(bool value)
{
    WriteValue(value ? TValueType::True : TValueType::False);
}

void TWriter::WritePropName(QByteArrayView name)
{
    // An empty name would read back as the end of the properties.
    if (name.isEmpty())
        throw EWriteError(QStringLiteral("у свойства должно быть имя"));
    WriteName(name);
}

// There is no tag, so only its place in the stream tells that a name comes here.
void TWriter::WriteName(QByteArrayView name)
{
    if (name.size() > 255)
        throw EWriteError(Format("The name %s is longer than 255 bytes", FromWindows1251(name)));
    FData.append(static_cast<char>(name.size()));
    FData.append(name);
}

void TWriter::WriteCollection(const TCollection& collection)
{
    WriteValue(TValueType::Collection);
    for (int i = 0; i < collection.Count(); ++i) {
        WriteListBegin();
        // An item that does not stream its properties still gets its List and Null, which keeps
        // the number and order of the items.
        if (auto* item = dynamic_cast<IStreamedProperties*>(collection.Items(i)))
            WritePropertiesOf(item);
        WriteListEnd();
    }
    WriteListEnd();
}

void TWriter::WriteComponentReference(const QObject* component)
{
    if (component == nullptr) {
        WriteNil();
        return;
    }
    if (component->objectName().isEmpty())
        throw EWriteError(Format("на %s без имени нельзя сослаться", ClassNameOf(component)));
    QString name = component->objectName();
    const QObject* owner = ComponentOwner(component);
    // The owner's name is put in front only for a component of another form: Edit1 on Form2
    // becomes Form2.Edit1. The root itself, its own components and those whose owner is no form go
    // by their bare name.
    if (component != Root() && owner != Root() && owner != nullptr && IsForm(owner))
        name = owner->objectName() + QLatin1Char('.') + name;
    WriteIdent(EncodeName(name));
}

void TWriter::WriteSignature()
{
    FData.append(FormSignature);
}

void TWriter::WriteRootComponent(QObject* root)
{
    // Set before anything is written, because WriteComponentReference compares with the root while
    // properties are being written.
    FRoot = root;
    WriteSignature();
    WriteComponent(root);
}

// Works down the tree of QObject children. A child that is no IStreamedComponent is left out
// together with everything below it. Both Nulls are written even when there are no properties or
// children, since they are what separates the parts.
void TWriter::WriteComponent(QObject* component)
{
    WriteName(EncodeName(ClassNameOf(component)));
    WriteName(EncodeName(component->objectName()));
    if (auto* streamed = dynamic_cast<IStreamedComponent*>(component))
        WritePropertiesOf(streamed);
    WriteListEnd();
    for (QObject* child : component->children())
        if (dynamic_cast<IStreamedComponent*>(child) != nullptr)
            WriteComponent(child);
    WriteListEnd();
}

// Properties from both calls form one list; the closing Null is left to the caller.
void TWriter::WritePropertiesOf(IStreamedProperties* object)
{
    object->WriteProperties(*this);
    object->DefineProperties(*this);
}

void TWriter::DefineProperty(QByteArrayView name, const TReaderProc&, const TWriterProc& writeData, bool hasData)
{
    // Without data not even the name is written, so the property is simply absent from the stream.
    if (!hasData)
        return;
    if (!writeData)
        throw EWriteError(Format("свойство %s не записывается", FromWindows1251(name)));
    WritePropName(name);
    // Taken after the name, so that only bytes of the value count in the check below.
    const qint64 before = Position();
    writeData(*this);
    // A name without a value would make the rest of the stream unreadable.
    if (Position() == before)
        throw EWriteError(Format("свойство %s не записало значения", FromWindows1251(name)));
}

}  // namespace platform
