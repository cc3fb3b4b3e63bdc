#pragma once

#include "platform/Exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace course {

class TStage;

// A course file larger than this is refused before it is read, and a pipe or
// a device is read no further: the largest example course is a few kilobytes.
inline constexpr qint64 MaxCourseFileSize = 64 * 1024 * 1024;

// The player's document view lays a body out whole, in the window's own
// thread, when its document is shown; these bound what that may cost. A body
// longer than MaxRtfBodySize is refused, and so is one that could lay out
// taller than MaxRtfBodyHeight pixels (huge letters, wide spacing, empty
// paragraphs), reckoned from its paragraphs before any lay-out: past some 8
// million pixels the toolkit's lay-out stalls for minutes whatever the bytes.
inline constexpr qsizetype MaxRtfBodySize = 64 * 1024;
inline constexpr int MaxRtfBodyHeight = 4'000'000;

// Why an RTF body is past those bounds, or none; what the RTF reader itself
// refuses is not told here.
std::optional<QString> RtfBodyFault(const QByteArray& rtf);

// A course that cannot be read: what was wrong and, for a course in the text
// form, the text line it was found on (0 when no line is known, as in the
// binary form, where the message names the byte offset instead).
class ECourseError : public platform::Exception {
public:
    ECourseError(int line, const QString& what);

    int Line() const { return FLine; }
    const QString& What() const { return FWhat; }

private:
    int FLine;
    QString FWhat;
};

// Reads a course file, in the text form or the binary form of a component
// stream, onto Stage, whose class the file's root object must name. Every
// fault raises one ECourseError with its line, also one that a document list
// catches and would show in a message box; nothing is shown to the user.
// So does an RTF body past the bounds above and a step that names no
// published method of the stage, which would otherwise do nothing at play.
void ReadCourse(const QByteArray& file, TStage& stage);

// One fault that CheckCourse finds, with its text line (0 when not known).
struct TCourseFault {
    int Line = 0;
    QString Message;

    bool operator==(const TCourseFault&) const = default;
};

// How far the text form indents the pieces of a document's RTF value: two
// spaces a level for the stage, the document set, its List, the item and RTF.
inline constexpr int RtfValueIndent = 10;

// What the check saw of a course besides its faults, in the file's order:
// each document with the level the list gives it and the level it was stored
// with, and each macro's steps.
struct TCheckedDocument {
    int Level = 0;
    int StoredLevel = 0;
    QString Title;
};
struct TCheckedStep {
    // The step as the macro names it, such as MouseToControl(Button1); for an
    // unknown command, the command as stored.
    QString Text;
    bool KnownCommand = true;
};
struct TCheckedMacro {
    int Document = 0;  // counted from 0
    QString Name;      // MacroBack, MacroDemo, MacroNext or MacroPrev
    std::vector<TCheckedStep> Steps;
};
struct TCourseOutline {
    std::vector<TCheckedDocument> Documents;
    std::vector<TCheckedMacro> Macros;
};

// Reads a course file onto a stage of its own, as ReadCourse does, and checks
// what would fail or silently change when it is played: unknown step
// commands, names that bind to nothing in the stage (or to a component
// outside it, or of the wrong kind), methods whose signature does not fit
// their step, select steps beyond the outline, outlines the list would
// reshape, and RTF bodies the reader refuses. Returns every fault in the
// order of the file, none for a clean course; a fault that stops the reading
// is the only one. Outline, when given, receives the documents and every
// macro's steps. Needs a QApplication.
std::vector<TCourseFault> CheckCourse(const QByteArray& file, TCourseOutline* outline = nullptr);

} // namespace course
