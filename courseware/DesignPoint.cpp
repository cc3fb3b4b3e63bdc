/*
 * Keeps a design point's two coordinates packed in one 32-bit value and moves them to and from
 * form streams. TDesignPoint streams them as properties of its own, while TDesignPosition can
 * define them for a component that publishes none. Both read through ReadCoordinate, so the same
 * range holds.
 */
#include "courseware/DesignPoint.h"
#include "forms/FormReader.h"
#include "forms/FormWriter.h"

namespace courseware {

TDesignPoint::TDesignPoint(QObject* owner)
    : QObject(owner)
{
    // A stream omits SleepPerPixel when it has this value, so a new point must start with it.
    FSleepPerPixel = DefaultSleepPerPixel;
}

void TDesignPosition::SetLeft(qint16 left)
{
    // Left 10 and Top 20 pack as 0x0014000A. The cast to quint16 matters for negatives: -1 must
    // become 0xFFFF, or its sign bits would overwrite Top.
    FValue = (FValue & 0xFFFF0000u) | static_cast<quint16>(left);
}

void TDesignPosition::SetTop(qint16 top)
{
    FValue = (FValue & 0x0000FFFFu) | (static_cast<std::uint32_t>(static_cast<quint16>(top)) << 16);
}

void TDesignPosition::DefineProperties(platform::TFiler& filer)
{
    filer.DefineProperty(
        "Left", [this](platform::TReader& reader) { SetLeft(ReadCoordinate(reader, "Left")); },
        [this](platform::TWriter& writer) { writer.WriteInteger(Left()); }, Left() != 0);
    filer.DefineProperty(
        "Top", [this](platform::TReader& reader) { SetTop(ReadCoordinate(reader, "Top")); },
        [this](platform::TWriter& writer) { writer.WriteInteger(Top()); }, Top() != 0);
}

qint16 TDesignPosition::ReadCoordinate(platform::TReader& reader, QByteArrayView name)
{
    const qint64 offset = reader.Position();
    const qint32 value = reader.ReadInteger();
    // Refused, because narrowing would wrap: 40000 would become -25536.
    if (value < -32768 || value > 32767)
        reader.Error(
            offset,
            QStringLiteral("%1 = %2 does not fit in 16 bits").arg(QString::fromLatin1(name.toByteArray())).arg(value));
    return static_cast<qint16>(value);
}

void TDesignPoint::WriteProperties(platform::TWriter& writer) const
{
    writer.WritePropName("Top");
    writer.WriteInteger(Top());
    writer.WritePropName("Left");
    writer.WriteInteger(Left());
    if (FSleepPerPixel != DefaultSleepPerPixel) {
        // Unsigned, stored as the signed number of the same 32 bits.
        writer.WritePropName("SleepPerPixel");
        // 4294967295 is written as -1, and the cast in ReadProperty restores it.
        writer.WriteInteger(static_cast<qint32>(FSleepPerPixel));
    }
}

// False means the name is not one of these, and its value is then still unread. DesignPosition
// sets both halves at once and is accepted here, though WriteProperties does not write it.
bool TDesignPoint::ReadProperty(QByteArrayView name, platform::TReader& reader)
{
    const platform::TPropertyName is(name);
    if (is("Top"))
        SetTop(TDesignPosition::ReadCoordinate(reader, name));
    else if (is("Left"))
        SetLeft(TDesignPosition::ReadCoordinate(reader, name));
    else if (is("SleepPerPixel"))
        FSleepPerPixel = static_cast<std::uint32_t>(reader.ReadInteger());
    else if (is("DesignPosition"))
        SetDesignPosition(reader.ReadInteger());
    else
        return false;
    return true;
}

QString DesignPointText(const TDesignPoint& point)
{
    return QStringLiteral("%1,%2").arg(point.Left()).arg(point.Top());
}

}  // namespace courseware
