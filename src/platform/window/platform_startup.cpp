// The platform's own start-up and end of program.
#include <string>

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include "platform/window/exit_routines.h"
#include "platform/window/message_loop.h"
#include "platform/window/unique_handles.h"
#include "platform/window/window_runtime.h"

namespace {

constexpr char HiddenOwnerClassName[] = "WorkbenchHiddenOwner";

bool oleInitialised = false;
UniqueWindow hiddenOwner;

// The folder of the program's file with its trailing backslash, so that a drive's
// root folder stays "R:\" and not the drive's current folder "R:".
std::string ProgramFolderWithBackslash() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of("\\/") + 1);
}

HWND CreateHiddenOwner() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = HiddenOwnerClassName;
    if (!RegisterClassExA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    return CreateWindowExA(0, HiddenOwnerClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           instance, nullptr);
}

} // namespace

void StartHiddenOwnerWindow() {
    // Before any of the workbench's code, so every automation call of the GUI thread
    // runs in an initialised apartment.
    oleInitialised = SUCCEEDED(OleInitialize(nullptr));

    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES;
    InitCommonControlsEx(&controls);

    const std::string folder = ProgramFolderWithBackslash();
    if (!folder.empty())
        SetCurrentDirectoryA(folder.c_str());

    hiddenOwner.reset(CreateHiddenOwner());
}

int RunProgram(int (*entry)()) {
    // A non-zero result asks the platform to run the message loop itself.
    if (entry() != 0)
        RunMessageLoop();
    RunExitRoutines();
    hiddenOwner.reset();
    ResetStartUpEnded();
    if (oleInitialised)
        OleUninitialize();
    oleInitialised = false;
    return 0;
}
