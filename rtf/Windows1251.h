#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace platform {

// Stored texts (form streams, RTF bodies) are single-byte Windows-1251.
QString FromWindows1251(QByteArrayView bytes);
// None when Text holds a character that has no Windows-1251 byte.
std::optional<QByteArray> ToWindows1251(QStringView text);
// Appends Text's bytes to Bytes, without a copy of its own; false (Bytes then
// holding what went before the character) when a character has no byte.
bool AppendWindows1251(QStringView text, QByteArray& bytes);
// The same for text in UTF-8, decoded as it goes; false also where it is
// not UTF-8 or holds a character past the Basic Multilingual Plane.
bool AppendWindows1251(QByteArrayView utf8, QByteArray& bytes);
// The first character of Text that has no Windows-1251 byte, shown as the
// character and its code point ("'中' (U+4E2D)"); empty when there is none.
QString NoWindows1251Byte(QStringView text);

}  // namespace platform
