#pragma once
// Code pages of RTF text: a font's character set names one, and the bytes of
// a run are decoded with it.

namespace platform {

// The Windows code page of a font's character set; 0 means the document's.
int CodePageOfCharset(int charset);

} // namespace platform
