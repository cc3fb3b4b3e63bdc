#pragma once

#include <QString>

namespace player {

// Shows an error in a message box when it happens and writes it to stderr as
// one line, where a script that runs the player can read it.
void ReportError(const QString& text);

// The trace: one line on stderr for each thing the player does (a course
// opened, where its widgets lie, a play started and how it ended), for
// course authors and for scripts that drive the player. Off by default.
void SetTracing(bool on);
bool Tracing();
void Trace(const QString& line);

}  // namespace player
