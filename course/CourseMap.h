#pragma once

#include "courseware/Macro.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace course {

// Where the documents of a course's document lists, their macro steps and the
// values of both lie in the course's binary stream, with each value as it is
// stored: levels before the list clamps them, commands as they are spelled.
// An offset of -1 means the value is not stored.

// A fault at an offset of a course's binary stream.
struct TStreamFault {
    qint64 Offset = 0;
    QString What;
};

struct TMappedName {
    QString Text;
    qint64 Offset = -1;
};

struct TMappedStep {
    qint64 Offset = 0;  // the item
    QByteArray Cmd;
    qint64 CmdOffset = -1;
    TMappedName Control;
    TMappedName Method;
    TMappedName Point;
    TMappedName Notify;
    // What a stored step has when the stream gives no value.
    int SelectDocIndex = 0;
    qint64 SelectDocIndexOffset = -1;
    quint32 mSeconds = 0;
};

// The macros of a document in the order of TMappedDoc::Macros.
inline constexpr std::array<const char*, 4> MappedMacroNames{"MacroBack", "MacroDemo", "MacroNext", "MacroPrev"};

struct TMappedDoc {
    qint64 Offset = 0;  // the item
    int Level = 0;
    qint64 LevelOffset = -1;
    QString Title;
    QByteArray RTF;
    qint64 RTFOffset = -1;
    std::array<std::vector<TMappedStep>, 4> Macros;
};

struct TMappedList {
    qint64 Offset = 0;  // the List value
    std::vector<TMappedDoc> Docs;
    // Unknown step commands, properties a document or a step does not have,
    // and values of a kind the list does not read: each of them stops the
    // list's own reading, which reports only the first; the map goes on and
    // keeps them all.
    std::vector<TStreamFault> Faults;
};

// The command a step's Cmd identifier names, matched as the reader matches
// it; none for an identifier that names no command.
std::optional<courseware::TMacroCmd> MacroCmdOf(QByteArrayView ident);

// The "List" value of every TDocs object of a whole component stream, in
// stream order. Raises platform::EReadError where the stream is malformed.
std::vector<TMappedList> MapDocLists(const QByteArray& stream);

} // namespace course
