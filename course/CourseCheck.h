#pragma once

#include "course/CourseFault.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace course {

class TCourseReading;
class TStage;
struct TStreamFault;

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
// when given, receives the documents and every macro's steps. Warnings, when
// given, receives in the order of the file what plays but is likely a slip:
// a pause longer than an hour, a select or sleep step without its number, an
// argument the step's command does not use, a value given twice, and for a
// course without faults a stage whose window would not fit a small screen.
// Needs a QApplication.
[[nodiscard]] std::vector<TCourseFault> CheckCourse(const QByteArray& file, TCourseOutline* outline = nullptr,
                                                    std::vector<TCourseFault>* warnings = nullptr);

// The check of a course that Reading has read onto Stage, Read being the
// faults the reader met there: what CheckCourse returns, and what keeps
// ReadCourse from opening a course. Between, when given, is called between
// the parts of the check (a window may answer there, or end the check by
// throwing).
[[nodiscard]] std::vector<TCourseFault> CheckReadCourse(const TCourseReading& reading,
                                                        const std::vector<TStreamFault>& read, TStage& stage,
                                                        TCourseOutline* outline,
                                                        std::vector<TCourseFault>* warnings = nullptr,
                                                        const std::function<void()>& between = {});

}  // namespace course
