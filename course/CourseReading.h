#pragma once

#include "course/Course.h"
#include "course/CourseMap.h"
#include "platform/FormStream.h"
#include "platform/FormTextParser.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace course {

class TStage;

// The words of a step's method that binds to nothing, so that every check
// tells it alike.
QString NoMethodFault(const char* property, const QString& name);

// A course file on its way onto a stage: its binary stream, parsed from the
// text form where the file is text, and where each part of the stream came
// from, so that every fault found in the stream is told at its text line (or,
// for a binary file, at its byte offset).
class TCourseReading {
public:
    // Parses a text course. A parser error keeps what was parsed before it,
    // which ReadOnto reads and then stops at the error; an error before
    // anything could be parsed raises ECourseError with its line.
    explicit TCourseReading(const QByteArray& file);

    const QByteArray& Stream() const { return FStream; }
    bool Binary() const { return FBinary; }

    // The fault as the author is told it: the text line, or for a binary file
    // line 0 and the offset in the message.
    TCourseFault Locate(const TStreamFault& fault) const;

    // Reads the stream onto Stage, showing nothing, past every fault the
    // stream's layout lets it pass over. Returns those faults and what the
    // document lists would have shown in a message box, in the order met;
    // a fault that ends the reading comes last, and Stopped tells so.
    std::vector<TStreamFault> ReadOnto(TStage& stage);
    bool Stopped() const { return FStopped; }
    // The syntax error that ended the text form, if any.
    const std::optional<TCourseFault>& SyntaxError() const { return FSyntaxError; }

    // Where each value lies, as the reader met it (empty before ReadOnto).
    const std::vector<platform::TValuePlace>& Places() const { return FPlaces; }
    // The text line of a stream offset; 0 for a binary course.
    int LineAt(qint64 offset) const { return FBinary ? 0 : FLines.LineAt(offset); }
    // The last text line of the value that takes [Begin, End) of the stream:
    // a string's pieces may go on over further lines, up to the line before
    // whatever follows it, blank lines left out; 0 for a binary course.
    int LastLineOf(qint64 begin, qint64 end) const;

private:
    // The lead-in of a fault at Offset, from the innermost place that holds it.
    QString Where(qint64 offset) const;
    QString TextAt(const QString& path) const;

    bool FBinary;
    bool FStopped = false;
    std::optional<TCourseFault> FSyntaxError;
    QByteArray FStream;
    platform::TFormTextLines FLines;
    QByteArrayList FText;
    std::vector<platform::TValuePlace> FPlaces;
};

} // namespace course
