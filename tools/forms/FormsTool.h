#pragma once

// The whole of paltsekhod-forms, callable from tests: converts a component
// stream between its binary and its text form, checks a course, and spells an
// RTF file as a string value of the text form.
//
//   paltsekhod-forms text IN OUT        binary stream -> text form
//   paltsekhod-forms binary IN OUT      text form -> binary stream
//   paltsekhod-forms check COURSE       the course's outline and macro steps on
//                                       standard output, one line per fault on
//                                       standard error ("COURSE: line N: ...")
//   paltsekhod-forms rtf-body FILE.rtf  the file as the value of RTF = in a course
//   paltsekhod-forms body COURSE DOC FILE
//                                       sets the body of document DOC (its title,
//                                       or its number from 1) of a course in the
//                                       text form from FILE: RTF, Markdown (.md,
//                                       .markdown) or UTF-8 text; the course file
//                                       is rewritten with only that value changed
//
// Exit 0 on success; 1 when the input cannot be converted, a file cannot be
// read or written (one line on standard error, and no OUT file is left
// behind), the course has faults or the RTF reader refuses the file; 2 for a
// wrong command line. Check and rtf-body make a GUI application on the
// offscreen platform unless one exists; text and binary need none.

// Argc and argv as main receives them, argv[0] the program's name.
int RunFormsTool(int argc, const char* const* argv);
