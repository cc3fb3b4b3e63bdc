#pragma once
// A document's RTF body checked as the player will show it, from one reading
// of its bytes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace course {

// What is wrong with an RTF body. Bound: why the body is past what a
// document may take (MaxRtfBodySize, MaxRtfBodyHeight), or none; Problems:
// what the RTF reader could not read cleanly, empty for a body too long to
// be read at all. Where both are told, Bound goes first: such a body is
// refused whatever else it holds.
struct TRtfBodyCheck {
    std::optional<QString> Bound;
    QStringList Problems;
};

// Reads Rtf once, as the player's document view reads it, and checks the
// document it lays out. Needs a QGuiApplication for the fonts.
[[nodiscard]] TRtfBodyCheck CheckRtfBody(const QByteArray& rtf);

// The first of the reader's problems and how many more follow it, as one text.
[[nodiscard]] QString ProblemSummary(const QStringList& problems);

// How many RTF bodies CheckRtfBody has read in this process: every reading of
// a body by this library goes through it, so the count shows a course read
// more often than it has bodies.
[[nodiscard]] qint64 RtfBodiesRead();

}  // namespace course
