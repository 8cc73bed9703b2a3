// The program: the platform runs the entry and then ends the program.
#include <windows.h>

#include "platform/window/window_runtime.h"
#include "ui/program_entry.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return RunProgram(ProgramEntry);
}
