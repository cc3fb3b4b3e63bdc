#pragma once
// Converting a component stream between its binary and its text form, for
// paltsekhod-forms and for the build, which makes the help dialog's stored
// form with it. The platform layer alone does the work.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace tools {

// Where a converter's messages go: one line each, without the program's name.
using TFail = std::function<void(const QString&)>;

// The file's bytes, read no further than Limit, or none with the message
// passed to Fail; What names the file in the message of one too large.
std::optional<QByteArray> ReadInput(const QString& name, qint64 limit, const TFail& fail,
                                    const QString& what = QStringLiteral("курс"));

// Converts IN, of at most Limit bytes, into OUT (binary stream -> text form
// when ToText, otherwise text form -> binary stream). The output appears under
// its name only once it is complete. Returns the exit code: 0, or 1 with the
// fault passed to Fail.
int ConvertForm(bool toText, const QString& inName, const QString& outName, qint64 limit, const TFail& fail);

}  // namespace tools
