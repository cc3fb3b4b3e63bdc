/*
 * Turns demonstration steps into form text and splices them into a course's text form. When the
 * document already has steps, WithMacroDemo copies the source in ranges and puts the new items
 * between them. Otherwise it builds a whole value with MacroValueText and leaves the placing to
 * WithItemValue. Both ways lay items out through ItemsText. The offsets in TBodyValue index the
 * text form directly, so both arguments must describe the same bytes.
 */
#include "course/MacroDemoText.h"

#include "forms/FormTextFormatter.h"

namespace course {

QString DemoStepText(const TDemoStep& step)
{
    const bool waits = courseware::MacroCmdUses(step.Cmd, courseware::TMacroArg::mSeconds);
    return courseware::MacroStepText(step.Cmd, waits ? QString::number(step.mSeconds) : step.Control);
}

namespace {

// The items of Steps, each from the line end before it to its "end".
QByteArray ItemsText(const std::vector<TDemoStep>& steps, const QByteArray& indent, const QByteArray& lineEnd)
{
    // With an Indent of four spaces, "item" and "end" stand at six and the properties at eight.
    // The result starts with a line end and has none after the last "end", so it can follow an
    // earlier item directly.
    const QByteArray item = indent + "  ";
    const QByteArray property = item + "  ";
    QByteArray value;
    for (const TDemoStep& step : steps) {
        value += lineEnd + item + "item" + lineEnd;
        value += property + "Cmd = " + courseware::MacroCmdIdent(step.Cmd) + lineEnd;
        if (courseware::MacroCmdUses(step.Cmd, courseware::TMacroArg::mSeconds)) {
            value += property + courseware::MacroArgProperty(courseware::TMacroArg::mSeconds) + " = "
                     + QByteArray::number(step.mSeconds) + lineEnd;
        } else if (!step.Control.isEmpty()) {
            // A component's name is an identifier: the pieces are one quoted string.
            value += property + courseware::MacroArgProperty(courseware::TMacroArg::Control) + " = "
                     + platform::StringValuePieces(step.Control.toLatin1()).join(" + ") + lineEnd;
        }
        value += item + "end";
    }
    return value;
}

// Whether a recording makes steps of the command Ident names.
bool IsRecorded(const QString& ident)
{
    // A name that is no known command gives an empty optional, which equals none of these, so
    // Replace keeps that step.
    const std::optional<courseware::TMacroCmd> cmd = courseware::MacroCmdOf(ident.toLatin1());
    return cmd == courseware::mcMouseToControl || cmd == courseware::mcMouseDown || cmd == courseware::mcMouseUp
           || cmd == courseware::mcSleep;
}

}  // namespace

QByteArray MacroValueText(const std::vector<TDemoStep>& steps, const QByteArray& indent, const QByteArray& lineEnd)
{
    if (steps.empty())
        return " <>";
    return " <" + ItemsText(steps, indent, lineEnd) + '>';
}

QByteArray WithMacroDemo(QByteArrayView textForm, const TBodyValue& document, const std::vector<TDemoStep>& steps,
                         TDemoWrite how)
{
    const QByteArray lineEnd = textForm.contains("\r\n") ? "\r\n" : "\n";
    if (document.DemoBegin >= 0 && !document.DemoItems.empty()) {
        const QByteArray items = ItemsText(steps, document.Indent, lineEnd);
        // Where the new steps go: after the last step, or where the first
        // recorded one stood; the recorded ones go.
        qsizetype at = document.DemoItems.back().End;
        QByteArray out = textForm.first(document.DemoBegin).toByteArray();
        // From is the first source byte not yet copied. With recorded A, the author's B and
        // recorded C, Replace yields the text before A, the new steps, B's own bytes, then what
        // follows C. The items must be in file order without overlap, or a slice length would be
        // negative.
        qsizetype from = document.DemoBegin;
        bool placed = false;
        for (const TDemoItem& item : document.DemoItems) {
            if (how != TDemoWrite::Replace || !IsRecorded(item.Cmd))
                continue;
            out += textForm.sliced(from, item.Begin - from);
            if (!placed)
                out += items;
            placed = true;
            from = item.End;
        }
        // Reached on Append, and on Replace when no step is a recorded one: the new steps then
        // follow the last.
        if (!placed) {
            out += textForm.sliced(from, at - from);
            out += items;
            from = at;
        }
        out += textForm.sliced(from);
        return out;
    }
    const QByteArray value = MacroValueText(steps, document.Indent, lineEnd);
    return WithItemValue(textForm, document, document.DemoBegin, document.DemoEnd, "MacroDemo", value);
}

}  // namespace course
