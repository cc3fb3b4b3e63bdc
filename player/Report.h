#pragma once

#include "platform/MessageBox.h"

#include <QMessageBox>
#include <QString>

#include <memory>

namespace player {

// Shows an error in a message box when it happens and writes it to stderr as
// one line, where a script that runs the player can read it.
void ReportError(const QString& text);

// The box the player shows a message in: its first line is the heading and
// every further line one fault, of which the box lists what fits the screen
// and keeps the rest one click away.
[[nodiscard]] std::unique_ptr<QMessageBox> MessageBoxFor(const QString& text, platform::TMessageKind kind);

// The player's message box service, which shows MessageBoxFor's box.
platform::IMessageBoxService& PlayerMessageBox();

// The trace: one line on stderr for each thing the player does (a course
// opened, where its widgets lie, a play started and how it ended), for
// course authors and for scripts that drive the player. Off by default.
void SetTracing(bool on);
bool Tracing();
void Trace(const QString& line);

}  // namespace player
