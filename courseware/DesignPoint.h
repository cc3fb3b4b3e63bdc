#pragma once

#include "forms/FormStream.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace courseware {

// Where a form designer keeps the icon of a non-visual component: Left is the
// low and Top the high 16 bits of one 32-bit value.
class TDesignPosition {
public:
    qint16 Left() const { return static_cast<qint16>(FValue & 0xFFFF); }
    void SetLeft(qint16 left);
    qint16 Top() const { return static_cast<qint16>((FValue >> 16) & 0xFFFF); }
    void SetTop(qint16 top);

    qint32 Value() const { return static_cast<qint32>(FValue); }
    void SetValue(qint32 value) { FValue = static_cast<std::uint32_t>(value); }

    // The position as a component without published coordinates stores it:
    // the defined properties Left and Top, read in either order, written Left
    // then Top, each only when it is not 0.
    void DefineProperties(platform::TFiler& filer);
    // A stored coordinate; a number outside 16 bits is refused.
    static qint16 ReadCoordinate(platform::TReader& reader, QByteArrayView name);

private:
    std::uint32_t FValue = 0;
};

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

    qint16 Left() const { return FPosition.Left(); }
    void SetLeft(qint16 left) { FPosition.SetLeft(left); }
    qint16 Top() const { return FPosition.Top(); }
    void SetTop(qint16 top) { FPosition.SetTop(top); }

    std::uint32_t SleepPerPixel() const { return FSleepPerPixel; }
    void SetSleepPerPixel(std::uint32_t sleepPerPixel) { FSleepPerPixel = sleepPerPixel; }

    qint32 DesignPosition() const { return FPosition.Value(); }
    void SetDesignPosition(qint32 position) { FPosition.SetValue(position); }

    void WriteProperties(platform::TWriter& writer) const override;
    bool ReadProperty(QByteArrayView name, platform::TReader& reader) override;

private:
    TDesignPosition FPosition;
    std::uint32_t FSleepPerPixel = 0;
};

// "Left,Top" in signed decimal.
QString DesignPointText(const TDesignPoint& point);

}  // namespace courseware
