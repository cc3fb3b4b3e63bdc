#pragma once

#include "courseware/Macro.h"
#include "courseware/MacroCommands.h"
#include "forms/FormStream.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace course {

class TCourseReading;
class TStage;

// The documents of a course's document lists and their macro steps with the
// values of both as they are stored (levels before the list clamps them,
// commands as they are spelled) and the offset each lies at in the course's
// binary stream, gathered from the places the form reader kept as it read
// the course. An offset of -1 means the value is not stored.

// A fault at an offset of a course's binary stream.
struct TStreamFault {
    qint64 Offset = 0;
    QString What;
    // The text line where the fault lies apart from any offset (a syntax
    // error, which no stream stands for); 0 to go by Offset.
    int Line = 0;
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
    qint64 mSecondsOffset = -1;

    // Where the argument of this kind is stored; -1 where it is not.
    qint64 OffsetOf(courseware::TMacroArg arg) const;
};

// The macros of a document in the order of TMappedDoc::Macros.
inline constexpr std::array<const char*, 4> MappedMacroNames{"MacroBack", "MacroDemo", "MacroNext", "MacroPrev"};

struct TMappedDoc {
    qint64 Offset = 0;  // the item
    int Level = 0;
    qint64 LevelOffset = -1;
    QString Title;
    // The body's bytes where they lie in the reading's stream, shared and
    // not copied (a body may be as long as the course): valid while the
    // reading the list was mapped from lives.
    QByteArray RTF;
    qint64 RTFOffset = -1;
    std::array<std::vector<TMappedStep>, 4> Macros;
};

struct TMappedList {
    QString Owner;      // the document set's place path
    qint64 Offset = 0;  // the List value
    std::vector<TMappedDoc> Docs;
};

// The "List" value of every document set (TDocs) of Stage, from the places
// Reading kept while it read its stream onto Stage, in stream order.
std::vector<TMappedList> MapDocLists(const TCourseReading& reading, const TStage& stage);

}  // namespace course
