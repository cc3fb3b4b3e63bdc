#pragma once
// Whether a window can be opened at all, told before the application object
// exists: the toolkit ends the process with an abort when none of its screen
// plug-ins can start, so a program that needs a display asks first.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

// The exit code of a program that needs a display and has none (EX_UNAVAILABLE
// of sysexits.h).
inline constexpr int NoDisplayExitCode = 69;

// Why no window can be opened here, in Russian, or nothing when one of the
// screen plug-ins the toolkit would try can start. The choice follows the
// toolkit's own: the "-platform" argument, else QT_QPA_PLATFORM, else the
// session's type with X11 behind it. Only X11 and Wayland are probed (by a
// connection to the server); any other plug-in is taken as able to start.
std::optional<std::string> MissingDisplay(int argc, const char* const* argv);

// Writes "PROGRAM: reason" as one line to `err` and returns NoDisplayExitCode,
// or returns nothing when a window can be opened.
std::optional<int> RefuseWithoutDisplay(int argc, const char* const* argv, std::string_view program, std::FILE* err);

}  // namespace desktop
