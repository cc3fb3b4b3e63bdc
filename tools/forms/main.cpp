// paltsekhod-forms: converts a component stream between its binary and its
// text form, checks courses and spells RTF bodies; see FormsTool.h.
#include "tools/forms/FormsTool.h"

#include "paltsekhod/Version.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char Help[] = "Usage: paltsekhod-forms text IN OUT | binary IN OUT | check COURSE | rtf-body FILE.rtf\n"
                        "       paltsekhod-forms body COURSE DOC FILE\n"
                        "       paltsekhod-forms --help | --version\n"
                        "\n"
                        "  text IN OUT        a binary form stream into its text form\n"
                        "  binary IN OUT      a text form into the binary form stream\n"
                        "  check COURSE       a course's outline and macro steps; one line per fault\n"
                        "  rtf-body FILE.rtf  the RTF file as the value to paste after RTF = in a course\n"
                        "  body COURSE DOC FILE\n"
                        "                     sets the body of document DOC (its title, or its number\n"
                        "                     from 1) of COURSE, a course in the text form, from FILE:\n"
                        "                     Markdown (.md, .markdown), RTF (.rtf) or UTF-8 text;\n"
                        "                     only that value of the course file changes\n"
                        "  --help             show this help and exit\n"
                        "  --version          show the version and exit\n";

}  // namespace

int main(int argc, char** argv)
{
    // Answered like the other programs' options, before anything else.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0)
        return std::fputs(Help, stdout) < 0 ? 1 : 0;
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
        return std::printf("paltsekhod-forms %s\n", paltsekhod::Version) < 0 ? 1 : 0;
    return RunFormsTool(argc, argv);
}
