#include "courseware/MacroCommands.h"

namespace courseware {

namespace {

constexpr const char* MacroCmdIdents[] = {"mcNotify",    "mcExecute", "mcSelect",  "mcMouseToControl", "mcMouseToPoint",
                                          "mcMouseDown", "mcMouseUp", "mcSleep", "mcRepaint"};

} // namespace

QByteArray MacroCmdIdent(TMacroCmd cmd)
{
    return cmd <= mcRepaint ? QByteArray(MacroCmdIdents[cmd]) : QByteArray();
}

std::optional<TMacroCmd> MacroCmdOf(QByteArrayView ident)
{
    for (int cmd = mcNotify; cmd <= mcRepaint; ++cmd)
        if (ident.compare(MacroCmdIdents[cmd], Qt::CaseInsensitive) == 0)
            return static_cast<TMacroCmd>(cmd);
    return std::nullopt;
}

QString NoMacroCommand(QByteArrayView ident)
{
    return QStringLiteral("'%1' is no macro command").arg(QString::fromLatin1(ident));
}

} // namespace courseware
