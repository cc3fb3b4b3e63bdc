#pragma once

#include "platform/FormTextLexer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace platform {

// Turns the text form of a component stream into the binary stream:
//
//   object Name: TClass        (or "object TClass" for an unnamed object)
//     Prop = value
//     object Child: TOther
//     end
//   end
//
// Values: integers, 'strings' with #NNN bytes and + joining pieces across
// lines, identifiers, True, False, nil, collections < item ... end ... > (an
// item may carry its position as "item [N]") and lists ( value ... ).
// Characters typed in quotes are stored as Windows-1251 bytes. Errors raise
// EParserError with the line and what was expected.
QByteArray ObjectTextToBinary(QStringView text);
// The same for a text file's bytes, read as UTF-8 (which ASCII text is).
QByteArray ObjectTextToBinary(QByteArrayView utf8);

} // namespace platform
