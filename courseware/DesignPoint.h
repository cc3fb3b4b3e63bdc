#pragma once

#include "forms/FormStream.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace courseware {

// A non-visual component that marks a point on a form and how fast the pointer
// glides to it. Left and Top are the low and high halves of the component's
// design position, the value a form designer keeps for where its icon sits, so
// placing the component places the point. A form stream keeps Top and Left
// always and SleepPerPixel when it is not the default.
class TDesignPoint : public QObject, public platform::IStreamedComponent {
    Q_OBJECT
    Q_PROPERTY(qint16 Top READ Top WRITE SetTop)
    Q_PROPERTY(qint16 Left READ Left WRITE SetLeft)
    Q_PROPERTY(quint32 SleepPerPixel READ SleepPerPixel WRITE SetSleepPerPixel)
    Q_PROPERTY(qint32 DesignPosition READ DesignPosition WRITE SetDesignPosition)

public:
    static constexpr std::uint32_t DefaultSleepPerPixel = 5;

    explicit TDesignPoint(QObject* owner = nullptr);

    qint16 Left() const { return static_cast<qint16>(FDesignPosition & 0xFFFF); }
    void SetLeft(qint16 left);
    qint16 Top() const { return static_cast<qint16>((FDesignPosition >> 16) & 0xFFFF); }
    void SetTop(qint16 top);

    std::uint32_t SleepPerPixel() const { return FSleepPerPixel; }
    void SetSleepPerPixel(std::uint32_t sleepPerPixel) { FSleepPerPixel = sleepPerPixel; }

    qint32 DesignPosition() const { return static_cast<qint32>(FDesignPosition); }
    void SetDesignPosition(qint32 position) { FDesignPosition = static_cast<std::uint32_t>(position); }

    void WriteProperties(platform::TWriter& writer) const override;
    bool ReadProperty(QByteArrayView name, platform::TReader& reader) override;

private:
    std::uint32_t FDesignPosition = 0;
    std::uint32_t FSleepPerPixel = 0;
};

// "Left,Top" in signed decimal.
QString DesignPointText(const TDesignPoint& point);

}  // namespace courseware
