// What the reading and the writing stage share: the value kinds and the read
// error. FormReader.cpp and FormWriter.cpp hold the two stages.
#include "forms/FormStream.h"

namespace platform {

// Any byte may be cast, since the enum has quint8 as its fixed type. Bytes without a kind, such as
// 0x05, match no case and give false. A new kind must be listed here too, or NextValue refuses it.
bool IsValueType(quint8 tag)
{
    switch (static_cast<TValueType>(tag)) {
    case TValueType::Null:
    case TValueType::List:
    case TValueType::Int8:
    case TValueType::Int16:
    case TValueType::Int32:
    case TValueType::String:
    case TValueType::Ident:
    case TValueType::False:
    case TValueType::True:
    case TValueType::LString:
    case TValueType::Nil:
    case TValueType::Collection: return true;
    }
    return false;
}

// The names go into error messages. A value outside the enum is shown by its number, so 5 ends in
// "0x05".
QString ValueTypeName(TValueType type)
{
    switch (type) {
    case TValueType::Null: return QStringLiteral("конец списка");
    case TValueType::List: return QStringLiteral("начало списка");
    case TValueType::Int8: return QStringLiteral("8-битное целое число");
    case TValueType::Int16: return QStringLiteral("16-битное целое число");
    case TValueType::Int32: return QStringLiteral("32-битное целое число");
    case TValueType::String: return QStringLiteral("короткая строка");
    case TValueType::Ident: return QStringLiteral("идентификатор");
    case TValueType::False: return QStringLiteral("False");
    case TValueType::True: return QStringLiteral("True");
    case TValueType::LString: return QStringLiteral("длинная строка");
    case TValueType::Nil: return QStringLiteral("nil");
    case TValueType::Collection: return QStringLiteral("коллекция");
    }
    return QStringLiteral("вид значения 0x%1").arg(static_cast<int>(type), 2, 16, QLatin1Char('0'));
}

// The base class gets the full sentence with the offset, while FWhat keeps the bare reason for
// callers that show the place in their own way.
EReadError::EReadError(qint64 offset, const QString& what)
    : Exception(QStringLiteral("ошибка чтения потока, смещение %1: %2").arg(offset).arg(what))
    , FOffset(offset)
    , FWhat(what)
{}

}  // namespace platform
