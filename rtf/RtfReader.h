#pragma once

#include <QByteArray>
#include <QStringList>

class QTextDocument;
class QTextEdit;

namespace platform {

// What reading RTF bytes found wrong. The document holds whatever could be
// read either way; an empty list means the bytes were read cleanly.
struct TRtfReadResult {
    QStringList Problems;

    bool Clean() const { return Problems.isEmpty(); }
};

// Replaces the content of `into` with the rich text of `rtf`: groups, the font
// and colour tables, code pages, Unicode escapes, character and paragraph
// formatting. Destinations that hold no text (pictures, style sheets, document
// information, anything marked ignorable) are skipped. Malformed input is read
// as far as it makes sense and reported in the result; it never throws.
[[nodiscard]] TRtfReadResult ReadRtf(const QByteArray& rtf, QTextDocument& into);

// Loads `rtf` into the view, replacing its content, and shows it from the start.
TRtfReadResult LoadRtf(QTextEdit& edit, const QByteArray& rtf);

// Indents and spacing come in twips; the view lays out at 96 pixels per inch.
constexpr double TwipsToPixels(int twips)
{
    return twips * 96.0 / 1440.0;
}

}  // namespace platform
