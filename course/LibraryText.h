#pragma once

#include <QString>

namespace course {

// A text that the courseware library or the object model raised, in the words
// a teacher reads. The library keeps its texts English and exact; here each
// of its fixed texts becomes a Russian sentence followed by the library's own
// text in parentheses, and each of the courseware's texts a reader meets in a
// course file becomes a Russian sentence alone. Any other text (the form
// reader's and the check's own are Russian already) is returned unchanged.
[[nodiscard]] QString LibraryText(const QString& text);

}  // namespace course
