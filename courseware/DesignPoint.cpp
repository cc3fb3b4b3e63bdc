#include "courseware/DesignPoint.h"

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

QString DesignPointText(const TDesignPoint& point)
{
    return QStringLiteral("%1,%2").arg(point.Left()).arg(point.Top());
}

} // namespace courseware
