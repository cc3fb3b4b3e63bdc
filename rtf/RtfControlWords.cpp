/*
 * Turns the name of an RTF control word into the TWord value that the document builder's ApplyWord
 * switches on. Take calls LookUp for words outside skipped content and passes the result on
 * together with the word's parameter. Names that the view treats alike share one value, as the
 * kinds of underline do. A new word therefore needs an entry here and, unless an existing value
 * fits it, a value in TWord and a case in ApplyWord or ApplyFontTableWord.
 */
#include "rtf/RtfControlWords.h"

#include <string_view>
#include <unordered_map>

namespace platform {

// The match is exact and takes the bare name, without backslash or number: \b0 is looked up as
// "b", and its 0 goes to ApplyWord as the parameter that turns bold off.
TRtfDocumentBuilder::TWord TRtfDocumentBuilder::LookUp(std::string_view word)
{
    // Built on the first call and kept for the later ones. The keys are views and own no
    // characters, so they must be string literals or something else that lives as long as the
    // program. Give a name one entry only: of two with the same key the map keeps one and silently
    // drops the other.
    static const std::unordered_map<std::string_view, TWord> words = {
        {"ansi", TWord::Ansi}, {"mac", TWord::Mac}, {"pc", TWord::Pc}, {"pca", TWord::Pca},
        {"ansicpg", TWord::AnsiCodePage}, {"deff", TWord::DefaultFont},
        {"fonttbl", TWord::FontTable}, {"colortbl", TWord::ColourTable},
        // Destinations that hold no text to show.
        {"stylesheet", TWord::SkippedDestination}, {"info", TWord::SkippedDestination},
        {"pict", TWord::SkippedDestination}, {"object", TWord::SkippedDestination},
        {"header", TWord::SkippedDestination}, {"headerl", TWord::SkippedDestination},
        {"headerr", TWord::SkippedDestination}, {"headerf", TWord::SkippedDestination},
        {"footer", TWord::SkippedDestination}, {"footerl", TWord::SkippedDestination},
        {"footerr", TWord::SkippedDestination}, {"footerf", TWord::SkippedDestination},
        {"footnote", TWord::SkippedDestination}, {"annotation", TWord::SkippedDestination},
        {"fldinst", TWord::SkippedDestination}, {"xe", TWord::SkippedDestination},
        {"tc", TWord::SkippedDestination}, {"txe", TWord::SkippedDestination},
        {"template", TWord::SkippedDestination}, {"filetbl", TWord::SkippedDestination},
        {"revtbl", TWord::SkippedDestination}, {"listtable", TWord::SkippedDestination},
        {"listoverridetable", TWord::SkippedDestination}, {"rsidtbl", TWord::SkippedDestination},
        {"generator", TWord::SkippedDestination}, {"themedata", TWord::SkippedDestination},
        {"colorschememapping", TWord::SkippedDestination}, {"latentstyles", TWord::SkippedDestination},
        {"datastore", TWord::SkippedDestination}, {"nonshppict", TWord::SkippedDestination},
        {"shp", TWord::SkippedDestination}, {"shpinst", TWord::SkippedDestination},
        {"bkmkstart", TWord::SkippedDestination}, {"bkmkend", TWord::SkippedDestination},
        {"f", TWord::Font}, {"fcharset", TWord::Charset},
        {"froman", TWord::FamilyRoman}, {"fswiss", TWord::FamilySwiss}, {"fmodern", TWord::FamilyModern},
        {"fscript", TWord::FamilyScript}, {"fdecor", TWord::FamilyDecor},
        {"fnil", TWord::FamilyOther}, {"ftech", TWord::FamilyOther}, {"fbidi", TWord::FamilyOther},
        {"red", TWord::Red}, {"green", TWord::Green}, {"blue", TWord::Blue},
        {"plain", TWord::Plain}, {"b", TWord::Bold}, {"i", TWord::Italic},
        {"ul", TWord::Underline}, {"uld", TWord::Underline}, {"uldb", TWord::Underline},
        {"ulw", TWord::Underline}, {"ulth", TWord::Underline}, {"uldash", TWord::Underline},
        {"ulwave", TWord::Underline}, {"ulnone", TWord::UnderlineNone},
        {"strike", TWord::Strike}, {"v", TWord::Hidden},
        {"super", TWord::Super}, {"sub", TWord::Sub}, {"nosupersub", TWord::NoSuperSub},
        {"fs", TWord::FontSize}, {"cf", TWord::Foreground}, {"cb", TWord::Background},
        {"highlight", TWord::Background},
        {"pard", TWord::Pard}, {"li", TWord::LeftIndent}, {"ri", TWord::RightIndent},
        {"fi", TWord::FirstIndent}, {"sb", TWord::SpaceBefore}, {"sa", TWord::SpaceAfter},
        {"ql", TWord::AlignLeft}, {"qc", TWord::AlignCentre}, {"qr", TWord::AlignRight},
        {"qj", TWord::AlignJustify},
        // Section, page and table-row ends show as paragraph ends, cells as tabs.
        {"par", TWord::Par}, {"sect", TWord::Par}, {"page", TWord::Par}, {"row", TWord::Par},
        {"line", TWord::Line}, {"tab", TWord::Tab}, {"cell", TWord::Tab},
        {"emdash", TWord::EmDash}, {"endash", TWord::EnDash}, {"bullet", TWord::Bullet},
        {"lquote", TWord::LeftQuote}, {"rquote", TWord::RightQuote},
        {"ldblquote", TWord::LeftDoubleQuote}, {"rdblquote", TWord::RightDoubleQuote},
        {"emspace", TWord::EmSpace}, {"enspace", TWord::EnSpace}, {"qmspace", TWord::QuarterEmSpace},
        {"u", TWord::Unicode}, {"uc", TWord::UnicodeFallback},
    };
    // An unlisted word is no error, and the text after it is still shown. A destination whose text
    // must stay hidden therefore has to be listed as SkippedDestination, unless its group is
    // marked with \*.
    const auto found = words.find(word);
    return found == words.end() ? TWord::Unknown : found->second;
}

} // namespace platform
