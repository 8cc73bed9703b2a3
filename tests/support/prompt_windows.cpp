/*
 * Finds and answers the standard dialog boxes that a given thread shows. FindPromptWindow
 * enumerates the thread's top-level windows and stops at the first visible one whose class is
 * "#32770" and which has the marker control for the kind asked for: the static text for a message
 * box, the file-name box for a file dialog. The other helpers then read that box's text, post a
 * button click to it, or fill in the file name and confirm.
 */
#include "prompt_windows.h"

#include <cstring>

namespace {

constexpr int MessageTextId = 0xFFFF;
constexpr int FileNameBoxId = 0x47C;

// State passed through EnumThreadWindows; found stays null when no window matches.
struct Search {
    PromptKind kind;
    HWND found = nullptr;
};

bool IsDialogClass(HWND window) {
    // Class names longer than 15 characters are cut short here, and a cut name can never equal the
    // six-character "#32770".
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    return std::strcmp(name, "#32770") == 0;
}

bool IsKind(HWND window, PromptKind kind) {
    // A box is told apart only by which child control id it holds.
    const int marker = kind == PromptKind::MessageBox ? MessageTextId : FileNameBoxId;
    return GetDlgItem(window, marker) != nullptr;
}

BOOL CALLBACK Visit(HWND window, LPARAM state) {
    auto& search = *reinterpret_cast<Search*>(state);
    // Hidden dialogs are skipped, so a box that has been created but not yet shown is not found.
    if (IsWindowVisible(window) && IsDialogClass(window) && IsKind(window, search.kind)) {
        search.found = window;
        // Returning FALSE stops the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND FindPromptWindow(DWORD threadId, PromptKind kind) {
    Search search{kind};
    EnumThreadWindows(threadId, Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string WindowTextOf(HWND window) {
    char text[4096] = {};
    // Text longer than 4095 characters is cut off; the zeroed buffer keeps the result terminated.
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

std::string MessageBoxText(HWND box) {
    return WindowTextOf(GetDlgItem(box, MessageTextId));
}

void PressPromptButton(HWND box, int button) {
    // Posted rather than sent, so the caller does not block while the box's own thread handles the
    // click; the control's handle goes in lParam as a real click would send it.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

void ConfirmFileDialog(HWND dialog, const std::string& path) {
    // Sent, not posted, so the file name is already in the box when the OK click that follows is
    // handled.
    SendMessageA(GetDlgItem(dialog, FileNameBoxId), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(path.c_str()));
    PressPromptButton(dialog, IDOK);
}
