// Everything that asks the user something goes through this one interface: message
// boxes and the file-open dialog. The default shows the real Win32 boxes; a test may
// put its own in place to record or answer them.
#pragma once

#include <windows.h>

#include "platform/text/heap_text.h"

struct OpenDialogRequest {
    HWND owner = nullptr;
    HeapText filter;           // the unit's filter text, "name | pattern"
    HeapText initialDirectory; // empty: the system's choice
    HeapText fileName;         // offered in the file-name box; empty at the first showing
};

class UserPrompts {
  public:
    virtual ~UserPrompts() = default;
    // The style as the workbench gives it (MB_ICON* | MB_OK ...); the title is never
    // absent here. Returns the button pressed.
    virtual int ShowMessage(const HeapText& text, int style, const HeapText& title) = 0;
    // True, with the chosen file's full path, when the user confirmed a file.
    virtual bool ShowOpenDialog(const OpenDialogRequest& request, HeapText& chosenPath) = 0;
};

// The real boxes: MessageBoxA, task-modal with no owner; GetOpenFileNameA.
UserPrompts& SystemUserPrompts();

// nullptr puts the real boxes back.
void SetUserPrompts(UserPrompts* prompts);
UserPrompts& CurrentUserPrompts();
