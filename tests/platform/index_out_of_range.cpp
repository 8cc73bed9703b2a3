// Reads past the end of a TextArray, which is the runtime's fatal error: the test
// that starts this program answers the message box and checks the exit code.
#include "platform/text/heap_text.h"

int main(int argc, char**) {
    TextArray array{"only"};
    const int pastTheEnd = argc + 1; // 2 when started without arguments
    return static_cast<int>(array[pastTheEnd].size());
}
