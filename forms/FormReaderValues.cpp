// The reading stage of form streams: bytes into values, checked against what
// is left at every step.
#include "forms/FormReader.h"

#include "forms/FormReaderNesting.h"
#include "rtf/Windows1251.h"

#include <QtEndian>

namespace platform {

// Keeps the error in FLastError and then throws a copy, so the reader still holds it after the
// stack has unwound. It does not return, which is why callers go straight on after the call
// without an else.
void TReader::Error(qint64 offset, const QString& what) const
{
    FLastError.emplace(offset, what);
    throw *FLastError;
}

// Works as Error does but also fills FRefusal, so that a limit that was crossed can be told apart
// from malformed bytes.
void TReader::Refuse(qint64 offset, const QString& what)
{
    FRefusal.emplace(offset, what);
    FLastError = FRefusal;
    throw *FRefusal;
}

// Looks without moving FPosition. The cast to quint8 keeps bytes from 0x80 up positive, which
// matters where the byte is used as a length.
quint8 TReader::PeekByte(const char* what) const
{
    if (AtEnd())
        Error(FPosition, QStringLiteral("поток кончается там, где ожидалось: %1").arg(QString::fromUtf8(what)));
    return static_cast<quint8>(FData[FPosition]);
}

// Checks the tag before the cast, so a switch on the result meets only declared kinds. The
// position stays on the tag.
TValueType TReader::NextValue() const
{
    const quint8 tag = PeekByte("значение");
    if (!IsValueType(tag))
        Error(FPosition, QStringLiteral("неизвестный вид значения 0x%1").arg(tag, 2, 16, QLatin1Char('0')));
    return static_cast<TValueType>(tag);
}

// Zero is both the Null tag and the length byte of an empty name, so one test ends lists,
// properties and children alike. At the end of the data it throws instead of answering true, so a
// loop on it cannot run past the buffer.
bool TReader::EndOfList() const
{
    return PeekByte("конец списка") == 0;
}

// Takes the tag byte alone; the bytes of the value that follow are left to the caller.
TValueType TReader::ReadValue()
{
    const TValueType type = NextValue();
    ++FPosition;
    return type;
}

void TReader::CheckValue(TValueType expected)
{
    // Saved before the tag is taken, so that the error points at the tag and not behind it.
    const qint64 offset = FPosition;
    const TValueType found = ReadValue();
    if (found != expected)
        Error(offset, QStringLiteral("ожидается %1, а стоит %2").arg(ValueTypeName(expected), ValueTypeName(found)));
}

// Expects FPosition just past the length field, while lengthOffset points at that field for the
// error. The length is compared with what is left before anything is copied, so a false length
// cannot cause a large allocation.
QByteArray TReader::ReadCounted(qint64 lengthOffset, qint64 length, const char* what, bool keep)
{
    const qint64 left = Size() - FPosition;
    if (length > left)
        Error(lengthOffset, QStringLiteral("%1 в %2 байт длиннее, чем %3 байт, что остались")
                                .arg(QString::fromUtf8(what))
                                .arg(length)
                                .arg(left));
    // A value passed over is not copied: one may be as long as the stream.
    QByteArray bytes = keep ? FData.mid(FPosition, length) : QByteArray();
    // Moves on even when nothing is kept, so reading and skipping end at the same place.
    FPosition += length;
    return bytes;
}

// Expects the tag to be consumed already. A kind other than Int8 and Int16 is read as 4 bytes, so
// the caller must have checked that it is an integer.
qint32 TReader::ReadIntegerOfKind(TValueType type)
{
    const qint64 offset = FPosition;
    const qint64 size = type == TValueType::Int8 ? 1 : type == TValueType::Int16 ? 2 : 4;
    if (size > Size() - FPosition)
        Error(offset, QStringLiteral("%1 занимает %2 байт, а осталось %3")
                          .arg(ValueTypeName(type))
                          .arg(size)
                          .arg(Size() - FPosition));
    const char* at = FData.constData() + FPosition;
    FPosition += size;
    switch (type) {
    // Going through qint8 extends the sign: the byte 0xFF gives -1, not 255.
    case TValueType::Int8: return static_cast<qint8>(*at);
    case TValueType::Int16: return qFromLittleEndian<qint16>(at);
    default: return qFromLittleEndian<qint32>(at);
    }
}

// Accepts the three widths alike. The bytes 03 2C 01 give 300 and move the position by three.
qint32 TReader::ReadInteger()
{
    const qint64 offset = FPosition;
    const TValueType type = ReadValue();
    if (!IsIntegerType(type))
        Error(offset, QStringLiteral("ожидается целое число, а стоит %1").arg(ValueTypeName(type)));
    return ReadIntegerOfKind(type);
}

QByteArray TReader::ReadString()
{
    return ReadStringOrSkip(true);
}

// Reading and skipping share this code, so a skipped string passes the same length checks as one
// that is kept.
QByteArray TReader::ReadStringOrSkip(bool keep)
{
    const qint64 offset = FPosition;
    const TValueType type = ReadValue();
    const qint64 lengthOffset = FPosition;
    if (type == TValueType::String) {
        const qint64 length = PeekByte("длина строки");
        ++FPosition;
        return ReadCounted(lengthOffset, length, "короткая строка", keep);
    }
    if (type == TValueType::LString) {
        if (Size() - FPosition < 4)
            Error(lengthOffset,
                  QStringLiteral("длина длинной строки занимает 4 байта, а осталось %1").arg(Size() - FPosition));
        // Read as unsigned into 64 bits: FF FF FF FF becomes 4294967295 and fails the check in
        // ReadCounted, where -1 would pass it.
        const qint64 length = qFromLittleEndian<quint32>(FData.constData() + FPosition);
        FPosition += 4;
        return ReadCounted(lengthOffset, length, "длинная строка", keep);
    }
    Error(offset, QStringLiteral("ожидается строка, а стоит %1").arg(ValueTypeName(type)));
}

QString TReader::ReadText()
{
    return FromWindows1251(ReadString());
}

// The bytes 07 02 4F 4B give "OK". An empty identifier is reported at its tag.
QByteArray TReader::ReadIdent()
{
    const qint64 offset = FPosition;
    CheckValue(TValueType::Ident);
    const qint64 lengthOffset = FPosition;
    const qint64 length = PeekByte("длина идентификатора");
    ++FPosition;
    if (length == 0)
        Error(offset, QStringLiteral("идентификатор не может быть пустым"));
    return ReadCounted(lengthOffset, length, "идентификатор");
}

bool TReader::ReadBoolean()
{
    const qint64 offset = FPosition;
    const TValueType type = ReadValue();
    if (type != TValueType::True && type != TValueType::False)
        Error(offset, QStringLiteral("ожидается True или False, а стоит %1").arg(ValueTypeName(type)));
    return type == TValueType::True;
}

// A name has no tag, just a length byte and its bytes. Length zero is valid here and gives an
// empty name, as an unnamed object has.
QByteArray TReader::ReadName()
{
    const qint64 lengthOffset = FPosition;
    const qint64 length = PeekByte("имя");
    ++FPosition;
    return ReadCounted(lengthOffset, length, "имя");
}

// An empty name is really the zero that ends the properties, so callers test EndOfList first.
QByteArray TReader::ReadPropName()
{
    const qint64 offset = FPosition;
    QByteArray name = ReadName();
    if (name.isEmpty())
        Error(offset, QStringLiteral("ожидается имя свойства, а свойства кончились"));
    return name;
}

// Moves past exactly one value, calling itself for nested ones. The Null case needs no break
// because Error throws.
void TReader::SkipValue()
{
    const qint64 offset = FPosition;
    switch (NextValue()) {
    case TValueType::Null: Error(offset, QStringLiteral("ожидается значение, а стоит конец списка"));
    case TValueType::List: {
        // Built before the tag is read, so a nesting error points at the tag. The guard also
        // bounds the recursion of this method.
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
    case TValueType::LString: ReadStringOrSkip(false); return;
    case TValueType::Ident: ReadIdent(); return;
    case TValueType::False:
    case TValueType::True:
    case TValueType::Nil: ReadValue(); return;
    case TValueType::Collection: {
        TReaderNesting nesting(*this);
        ReadValue();
        for (int count = 0; !EndOfList(); ++count) {
            // Tested before the item is read: 65536 items pass and the next one is refused.
            if (count >= MaxCollectionItems)
                Refuse(FPosition, QStringLiteral("в одной коллекции больше %1 элементов").arg(MaxCollectionItems));
            // An item may have an integer in front of its list; it is passed over as well.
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
    // The offset must be that of a tag. Nesting is counted on top of the current FDepth, so a
    // value deep in the form meets the same limit as when it is read in place.
    FPosition = offset;
    SkipValue();
    const qint64 end = FPosition;
    FPosition = position;
    return end;
}

}  // namespace platform
