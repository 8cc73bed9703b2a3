#include "ui/program_entry.h"

#include "automation/app_references.h"
#include "platform/window/window_runtime.h"
#include "ui/main_window_description.h"

int StartSubroutine() {
    LoadWindow(MainWindow, nullptr, true); // returns when the window is gone
    return 0;
}

int ProgramEntry() {
    StartHiddenOwnerWindow(); // OLE is initialised from here on
    InitGlobals();
    // The references are released at the very end, after the window is gone and
    // before OLE is uninitialised.
    RegisterExitRoutine(ReleaseGlobals);
    StartSubroutine();
    RunMessageLoop(); // no window is left, so this returns at once
    return 0;
}
