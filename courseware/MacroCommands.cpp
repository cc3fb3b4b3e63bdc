/*
 * Translates macro commands to text and stored identifiers back to commands, reading both from the
 * MacroCommands table. A command outside the table gives an empty result.
 */
#include "courseware/MacroCommands.h"

#include <algorithm>

namespace courseware {

QByteArray MacroCmdIdent(TMacroCmd cmd)
{
    const TMacroCommand* command = MacroCommand(cmd);
    return command != nullptr ? QByteArray(command->Ident) : QByteArray();
}

std::optional<TMacroCmd> MacroCmdOf(QByteArrayView ident)
{
    // The search compares whole identifiers, so "MCSLEEP" finds mcSleep but "Sleep" finds nothing.
    const auto* command = std::ranges::find_if(
        MacroCommands, [ident](const TMacroCommand& c) { return ident.compare(c.Ident, Qt::CaseInsensitive) == 0; });
    if (command == std::ranges::end(MacroCommands))
        return std::nullopt;
    return command->Cmd;
}

QString MacroStepText(TMacroCmd cmd, const QString& argument)
{
    const TMacroCommand* command = MacroCommand(cmd);
    if (command == nullptr)
        return {};
    // For mcSleep and "500" this gives "Sleep(500)".
    return QString::fromLatin1(command->DisplayName) + QLatin1Char('(') + argument + QLatin1Char(')');
}

QString NoMacroCommand(QByteArrayView ident)
{
    return QStringLiteral("'%1' is no macro command").arg(QString::fromLatin1(ident));
}

}  // namespace courseware
