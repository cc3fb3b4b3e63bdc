#pragma once

#include <QByteArray>

namespace platform {

// Turns a binary component stream into its text form (see FormTextParser.h),
// ASCII throughout: bytes outside the printable ASCII range appear as #NNN, and
// long strings are split into pieces over several lines. Raises EReadError,
// with the offset, for a stream that cannot be read, and also for names and
// identifiers that the text form cannot spell (an identifier "True" would come
// back as a Boolean).
//
// ObjectTextToBinary of the result gives Binary back byte for byte when every
// integer and string in it has its smallest kind, as the writer makes them;
// otherwise it gives the same values in their smallest kinds.
QByteArray ObjectBinaryToText(const QByteArray& binary);

} // namespace platform
