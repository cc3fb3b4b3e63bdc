#pragma once

#include "desktop/CommandLine.h"

#include <QString>

namespace player {

// The course player's name and help.
extern const desktop::TProgramInfo PlayerInfo;

// What the player's command line asks for, once --help and --version are
// answered: the course to open (none for an empty window) and whether to
// trace; or the fault that stops the program.
struct TPlayerArguments {
    QString Course;
    bool Trace = false;
    QString Error;
};

TPlayerArguments ReadArguments(int argc, const char* const* argv);

}  // namespace player
