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

// One fault of a course, with its text line (0 when not known, as in the
// binary form, where the message names the byte offset instead).
struct TCourseFault {
    int Line = 0;
    QString Message;
    // Where in the course the fault lies, in the words a teacher reads: the
    // object, the document with its title, the step counted from 1, the
    // property; empty when no place is known.
    QString Where = {};

    // The same fault at the same line; Where follows from the two.
    bool operator==(const TCourseFault& other) const { return Line == other.Line && Message == other.Message; }
};

// A course that cannot be opened: every fault found in it, in the order of
// the file; Line and What are the first one's.
class ECourseError : public platform::Exception {
public:
    ECourseError(int line, const QString& what);
    explicit ECourseError(std::vector<TCourseFault> faults);

    int Line() const { return FFaults.front().Line; }
    const QString& What() const { return FFaults.front().Message; }
    const std::vector<TCourseFault>& Faults() const { return FFaults; }

private:
    std::vector<TCourseFault> FFaults;
};

// A fault as one line: "строка N: where: what", without the parts that are
// not known.
QString FaultLine(const TCourseFault& fault);

// Reads a course file, in the text form or the binary form of a component
// stream, onto Stage, whose class the file's root object must name, and
// checks it whole as CheckCourse does. A course with any fault raises one
// ECourseError that holds them all; nothing is shown to the user.
void ReadCourse(const QByteArray& file, TStage& stage);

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
    // The stage's size as read.
    int StageWidth = 0;
    int StageHeight = 0;
};

// The smallest screen the player is made for, and the room its window takes
// around a stage: the outline and margins beside it; the menu, the document
// view, the captions, the buttons and the window's frame above and below.
inline constexpr int SmallScreenWidth = 1024;
inline constexpr int SmallScreenHeight = 768;
inline constexpr int PlayerRoomBesideStage = 260;
inline constexpr int PlayerRoomAroundStage = 470;
// The document view's least width, which a narrower stage lies under.
inline constexpr int PlayerDocumentWidth = 480;

// Why the player's window for a stage of Width × Height would not fit the
// small screen, or none.
std::optional<QString> StageFitFault(int width, int height);

// Reads a course file onto a stage of its own, as ReadCourse does, and checks
// what would fail or silently change when it is played: every fault the
// reader passes over (values of the wrong kind, properties or classes that do
// not exist, unknown step
// commands, names that bind to nothing in the stage (or to a component
// outside it, or of the wrong kind), methods whose signature does not fit
// their step, select steps beyond the outline, outlines the list would
// reshape, and RTF bodies the reader refuses. Returns every fault in the
// order of the file, none for a clean course; a fault in the file's layout
// (a syntax error) ends the reading and is the last, saying so. Outline,
// when given, receives the documents and every macro's steps. Needs a
// QApplication.
std::vector<TCourseFault> CheckCourse(const QByteArray& file, TCourseOutline* outline = nullptr);

// Where one value of a course file lies, as the reader met it: its path
// (such as "Docs1.List[2].RTF" or "Docs1.List[0].MacroDemo[1].Control"), the
// bytes [Begin, End) it takes in the binary stream, and for a text course the
// text lines it was written on, from FirstLine to LastLine, with the line of
// the property's name (which may stand before the value); all three are 0 for
// a binary course. An object's or an item's place spans it whole. Refused:
// the reader refused the value, and said why.
struct TCourseValuePlace {
    QString Path;
    qint64 Begin = 0;
    qint64 End = 0;
    int NameLine = 0;
    int FirstLine = 0;
    int LastLine = 0;
    bool Refused = false;
};

// A fault of a macro's step at play, placed in the course file the stage was
// read from, in the words of the faults found at open: the step's text line
// (for a binary course, its byte offset in the message), and as the lead-in
// the document with its title, the macro, the step counted from 1 and the
// step's own text, such as MouseDown(Button1). MacroPath is the macro's name
// path (such as "Docs1.DocList[0].MacroDemo"), Step counts from 0. A step the
// file does not hold is told without a line.
TCourseFault StepFault(const QByteArray& file, const QString& macroPath, int step, const QString& stepText,
                       const QString& what);

// The place of every value, object and collection item of a course file in
// the order the reader met them. A file that cannot be parsed raises
// ECourseError; a course with faults still gives the places of what was read.
std::vector<TCourseValuePlace> CourseValuePlaces(const QByteArray& file);

} // namespace course
