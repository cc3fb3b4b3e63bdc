#pragma once

// The whole of paltsekhod-forms, callable from tests: converts a component
// stream between its binary and its text form.
//
//   paltsekhod-forms text IN OUT     binary stream -> text form
//   paltsekhod-forms binary IN OUT   text form -> binary stream
//
// Exit 0 on success; 1 with a one-line message on standard error when the
// input cannot be converted or a file cannot be read or written, and then no
// OUT file is left behind; 2 for a wrong command line.

// Argc and argv as main receives them, argv[0] the program's name.
int RunFormsTool(int argc, const char* const* argv);
