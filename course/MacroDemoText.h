#pragma once
// A document's demonstration written into a course's text form as an author
// would type it, everything else in the file left byte for byte.

#include "course/BodyValue.h"
#include "courseware/Macro.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

namespace course {

// One step of a demonstration: a command with the control it acts on, or a
// wait of mSeconds.
struct TDemoStep {
    courseware::TMacroCmd Cmd = courseware::mcSleep;
    QString Control;
    std::uint32_t mSeconds = 0;

    bool operator==(const TDemoStep&) const = default;
};

// The step in a line an author reads, such as "mcMouseToControl Button1" or
// "mcSleep 800".
QString DemoStepText(const TDemoStep& step);

// The value of a MacroDemo property with these steps, from the space after
// '=' to the closing '>': each item on lines of its own under Indent (the
// indentation of the document's properties), or "<>" for no steps.
QByteArray MacroValueText(const std::vector<TDemoStep>& steps, const QByteArray& indent, const QByteArray& lineEnd);

// The text form with Document's MacroDemo value (or a new MacroDemo property,
// where it has none) replaced by Steps.
QByteArray WithMacroDemo(QByteArrayView textForm, const TBodyValue& document, const std::vector<TDemoStep>& steps);

}  // namespace course
