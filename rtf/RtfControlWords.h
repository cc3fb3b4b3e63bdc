/*
 * Defines the enum nested in TRtfDocumentBuilder outside the class, for the sources that name its
 * values: LookUp returns one and ApplyWord acts on it.
 */
#pragma once
// The RTF control words the document builder acts on, and their names.

#include "rtf/RtfDocumentBuilder.h"

namespace platform {

enum class TRtfDocumentBuilder::TWord {
    Unknown,
    Ansi, Mac, Pc, Pca, AnsiCodePage, DefaultFont,
    // These change the destination of the current group, until its closing brace restores the
    // outer one.
    FontTable, ColourTable, SkippedDestination,
    Font, Charset, FamilyRoman, FamilySwiss, FamilyModern, FamilyScript, FamilyDecor, FamilyOther,
    // These have an effect only inside the colour table.
    Red, Green, Blue,
    Plain, Bold, Italic, Underline, UnderlineNone, Strike, Hidden, Super, Sub, NoSuperSub,
    FontSize, Foreground, Background,
    Pard, LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter,
    AlignLeft, AlignCentre, AlignRight, AlignJustify,
    Par, Line, Tab,
    EmDash, EnDash, Bullet, LeftQuote, RightQuote, LeftDoubleQuote, RightDoubleQuote,
    EmSpace, EnSpace, QuarterEmSpace,
    Unicode, UnicodeFallback,
};

} // namespace platform
