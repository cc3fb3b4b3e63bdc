#include "courseware/DesignPoint.h"
#include "forms/FormReader.h"
#include "forms/FormWriter.h"

namespace courseware {

TDesignPoint::TDesignPoint(QObject* owner)
    : QObject(owner)
{
    FSleepPerPixel = DefaultSleepPerPixel;
}

void TDesignPoint::SetLeft(qint16 left)
{
    FDesignPosition = (FDesignPosition & 0xFFFF0000u) | static_cast<quint16>(left);
}

void TDesignPoint::SetTop(qint16 top)
{
    FDesignPosition = (FDesignPosition & 0x0000FFFFu) | (static_cast<std::uint32_t>(static_cast<quint16>(top)) << 16);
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
        writer.WriteInteger(static_cast<qint32>(FSleepPerPixel));
    }
}

bool TDesignPoint::ReadProperty(QByteArrayView name, platform::TReader& reader)
{
    const platform::TPropertyName is(name);
    auto coordinate = [&reader, name]() -> qint16 {
        const qint64 offset = reader.Position();
        const qint32 value = reader.ReadInteger();
        if (value < -32768 || value > 32767)
            reader.Error(offset, QStringLiteral("%1 = %2 does not fit in 16 bits")
                                     .arg(QString::fromLatin1(name.toByteArray()))
                                     .arg(value));
        return static_cast<qint16>(value);
    };
    if (is("Top"))
        SetTop(coordinate());
    else if (is("Left"))
        SetLeft(coordinate());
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
