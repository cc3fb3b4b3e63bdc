/*
 * Keeps the message with a UTF-8 copy that what() points into.
 */
#include "platform/Exception.h"

#include <utility>

namespace platform {

Exception::Exception(QString message)
    : FMessage(std::move(message))
    , FUtf8(FMessage.toUtf8())
{}

}  // namespace platform
