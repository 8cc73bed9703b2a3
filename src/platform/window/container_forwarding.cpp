#include "platform/window/container_forwarding.h"

#include <windows.h>

#include <commctrl.h>

namespace {

constexpr UINT_PTR ForwardingSubclassId = 1;

bool IsChildNotification(UINT message) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
        return true;
    default:
        return false;
    }
}

bool IsGroupBox(HWND window) {
    return (GetWindowLongPtrA(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// A group box draws only its frame and caption. Its parent does not paint under it
// (it clips its children), so the group box fills its own inside with the window's
// background, or units of another page would still show through after a page switch.
LRESULT EraseGroupBox(HWND window, HDC context) {
    RECT inside{};
    GetClientRect(window, &inside);
    FillRect(context, &inside, GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

LRESULT CALLBACK ForwardingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR) {
    if (message == WM_ERASEBKGND && IsGroupBox(window))
        return EraseGroupBox(window, reinterpret_cast<HDC>(wParam));
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, ForwardingProc, ForwardingSubclassId);
    else if (IsChildNotification(message)) {
        // A tab control's own notifications come from itself to its parent, so only
        // what its children send arrives here.
        HWND topLevel = GetAncestor(window, GA_ROOT);
        if (topLevel && topLevel != window)
            return SendMessageA(topLevel, message, wParam, lParam);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

void ForwardChildNotifications(HWND container) {
    SetWindowSubclass(container, ForwardingProc, ForwardingSubclassId, 0);
}
