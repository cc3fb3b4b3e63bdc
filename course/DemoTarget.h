#pragma once
// The document a demonstration was recorded on, found again in its course's
// text form as the file is now, however the author has edited it meanwhile.

#include "course/BodyValue.h"

#include <QString>

#include <optional>
#include <vector>

namespace course {

// A document of an outline as its list holds it.
struct TOutlineEntry {
    QString Title;
    int Level = 0;

    bool operator==(const TOutlineEntry&) const = default;
};

// The outline as it was when the recording started, and the recorded
// document's place in it.
struct TDemoTarget {
    std::vector<TOutlineEntry> Outline;
    int Index = -1;
};

// The outline of a course's documents as its text form gives them.
std::vector<TOutlineEntry> OutlineOf(const std::vector<TBodyValue>& documents);

// The titles from the top of the outline down to the document at Index: its
// parents' and its own.
std::vector<QString> TitleChain(const std::vector<TOutlineEntry>& outline, int index);

// Where Target's document stands in Now: the one document whose chain of
// titles is the recorded one; where a title of the chain is empty or the
// chain is not unique, the same place, so long as the outline down to it is
// as it was. None, with why in Fault, when it is gone or cannot be told apart.
[[nodiscard]] std::optional<int> FindDemoTarget(const TDemoTarget& target, const std::vector<TOutlineEntry>& now,
                                                QString& fault);

}  // namespace course
