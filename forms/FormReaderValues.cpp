// The reading stage of form streams: bytes into values, checked against what
// is left at every step.
#include "forms/FormReader.h"

#include "forms/FormReaderNesting.h"
#include "rtf/Windows1251.h"

#include <QtEndian>

namespace platform {

void TReader::Error(qint64 offset, const QString& what) const
{
    FLastError.emplace(offset, what);
    throw *FLastError;
}

quint8 TReader::PeekByte(const char* what) const
{
    if (AtEnd())
        Error(FPosition, QStringLiteral("the stream ends where %1 was expected").arg(QLatin1String(what)));
    return static_cast<quint8>(FData[FPosition]);
}

TValueType TReader::NextValue() const
{
    const quint8 tag = PeekByte("a value");
    if (!IsValueType(tag))
        Error(FPosition, QStringLiteral("unknown value kind 0x%1").arg(tag, 2, 16, QLatin1Char('0')));
    return static_cast<TValueType>(tag);
}

bool TReader::EndOfList() const
{
    return PeekByte("the end of a list") == 0;
}

TValueType TReader::ReadValue()
{
    const TValueType type = NextValue();
    ++FPosition;
    return type;
}

void TReader::CheckValue(TValueType expected)
{
    const qint64 offset = FPosition;
    const TValueType found = ReadValue();
    if (found != expected)
        Error(offset, QStringLiteral("expected %1, found %2").arg(ValueTypeName(expected), ValueTypeName(found)));
}

QByteArray TReader::ReadCounted(qint64 lengthOffset, qint64 length, const char* what)
{
    const qint64 left = Size() - FPosition;
    if (length > left)
        Error(lengthOffset, QStringLiteral("%1 of %2 bytes is longer than the %3 bytes left")
                                .arg(QLatin1String(what))
                                .arg(length)
                                .arg(left));
    QByteArray bytes = FData.mid(FPosition, length);
    FPosition += length;
    return bytes;
}

qint32 TReader::ReadIntegerOfKind(TValueType type)
{
    const qint64 offset = FPosition;
    const qint64 size = type == TValueType::Int8 ? 1 : type == TValueType::Int16 ? 2 : 4;
    if (size > Size() - FPosition)
        Error(offset,
              QStringLiteral("%1 needs %2 bytes, %3 left").arg(ValueTypeName(type)).arg(size).arg(Size() - FPosition));
    const char* at = FData.constData() + FPosition;
    FPosition += size;
    switch (type) {
    case TValueType::Int8: return static_cast<qint8>(*at);
    case TValueType::Int16: return qFromLittleEndian<qint16>(at);
    default: return qFromLittleEndian<qint32>(at);
    }
}

qint32 TReader::ReadInteger()
{
    const qint64 offset = FPosition;
    const TValueType type = ReadValue();
    if (!IsIntegerType(type))
        Error(offset, QStringLiteral("expected an integer, found %1").arg(ValueTypeName(type)));
    return ReadIntegerOfKind(type);
}

QByteArray TReader::ReadString()
{
    const qint64 offset = FPosition;
    const TValueType type = ReadValue();
    const qint64 lengthOffset = FPosition;
    if (type == TValueType::String) {
        const qint64 length = PeekByte("a string length");
        ++FPosition;
        return ReadCounted(lengthOffset, length, "a short string");
    }
    if (type == TValueType::LString) {
        if (Size() - FPosition < 4)
            Error(lengthOffset, QStringLiteral("a long string length needs 4 bytes, %1 left").arg(Size() - FPosition));
        const qint64 length = qFromLittleEndian<quint32>(FData.constData() + FPosition);
        FPosition += 4;
        return ReadCounted(lengthOffset, length, "a long string");
    }
    Error(offset, QStringLiteral("expected a string, found %1").arg(ValueTypeName(type)));
}

QString TReader::ReadText()
{
    return FromWindows1251(ReadString());
}

QByteArray TReader::ReadIdent()
{
    const qint64 offset = FPosition;
    CheckValue(TValueType::Ident);
    const qint64 lengthOffset = FPosition;
    const qint64 length = PeekByte("an identifier length");
    ++FPosition;
    if (length == 0)
        Error(offset, QStringLiteral("an identifier cannot be empty"));
    return ReadCounted(lengthOffset, length, "an identifier");
}

bool TReader::ReadBoolean()
{
    const qint64 offset = FPosition;
    const TValueType type = ReadValue();
    if (type != TValueType::True && type != TValueType::False)
        Error(offset, QStringLiteral("expected True or False, found %1").arg(ValueTypeName(type)));
    return type == TValueType::True;
}

QByteArray TReader::ReadName()
{
    const qint64 lengthOffset = FPosition;
    const qint64 length = PeekByte("a name");
    ++FPosition;
    return ReadCounted(lengthOffset, length, "a name");
}

QByteArray TReader::ReadPropName()
{
    const qint64 offset = FPosition;
    QByteArray name = ReadName();
    if (name.isEmpty())
        Error(offset, QStringLiteral("expected a property name, found the end of the properties"));
    return name;
}

void TReader::SkipValue()
{
    const qint64 offset = FPosition;
    switch (NextValue()) {
    case TValueType::Null: Error(offset, QStringLiteral("expected a value, found the end of a list"));
    case TValueType::List: {
        TReaderNesting nesting(*this);
        ReadValue();
        while (!EndOfList())
            SkipValue();
        ReadListEnd();
        return;
    }
    case TValueType::Int8:
    case TValueType::Int16:
    case TValueType::Int32: ReadInteger(); return;
    case TValueType::String:
    case TValueType::LString: ReadString(); return;
    case TValueType::Ident: ReadIdent(); return;
    case TValueType::False:
    case TValueType::True:
    case TValueType::Nil: ReadValue(); return;
    case TValueType::Collection: {
        TReaderNesting nesting(*this);
        ReadValue();
        for (int count = 0; !EndOfList(); ++count) {
            if (count >= MaxCollectionItems)
                Error(FPosition, QStringLiteral("more than %1 items in one collection").arg(MaxCollectionItems));
            if (IsIntegerType(NextValue()))
                ReadInteger();
            ReadListBegin();
            while (!EndOfList()) {
                ReadPropName();
                SkipValue();
            }
            ReadListEnd();
        }
        ReadListEnd();
        return;
    }
    }
}

qint64 TReader::ValueEnd(qint64 offset)
{
    // The value is passed over on this reader itself, which then goes back to
    // where it stood: no second reader for every value read. A malformed
    // value throws from here and ends the reading.
    const qint64 position = FPosition;
    FPosition = offset;
    SkipValue();
    const qint64 end = FPosition;
    FPosition = position;
    return end;
}

}  // namespace platform
