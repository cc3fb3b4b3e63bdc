#include "course/MacroDemoText.h"

#include "forms/FormTextFormatter.h"

namespace course {

QString DemoStepText(const TDemoStep& step)
{
    const QString command = QString::fromLatin1(courseware::MacroCmdIdent(step.Cmd));
    if (courseware::MacroCmdUses(step.Cmd, courseware::TMacroArg::mSeconds))
        return command + QStringLiteral(" %1").arg(step.mSeconds);
    return step.Control.isEmpty() ? command : command + u' ' + step.Control;
}

QByteArray MacroValueText(const std::vector<TDemoStep>& steps, const QByteArray& indent, const QByteArray& lineEnd)
{
    if (steps.empty())
        return " <>";
    const QByteArray item = indent + "  ";
    const QByteArray property = item + "  ";
    QByteArray value = " <";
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
    return value + '>';
}

QByteArray WithMacroDemo(QByteArrayView textForm, const TBodyValue& document, const std::vector<TDemoStep>& steps)
{
    const QByteArray lineEnd = textForm.contains("\r\n") ? "\r\n" : "\n";
    const QByteArray value = MacroValueText(steps, document.Indent, lineEnd);
    return WithItemValue(textForm, document, document.DemoBegin, document.DemoEnd, "MacroDemo", value);
}

}  // namespace course
