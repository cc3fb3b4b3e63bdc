#pragma once

#include "course/Course.h"
#include "course/CourseMap.h"
#include "platform/FormTextParser.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace course {

class TStage;

// The words of a step's method that binds to nothing, so that reading and
// checking a course tell it alike.
QString NoMethodFault(const char* property, const QString& name);

// A course file on its way onto a stage: its binary stream, parsed from the
// text form where the file is text, and where each part of the stream came
// from, so that every fault found in the stream is told at its text line (or,
// for a binary file, at its byte offset).
class TCourseReading {
public:
    // Parses a text course; a parser error raises ECourseError with its line.
    explicit TCourseReading(const QByteArray& file);

    const QByteArray& Stream() const { return FStream; }

    // The fault as the author is told it: the text line, or for a binary file
    // line 0 and the offset in the message.
    TCourseFault Locate(const TStreamFault& fault) const;
    ECourseError Error(const TStreamFault& fault) const;

    // Reads the stream onto Stage, showing nothing. A fault that stops the
    // reading raises ECourseError. A fault that a document list caught and
    // read past, which it would show in a message box, is returned instead:
    // the first of them, as the rest of the form was still read. Where the
    // course's map has that fault, it is told in the map's words, so reading
    // and checking a course tell it alike.
    std::optional<TStreamFault> ReadOnto(TStage& stage) const;

    // What the player refuses in a course read onto Stage although the reader
    // took it: the first RTF body past its bounds or Execute or Notify
    // step naming no published method of the stage, in the order of the file.
    std::optional<TStreamFault> RefusedOnOpen(const TStage& stage) const;

private:
    bool FBinary;
    QByteArray FStream;
    platform::TFormTextLines FLines;
};

} // namespace course
