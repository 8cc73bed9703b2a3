// The windows that LoadWindow built and their units, found by name, control id or
// window handle. Unit properties, event binding and the list-view operations all go
// through here. The GUI thread changes the registry; a test thread may look up
// window handles at the same time, so every access takes a lock.
#pragma once

#include <memory>
#include <vector>

#include <windows.h>

#include "platform/text/heap_text.h"
#include "platform/window/unique_handles.h"
#include "platform/window/window_description.h"

struct Unit {
    const UnitDescription* description = nullptr;
    HWND window = nullptr; // nullptr for a file dialog, which has none of its own
    int controlId = 0;
    // File dialogs only: what the next showing uses, and the path chosen last.
    HeapText filter;
    HeapText initialDirectory;
    HeapText fileName;
};

struct LoadedWindow {
    const WindowDescription* description = nullptr;
    HWND window = nullptr;
    std::vector<Unit> units;
    std::vector<UniqueFont> fonts;
    bool createdFired = false; // its being-destroyed event only follows a created one

    Unit* FindUnit(const char* name);
    Unit* FindUnitById(int controlId);
};

// Control ids are the unit's row in the description plus this, clear of IDOK and
// IDCANCEL, which the dialog keys send.
inline constexpr int FirstUnitControlId = 1000;

LoadedWindow& AddLoadedWindow(const WindowDescription& description);
LoadedWindow* FindLoadedWindow(HWND window);
void RemoveLoadedWindow(HWND window);
bool AnyLoadedWindowExists();
std::vector<HWND> LoadedWindowHandles();

// The unit of that name in any loaded window; nullptr when there is none. For the GUI
// thread: the pointer lives as long as its window.
Unit* FindUnit(const char* name);

// Handle lookups that any thread may make (tests, the end-to-end driver).
HWND FindUnitWindow(const char* unitName);
HWND FindLoadedWindowHandle(const char* windowName);
