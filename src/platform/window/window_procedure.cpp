#include "platform/window/window_procedure.h"

#include <windows.h>

#include <commctrl.h>

#include "platform/window/event_binding.h"
#include "platform/window/label_drawing.h"
#include "platform/window/tab_pages.h"

namespace {

void OnCommand(HWND window, LoadedWindow& loaded, WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // The dialog keys: IsDialogMessage turns Esc into IDCANCEL, from any unit, also
    // from an edit box (a single-line edit box does not ask for the key).
    if (id == IDCANCEL && lParam == 0) {
        if (loaded.description->escapeCloses)
            SendMessageA(window, WM_CLOSE, 0, 0);
        return;
    }
    if (HIWORD(wParam) == BN_CLICKED)
        FireUnitClick(loaded, id);
}

LRESULT OnNotify(LoadedWindow& loaded, const NMHDR& header) {
    if (header.code == TCN_SELCHANGE)
        ShowSelectedPage(loaded, header.hwndFrom);
    return 0;
}

LRESULT OnDrawItem(LoadedWindow& loaded, const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_STATIC)
        return FALSE;
    Unit* unit = loaded.FindUnitById(static_cast<int>(item.CtlID));
    DrawLabel(item, unit ? unit->description->align : Align::Left);
    return TRUE;
}

// Labels, group boxes and the check box sit on the button-face colour, also where
// their parent is a tab control.
LRESULT OnControlColour(HDC context) {
    SetTextColor(context, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(context, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void OnDestroy(LoadedWindow& loaded) {
    if (loaded.createdFired)
        FireEvent(loaded.description->onDestroying);
}

} // namespace

LRESULT CALLBACK TopLevelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LoadedWindow* loaded = FindLoadedWindow(window);
    if (!loaded)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        OnCommand(window, *loaded, wParam, lParam);
        return 0;
    case WM_NOTIFY:
        return OnNotify(*loaded, *reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM:
        return OnDrawItem(*loaded, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return OnControlColour(reinterpret_cast<HDC>(wParam));
    case WM_DESTROY:
        OnDestroy(*loaded);
        return 0;
    case WM_NCDESTROY:
        RemoveLoadedWindow(window);
        return DefWindowProcA(window, message, wParam, lParam);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
