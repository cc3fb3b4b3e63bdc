#pragma once
// The nine commands a macro step can hold, and the SelectDocIndex values that
// navigate instead of naming a document.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace courseware {

// The commands of a macro step; the identifiers are also the text a form
// stream holds. A stored byte outside 0..8 stays what it is.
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

// The identifier a form stream holds for Cmd; empty outside 0..8.
QByteArray MacroCmdIdent(TMacroCmd cmd);
// The command a stored identifier names, matched without regard to case;
// none for an identifier that names no command.
std::optional<TMacroCmd> MacroCmdOf(QByteArrayView ident);
// What a stream is told of an identifier that names no command.
QString NoMacroCommand(QByteArrayView ident);

} // namespace courseware
