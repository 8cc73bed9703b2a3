/*
 * Keeps every built window in one list guarded by one mutex. Each window lives on the heap, so
 * pointers to it and to its units survive when other windows are added or removed. Lookups scan
 * windows in load order and units in table order, so the first match wins when names repeat. The
 * public functions take the lock; FindUnitLocked expects it to be held already.
 */
#include "platform/window/unit_registry.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

std::mutex registryLock;
std::vector<std::unique_ptr<LoadedWindow>> loadedWindows;

// A null on either side never matches, so a unit or window without a name is never found by name.
bool SameName(const char* a, const char* b) {
    return a && b && std::strcmp(a, b) == 0;
}

// The caller holds registryLock. It is not taken again here, because one thread may not lock a
// std::mutex twice.
Unit* FindUnitLocked(const char* name) {
    for (auto& loaded : loadedWindows)
        if (Unit* unit = loaded->FindUnit(name))
            return unit;
    return nullptr;
}

} // namespace

Unit* LoadedWindow::FindUnit(const char* name) {
    for (Unit& unit : units)
        if (SameName(unit.description->name, name))
            return &unit;
    return nullptr;
}

// BuildWindow gives ids from FirstUnitControlId, one per row, so at most one unit matches; IDOK or
// IDCANCEL find none.
Unit* LoadedWindow::FindUnitById(int controlId) {
    for (Unit& unit : units)
        if (unit.controlId == controlId)
            return &unit;
    return nullptr;
}

LoadedWindow& AddLoadedWindow(const WindowDescription& description) {
    std::lock_guard<std::mutex> hold(registryLock);
    // The window handle stays nullptr until the caller sets it after this returns.
    loadedWindows.push_back(std::make_unique<LoadedWindow>());
    loadedWindows.back()->description = &description;
    return *loadedWindows.back();
}

LoadedWindow* FindLoadedWindow(HWND window) {
    std::lock_guard<std::mutex> hold(registryLock);
    for (auto& loaded : loadedWindows)
        if (loaded->window == window)
            return loaded.get();
    return nullptr;
}

void RemoveLoadedWindow(HWND window) {
    // Declared before hold, so it is destroyed after hold releases the lock.
    std::unique_ptr<LoadedWindow> leaving; // its fonts are deleted outside the lock
    std::lock_guard<std::mutex> hold(registryLock);
    auto found = std::find_if(loadedWindows.begin(), loadedWindows.end(),
                              [window](const auto& loaded) { return loaded->window == window; });
    if (found == loadedWindows.end())
        return;
    leaving = std::move(*found);
    loadedWindows.erase(found);
}

bool AnyLoadedWindowExists() {
    std::lock_guard<std::mutex> hold(registryLock);
    return !loadedWindows.empty();
}

// Returns a copy, so the caller can walk it without holding the lock.
std::vector<HWND> LoadedWindowHandles() {
    std::lock_guard<std::mutex> hold(registryLock);
    std::vector<HWND> handles;
    for (auto& loaded : loadedWindows)
        handles.push_back(loaded->window);
    return handles;
}

Unit* FindUnit(const char* name) {
    std::lock_guard<std::mutex> hold(registryLock);
    return FindUnitLocked(name);
}

HWND FindUnitWindow(const char* unitName) {
    std::lock_guard<std::mutex> hold(registryLock);
    // Reads the handle while still holding the lock, unlike FindUnit, whose pointer is used after
    // the lock is released.
    Unit* unit = FindUnitLocked(unitName);
    return unit ? unit->window : nullptr;
}

HWND FindLoadedWindowHandle(const char* windowName) {
    std::lock_guard<std::mutex> hold(registryLock);
    for (auto& loaded : loadedWindows)
        if (SameName(loaded->description->name, windowName))
            return loaded->window;
    return nullptr;
}
