#pragma once
// Where a course's text form holds each document's RTF body and demonstration,
// so that a tool can set one of them and leave every other byte of the file as
// it was.

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace course {

// How far the text form indents the pieces of a document's RTF value: two
// spaces a level for the stage, the document set, its List, the item and RTF.
inline constexpr int RtfValueIndent = 10;

// One step of a document's MacroDemo value: its bytes, from the line end
// before its 'item' to just past its 'end', and the command it names.
struct TDemoItem {
    qsizetype Begin = 0;
    qsizetype End = 0;
    QString Cmd;
};

// One document of the course's document set, in the order of its List, with
// byte offsets into the text form (UTF-8, a byte order mark included).
struct TBodyValue {
    QString Title;  // as the document shows it
    int Line = 0;   // the line of its item
    // The RTF value: from just past the '=' after RTF to just past the value's
    // last piece. Both are -1 when the item has no RTF property.
    qsizetype ValueBegin = -1;
    qsizetype ValueEnd = -1;
    // The RTF value as text (its Windows-1251 bytes decoded), to tell whether
    // a new body differs from it.
    QString Rtf;
    // The MacroDemo value: from just past the '=' after MacroDemo to just past
    // its closing '>'; both -1 when the item has no MacroDemo property.
    qsizetype DemoBegin = -1;
    qsizetype DemoEnd = -1;
    std::vector<TDemoItem> DemoItems;
    int Level = 0;          // its depth in the outline, 0 at the top
    qsizetype ItemEnd = 0;  // the start of the item's closing 'end'
    // The indentation of the item's properties.
    QByteArray Indent;
    // The files the item's comments name as its body's source, in the form
    // "// текст: intro.md", with the lines of those comments; one, normally.
    std::vector<std::pair<int, QString>> Sources;
};

// The file a comment names as its document's body, or none where the comment
// is no such naming: "текст:" (in any case) and the name after it, spaces
// trimmed (empty where the name is missing).
std::optional<QString> BodySourceOf(const QString& comment);

// Walks the tokens of a course in the text form to the List of its document
// set and returns every document's body value, in order. Raises
// platform::EParserError, with the line, where the text is no text form.
std::vector<TBodyValue> FindBodyValues(QByteArrayView textForm);

// RTF bytes as the pieces of a string value of the text form, cut only
// between control words, after spaces and after line feeds, never inside a
// control word or an \'xx escape; one piece a line.
QByteArrayList RtfValuePieces(QByteArrayView rtf);

// The text form with Document's RTF value (or a new RTF property, where it has
// none) replaced by Rtf, everything else byte for byte as it was.
QByteArray WithBody(QByteArrayView textForm, const TBodyValue& document, QByteArrayView rtf);

// The text form with the bytes [Begin, End) of Document's item replaced by
// Value, the text after "Name =" (from its first byte, a space or a line end);
// with Begin < 0, "Name =" and Value go in as a new last property of the
// item, on a line of its own where the item's end stands on one.
QByteArray WithItemValue(QByteArrayView textForm, const TBodyValue& document, qsizetype begin, qsizetype end,
                         QByteArrayView name, QByteArrayView value);

}  // namespace course
