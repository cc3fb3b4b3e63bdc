#pragma once
// Code pages of RTF text: a font's character set names one, and the bytes of
// a run are decoded with it.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace platform {

// The Windows code page of a font's character set; 0 means the document's.
int CodePageOfCharset(int charset);

// An RTF file saved as UTF-8 text (the usual save on Linux), made into the
// bytes RTF holds: each character beyond ASCII as its Windows-1251 byte where
// the document declares that code page and the byte exists, otherwise as a
// Unicode escape (backslash u N ?); a UTF-8 byte order mark is dropped. None
// when the file has no byte order mark and no bytes beyond ASCII, or they are
// not UTF-8 (Cyrillic in Windows-1251 practically never is), so it is read as
// its code page says.
std::optional<QByteArray> RtfFromUtf8(const QByteArray& rtf);

// The offset of the first byte that does not begin a valid UTF-8 sequence (a
// stray continuation byte, a sequence cut short, an overlong form, a
// surrogate, a code past U+10FFFF), or none when all of Bytes is UTF-8.
std::optional<qsizetype> InvalidUtf8Offset(QByteArrayView bytes);

// Where an RTF file written as UTF-8 breaks: the offset of its first invalid
// sequence. A file counts as written so when it starts with a byte order
// mark, declares code page 65001, or holds more valid UTF-8 sequences beyond
// ASCII than bytes outside them (Cyrillic in Windows-1251 makes almost none).
// None for a file that is whole UTF-8 or is not meant as UTF-8 at all.
std::optional<qsizetype> BrokenUtf8RtfOffset(QByteArrayView file);

// Whether Data is an RTF file: "{\rtf" after a byte order mark and any
// spaces, tabs and line ends, as the reader takes it.
bool StartsAsRtf(QByteArrayView data);

}  // namespace platform
