#pragma once
// Code pages of RTF text: a font's character set names one, and the bytes of
// a run are decoded with it.

#include <QByteArray>
#include <QByteArrayView>

namespace platform {

// The Windows code page of a font's character set; 0 means the document's.
int CodePageOfCharset(int charset);

// Whether RTF bytes were saved in UTF-8 rather than in a single-byte code
// page: they hold bytes past ASCII (a UTF-8 byte order mark counts), and all of
// them form valid UTF-8, which Cyrillic text in Windows-1251 practically never
// does.
bool IsUtf8Rtf(QByteArrayView rtf);

// RTF saved in UTF-8 as the same RTF in Windows-1251: each character past
// ASCII becomes its Windows-1251 byte where it has one and \uN? otherwise; a
// byte order mark is dropped. Bytes that are not UTF-8 pass as they are.
QByteArray Utf8RtfToWindows1251(QByteArrayView rtf);

} // namespace platform
