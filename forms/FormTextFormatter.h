#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>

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

// A string value as the text form writes it: quoted runs of visible
// characters and #NNN codes, cut into pieces of a readable width (and after
// each line feed), one piece a line; the text form joins them with '+'. At
// least one piece, '' for no bytes.
QByteArrayList StringValuePieces(QByteArrayView bytes);

}  // namespace platform
