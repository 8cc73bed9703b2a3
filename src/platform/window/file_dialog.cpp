// ShowCommonDialog: a file-open dialog unit shown with what its properties hold.
#include "platform/window/unit_registry.h"
#include "platform/window/user_prompts.h"
#include "platform/window/window_runtime.h"

namespace {

// The dialog is modal to the window its unit belongs to.
HWND OwnerOf(const Unit& dialog) {
    for (HWND window : LoadedWindowHandles())
        if (LoadedWindow* loaded = FindLoadedWindow(window))
            for (const Unit& unit : loaded->units)
                if (&unit == &dialog)
                    return window;
    return nullptr;
}

// "R:" alone names the current folder of drive R, not its root; a program in a drive's
// root folder gives its directory in that form, and means the root.
HeapText AsFolder(const HeapText& directory) {
    if (directory.size() == 2 && directory[1] == ':')
        return directory + "\\";
    return directory;
}

} // namespace

bool ShowCommonDialog(const char* dialogUnit) {
    Unit* dialog = FindUnit(dialogUnit);
    if (!dialog || dialog->description->kind != UnitKind::FileDialog)
        return false;
    OpenDialogRequest request;
    request.owner = OwnerOf(*dialog);
    request.filter = dialog->filter;
    request.initialDirectory = AsFolder(dialog->initialDirectory);
    request.fileName = dialog->fileName;
    HeapText chosen;
    if (!CurrentUserPrompts().ShowOpenDialog(request, chosen))
        return false; // a cancelled showing changes nothing
    // The window may have gone while the dialog was open; look the unit up again.
    if (Unit* stillThere = FindUnit(dialogUnit))
        stillThere->fileName = chosen;
    return true;
}
