#pragma once
// Byte strings for stream tests, written the way the tables give them.

#include <QByteArray>
#include <QByteArrayView>

#include <initializer_list>

namespace testing_bytes {

// The bytes listed, each 0..255.
inline QByteArray Bytes(std::initializer_list<int> bytes)
{
    QByteArray result;
    for (int b : bytes)
        result.append(static_cast<char>(b));
    return result;
}

// A 1-byte length and the bytes: how names are stored.
inline QByteArray Counted(QByteArrayView text)
{
    return char(text.size()) + text.toByteArray();
}

}  // namespace testing_bytes
