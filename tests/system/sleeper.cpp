// Waits until it is ended: the stand-in for a running program that the process
// tests copy under the names they look for.
#include <windows.h>

int main() {
    Sleep(INFINITE);
    return 0;
}
