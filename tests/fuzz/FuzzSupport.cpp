/*
 * Prints the reason to stderr before abort ends the process.
 */
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

void FuzzFailure(const char* what)
{
    std::fprintf(stderr, "fuzz target failure: %s\n", what);
    std::abort();
}
