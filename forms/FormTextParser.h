#pragma once

#include "forms/FormTextLexer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <functional>
#include <utility>
#include <vector>

namespace platform {

// Where each part of a binary stream came from in its text form: the text line
// of every object header, property name, value, collection item and end that
// the parser wrote, by the offset of its first byte. A fault that a reader
// finds at an offset is thus told at the line an author can look up.
class TFormTextLines {
public:
    // What starts at Offset was written for a token of Line; offsets come in
    // ascending order.
    void Add(qint64 offset, int line);
    // The line of the part that holds Offset: the last one starting at or
    // before it; 0 when nothing was recorded.
    int LineAt(qint64 offset) const;

private:
    std::vector<std::pair<qint64, int>> FStarts;
};

// Turns the text form of a component stream into the binary stream:
//
//   object Name: TClass        (or "object TClass" for an unnamed object)
//     Prop = value
//     object Child: TOther
//     end
//   end
//
// Values: integers, 'strings' with #NNN bytes and + joining pieces across
// lines, identifiers, True, False, nil, collections < item ... end ... > (an
// item may carry its position as "item [N]") and lists ( value ... ).
// Characters typed in quotes are stored as Windows-1251 bytes. Errors raise
// EParserError with the line and what was expected. When Lines is given, it
// receives the line of every part of the result. When Before is given, an
// error leaves in it the stream written up to the error, so that what came
// before can still be read and checked.
QByteArray ObjectTextToBinary(QStringView text, TFormTextLines* lines = nullptr, QByteArray* before = nullptr);
// What the parsing of a text calls as it begins each object and each
// collection item, with how many it has begun and how far into the text of
// Size bytes it is: a reader of a
// long text may return to its event loop there, or end the parsing by
// throwing.
using TTextParsed = std::function<void(int objects, qsizetype position, qsizetype size)>;

// The same for a text file's bytes, read as UTF-8 (which ASCII text is).
QByteArray ObjectTextToBinary(QByteArrayView utf8, TFormTextLines* lines = nullptr, QByteArray* before = nullptr,
                              const TTextParsed& parsed = {});

}  // namespace platform
