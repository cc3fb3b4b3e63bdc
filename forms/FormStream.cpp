// What the reading and the writing stage share: the value kinds and the read
// error. FormReader.cpp and FormWriter.cpp hold the two stages.
#include "forms/FormStream.h"

namespace platform {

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

QString ValueTypeName(TValueType type)
{
    switch (type) {
    case TValueType::Null: return QStringLiteral("the end of a list");
    case TValueType::List: return QStringLiteral("the start of a list");
    case TValueType::Int8: return QStringLiteral("an 8-bit integer");
    case TValueType::Int16: return QStringLiteral("a 16-bit integer");
    case TValueType::Int32: return QStringLiteral("a 32-bit integer");
    case TValueType::String: return QStringLiteral("a short string");
    case TValueType::Ident: return QStringLiteral("an identifier");
    case TValueType::False: return QStringLiteral("False");
    case TValueType::True: return QStringLiteral("True");
    case TValueType::LString: return QStringLiteral("a long string");
    case TValueType::Nil: return QStringLiteral("nil");
    case TValueType::Collection: return QStringLiteral("a collection");
    }
    return QStringLiteral("value kind 0x%1").arg(static_cast<int>(type), 2, 16, QLatin1Char('0'));
}

EReadError::EReadError(qint64 offset, const QString& what)
    : Exception(QStringLiteral("Stream read error at offset %1: %2").arg(offset).arg(what))
    , FOffset(offset)
    , FWhat(what)
{}

}  // namespace platform
