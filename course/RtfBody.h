#pragma once
// Whether a document's RTF body stays within what the player's document view
// can lay out without holding the window up.

#include <QByteArray>
#include <QString>

#include <optional>

namespace course {

// Why an RTF body is past the bounds a document may take (MaxRtfBodySize,
// MaxRtfBodyHeight), or none; what the RTF reader itself refuses is not told
// here. Needs a QGuiApplication for the fonts.
[[nodiscard]] std::optional<QString> RtfBodyFault(const QByteArray& rtf);

} // namespace course
