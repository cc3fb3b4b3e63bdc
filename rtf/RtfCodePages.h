#pragma once
// Code pages of RTF text: a font's character set names one, and the bytes of
// a run are decoded with it.

#include <QByteArray>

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

}  // namespace platform
