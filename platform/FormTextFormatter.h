#pragma once

#include <QByteArray>

namespace platform {

// Turns a binary component stream into its text form (see FormTextParser.h),
// in UTF-8: the visible characters of strings appear as themselves, control
// characters, the no-break space, the soft hyphen and the unassigned byte 0x98
// as #NNN, and long strings are split into pieces over several lines. Raises EReadError,
// with the offset, for a stream that cannot be read, and also for names and
// identifiers that the text form cannot spell (an identifier "True" would come
// back as a Boolean).
//
// ObjectTextToBinary of the result gives Binary back byte for byte when every
// integer and string in it has its smallest kind, as the writer makes them;
// otherwise it gives the same values in their smallest kinds.
QByteArray ObjectBinaryToText(const QByteArray& binary);

} // namespace platform
