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

// The step as its display text gives it, such as "MouseToControl(Button1)"
// or "Sleep(800)", as the course check's outline shows a step.
QString DemoStepText(const TDemoStep& step);

// How recorded steps go into a document's demonstration: in place of the
// steps a recording makes (pointer, button and pause steps), the author's own
// steps kept where they stand; or after all the steps it has.
enum class TDemoWrite { Replace, Append };

// The value of a MacroDemo property with these steps, from the space after
// '=' to the closing '>': each item on lines of its own under Indent (the
// indentation of the document's properties), or "<>" for no steps.
QByteArray MacroValueText(const std::vector<TDemoStep>& steps, const QByteArray& indent, const QByteArray& lineEnd);

// The text form with Document's MacroDemo value (or a new MacroDemo property,
// where it has none) given Steps as How says; every byte of a step it keeps
// stays as it was.
QByteArray WithMacroDemo(QByteArrayView textForm, const TBodyValue& document, const std::vector<TDemoStep>& steps,
                         TDemoWrite how = TDemoWrite::Replace);

}  // namespace course
