#pragma once
// The nine commands a macro step can hold, as one table: what a form stream
// holds for each, what a step's display text shows, and which of a step's
// properties is its argument. The stored step, the live step, the course
// check, the player and the recorder all read it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

namespace courseware {

// The commands of a macro step; the identifiers are also the text a form
// stream holds. A stored byte outside 0..8 stays what it is: such a step has
// no argument, no display text, stores nothing but its command and is never
// valid at play.
enum TMacroCmd : std::uint8_t {
    mcNotify = 0,
    mcExecute = 1,
    mcSelect = 2,
    mcMouseToControl = 3,
    mcMouseToPoint = 4,
    mcMouseDown = 5,
    mcMouseUp = 6,
    mcSleep = 7,
    mcRepaint = 8,
};

// SelectDocIndex values that navigate instead of naming a document.
constexpr int diNone = -1;
constexpr int diBack = -2;
constexpr int diPrev = -3;
constexpr int diNext = -4;
constexpr int diDown = -5;
constexpr int diUp = -6;
constexpr int diUpNext = -7;

// The argument of a command: the one property of a step it uses, named as
// the property is, in the order a stored step writes them.
enum class TMacroArg : std::uint8_t {
    Control,         // a control of the form, by name
    mSeconds,        // milliseconds to wait
    Method,          // a method of the form without arguments, by name
    Point,           // a design point of the form, by name
    SelectDocIndex,  // a document of the list, or a way through it
    Notify,          // a method of the form that takes the sender, by name
};

// The property of a step that holds an argument of this kind.
constexpr const char* MacroArgProperty(TMacroArg arg)
{
    constexpr const char* Properties[] = {"Control", "mSeconds", "Method", "Point", "SelectDocIndex", "Notify"};
    return Properties[static_cast<std::size_t>(arg)];
}

// One command: what a form stream holds for it, the name its steps' display
// text begins with (as in "MouseToControl(Edit1)"), and its argument.
struct TMacroCommand {
    TMacroCmd Cmd;
    const char* Ident;
    const char* DisplayName;
    TMacroArg Arg;
};

inline constexpr TMacroCommand MacroCommands[] = {
    {mcNotify, "mcNotify", "Notify", TMacroArg::Notify},
    {mcExecute, "mcExecute", "Execute", TMacroArg::Method},
    {mcSelect, "mcSelect", "Select", TMacroArg::SelectDocIndex},
    {mcMouseToControl, "mcMouseToControl", "MouseToControl", TMacroArg::Control},
    {mcMouseToPoint, "mcMouseToPoint", "MouseToPoint", TMacroArg::Point},
    {mcMouseDown, "mcMouseDown", "MouseDown", TMacroArg::Control},
    {mcMouseUp, "mcMouseUp", "MouseUp", TMacroArg::Control},
    {mcSleep, "mcSleep", "Sleep", TMacroArg::mSeconds},
    {mcRepaint, "mcRepaint", "Repaint", TMacroArg::Control},
};

// Each command stands at its own value, so a command is its row's index.
static_assert(std::size(MacroCommands) == mcRepaint + 1);
static_assert([] {
    for (std::size_t i = 0; i < std::size(MacroCommands); ++i)
        if (MacroCommands[i].Cmd != i)
            return false;
    return true;
}());

// The row of Cmd; none outside 0..8.
[[nodiscard]] constexpr const TMacroCommand* MacroCommand(TMacroCmd cmd)
{
    return cmd < std::size(MacroCommands) ? &MacroCommands[cmd] : nullptr;
}

// Whether a step of Cmd has an argument of this kind; false outside 0..8.
constexpr bool MacroCmdUses(TMacroCmd cmd, TMacroArg arg)
{
    const TMacroCommand* command = MacroCommand(cmd);
    return command != nullptr && command->Arg == arg;
}

// The identifier a form stream holds for Cmd; empty outside 0..8.
QByteArray MacroCmdIdent(TMacroCmd cmd);
// The command a stored identifier names, matched without regard to case;
// none for an identifier that names no command.
[[nodiscard]] std::optional<TMacroCmd> MacroCmdOf(QByteArrayView ident);
// A step's display text, such as "MouseToControl(Edit1)": the command's
// display name and its argument as text; empty outside 0..8.
[[nodiscard]] QString MacroStepText(TMacroCmd cmd, const QString& argument);
// What a stream is told of an identifier that names no command.
[[nodiscard]] QString NoMacroCommand(QByteArrayView ident);

}  // namespace courseware
