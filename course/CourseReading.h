#pragma once

#include "course/CourseFault.h"
#include "course/CourseMap.h"
#include "forms/FormReader.h"
#include "forms/FormTextParser.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace course {

class TStage;

// How far the opening of a course has got: in the parsing of the text form,
// the objects and collection items begun and how far into the text of Size
// bytes it is; in the reading, the objects and items the reader has made and
// how far into the stream of Size bytes it is; in the check, those read.
struct TReadingProgress {
    enum TPhase { Parsing, Reading, Checking };
    int Objects = 0;
    qint64 Position = 0;
    qint64 Size = 0;
    TPhase Phase = Reading;
};

// What the opening of a course calls as the text form's parsing begins each
// object, after each object the reader made, and between the parts of the
// reading and of the check that follows it: it may return to the event
// loop, and ends the opening by throwing.
using TReadingStep = std::function<void(const TReadingProgress&)>;

// Reads a course file, in the text form or the binary form of a component
// stream, onto Stage, whose class the file's root object must name, and
// checks it whole as CheckCourse does. A course with any fault raises one
// ECourseError that holds them all; nothing is shown to the user. Warnings,
// when given, receives what CheckCourse warns of in a course that opens.
void ReadCourse(const QByteArray& file, TStage& stage, std::vector<TCourseFault>* warnings = nullptr,
                const TReadingStep& step = {});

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

// The place of every value, object and collection item of a course file in
// the order the reader met them. A file that cannot be parsed raises
// ECourseError; a course with faults still gives the places of what was read.
[[nodiscard]] std::vector<TCourseValuePlace> CourseValuePlaces(const QByteArray& file);

// A fault of a macro's step at play, placed in the course file the stage was
// read from, in the words of the faults found at open: the step's text line
// (for a binary course, its byte offset in the message), and as the lead-in
// the document with its title, the macro, the step counted from 1 and the
// step's own text, such as MouseDown(Button1). MacroPath is the macro's name
// path (such as "Docs1.DocList[0].MacroDemo"), Step counts from 0. A step the
// file does not hold is told without a line.
[[nodiscard]] TCourseFault StepFault(const QByteArray& file, const QString& macroPath, int step,
                                     const QString& stepText, const QString& what);

// The words of a step's method that binds to nothing, so that every check
// tells it alike.
[[nodiscard]] QString NoMethodFault(const char* property, const QString& name);

// A course file on its way onto a stage: its binary stream, parsed from the
// text form where the file is text, and where each part of the stream came
// from, so that every fault found in the stream is told at its text line (or,
// for a binary file, at its byte offset).
class TCourseReading {
public:
    // Parses a text course. A parser error keeps what was parsed before it,
    // which ReadOnto reads and then stops at the error; an error before
    // anything could be parsed raises ECourseError with its line. Step, when
    // given, is called as the parsing begins each object.
    explicit TCourseReading(const QByteArray& file, const TReadingStep& step = {});

    const QByteArray& Stream() const { return FStream; }
    bool Binary() const { return FBinary; }

    // The fault as the author is told it: the text line, or for a binary file
    // line 0 and the offset in the message.
    [[nodiscard]] TCourseFault Locate(const TStreamFault& fault) const;

    // Reads the stream onto Stage, showing nothing, past every fault the
    // stream's layout lets it pass over. Returns those faults and what the
    // document lists would have shown in a message box, in the order met;
    // a fault that ends the reading comes last, and Stopped tells so.
    [[nodiscard]] std::vector<TStreamFault> ReadOnto(TStage& stage, const TReadingStep& step = {});
    bool Stopped() const { return FStopped; }
    // The syntax error that ended the text form, if any.
    const std::optional<TCourseFault>& SyntaxError() const { return FSyntaxError; }

    // Where each value lies, as the reader met it (empty before ReadOnto).
    const std::vector<platform::TValuePlace>& Places() const { return FPlaces; }
    // The first place of Path (case does not matter), or none.
    [[nodiscard]] const platform::TValuePlace* PlaceOf(const QString& path) const;
    // For each place, the index of the latest place before it of the same
    // path (case does not matter), or NoPlace where none is. A place's index
    // fits 32 bits: a course holds no more places than bytes.
    static constexpr std::uint32_t NoPlace = static_cast<std::uint32_t>(-1);
    [[nodiscard]] std::vector<std::uint32_t> EarlierOfSamePath() const;
    // Reads the value at Place again as the reader took it, with the one
    // reader every look-up shares; false where the reader refuses it.
    template <typename TRead>
    bool ReadAt(const platform::TValuePlace& place, TRead read) const
    {
        try {
            FValues->Seek(place.Begin);
            read(*FValues);
            return true;
        } catch (const platform::EReadError&) {
            return false;
        }
    }
    // The text line of a stream offset; 0 for a binary course.
    int LineAt(qint64 offset) const { return FBinary ? 0 : FLines.LineAt(offset); }
    // The last text line of the value that takes [Begin, End) of the stream:
    // a string's pieces may go on over further lines, up to the line before
    // whatever follows it, blank lines left out; 0 for a binary course.
    int LastLineOf(qint64 begin, qint64 end) const;

private:
    static constexpr std::size_t NoHolder = static_cast<std::size_t>(-1);
    static bool Holds(const platform::TValuePlace& place, qint64 offset);
    void IndexPlaces();
    // The innermost place that holds Offset, or none.
    const platform::TValuePlace* InnermostAt(qint64 offset) const;
    // The lead-in of a fault at Offset, from the innermost place that holds it.
    QString Where(qint64 offset) const;
    QString TextAt(const QString& path) const;
    // Calls Visit with each place of Path (case aside) in the order met, while
    // it returns true.
    template <typename TVisit>
    void PlacesOf(const QString& path, TVisit visit) const;

    bool FBinary;
    bool FStopped = false;
    std::optional<TCourseFault> FSyntaxError;
    QByteArray FStream;
    platform::TFormTextLines FLines;
    // Whether each text line (from line 1) is blank.
    std::vector<bool> FBlankLines;
    std::vector<platform::TValuePlace> FPlaces;
    // Each place's index into FPlaces beside a hash of its case-folded path,
    // ordered by hash and then by index: the places of one path in the order met.
    std::vector<std::pair<std::size_t, std::size_t>> FPathOrder;
    // Each place's first byte, and the latest earlier place that holds that
    // byte (NoHolder where none does).
    std::vector<qint64> FPlaceBegins;
    std::vector<std::size_t> FPlaceHolders;
    // Look-ups seek where they read, which a const reading allows.
    mutable std::optional<platform::TReader> FValues;
};

}  // namespace course
