/*
 * Pumps the thread's messages, giving loaded windows dialog-key handling; LoadWindow builds and
 * shows a window and, in dialog mode, runs a nested pump until it is gone, while RunMessageLoop
 * marks start-up ended and pumps until no loaded window is left.
 */
#include "platform/window/message_loop.h"

#include <windows.h>

#include "platform/window/event_binding.h"
#include "platform/window/unit_registry.h"
#include "platform/window/window_builder.h"
#include "platform/window/window_runtime.h"

namespace {

bool startUpEnded = false;

bool IsDialogKeyMessage(MSG& message) {
    if (!message.hwnd)
        return false;
    HWND topLevel = GetAncestor(message.hwnd, GA_ROOT);
    // Only loaded windows get dialog keys such as Tab between units; a message that
    // IsDialogMessageA handles must not be dispatched again.
    return topLevel && FindLoadedWindow(topLevel) && IsDialogMessageA(topLevel, &message);
}

// While a window runs modally every other loaded top-level window takes no input.
void EnableOtherWindows(HWND modal, bool enable) {
    for (HWND other : LoadedWindowHandles())
        if (other != modal && !GetParent(other))
            EnableWindow(other, enable);
}

void RunUntilDestroyed(HWND window) {
    while (IsWindow(window) && FindLoadedWindow(window))
        if (!DispatchOneMessage())
            return;
}

} // namespace

bool DispatchOneMessage() {
    MSG message;
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) {
        // The quit is posted again so that an outer loop, such as RunMessageLoop around a nested
        // dialog pump, also sees it and stops.
        PostQuitMessage(static_cast<int>(message.wParam));
        return false;
    }
    if (got == -1)
        return false;
    if (!IsDialogKeyMessage(message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

bool StartUpEnded() {
    return startUpEnded;
}
void ResetStartUpEnded() {
    startUpEnded = false;
}

bool LoadWindow(const WindowDescription& description, const char* parent, bool dialogMode) {
    HWND owner = parent ? FindLoadedWindowHandle(parent) : nullptr;
    LoadedWindow* loaded = BuildWindow(description, owner);
    if (!loaded)
        return false;
    HWND window = loaded->window;

    // The created event runs before the first showing, so the first painted window
    // already shows what it filled in.
    loaded->createdFired = true;
    FireEvent(description.onCreated);
    if (!FindLoadedWindow(window))
        return true; // the handler closed it already
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);

    if (dialogMode) {
        // Other windows stay disabled only during the nested loop and are enabled again once the
        // window is destroyed or the quit arrives.
        EnableOtherWindows(window, false);
        RunUntilDestroyed(window);
        EnableOtherWindows(window, true);
    }
    return true;
}

void RunMessageLoop() {
    startUpEnded = true;
    while (AnyLoadedWindowExists())
        if (!DispatchOneMessage())
            return;
}
