// paltsekhod-forms: converts a component stream between its binary and its
// text form, checks courses and spells RTF bodies; see FormsTool.h.
#include "tools/forms/FormsTool.h"

int main(int argc, char** argv)
{
    return RunFormsTool(argc, argv);
}
