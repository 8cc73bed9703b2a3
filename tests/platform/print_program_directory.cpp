// Prints the program's directory as the runtime sees it, for the tests that run a
// copy of this program from various folders.
#include <cstdio>

#include "platform/text/program_directory.h"

int main() {
    std::fputs(GetProgramDirectory().c_str(), stdout);
    return 0;
}
