#pragma once
// Writing rich text as RTF that the RTF reader shows as it was meant, and
// turning other files into such RTF: Markdown, plain text, and RTF saved in
// UTF-8 instead of Windows-1251.

#include <QByteArray>
#include <QByteArrayView>

class QTextDocument;

namespace platform {

// The document's paragraphs as RTF in code page 1251: a proportional font
// (Arial) by default and a fixed one for code, headings as bigger bold
// paragraphs, bold, italic, underline and strike-out, list items led by their
// bullet or number as text, line breaks; links as their text. Characters of
// code page 1251 are written as their bytes and every other one as \uN?.
// Pictures, tables and colours are left out (a table's cells come out as
// paragraphs).
QByteArray WriteRtf(const QTextDocument& document);

// Markdown (UTF-8) as RTF, read with the toolkit's Markdown reader in the
// GitHub dialect without HTML: headings, emphasis, lists, paragraphs, links.
QByteArray MarkdownToRtf(QByteArrayView utf8);

// Plain UTF-8 text as RTF: a blank line ends a paragraph, a single line feed
// is a line break inside it.
QByteArray PlainTextToRtf(QByteArrayView utf8);

}  // namespace platform
