/*
 * Copies text with its terminating null into movable global memory and hands that to the clipboard
 * as CF_UNICODETEXT.
 */
#include "system_clipboard.h"

#include <windows.h>

#include <cstring>

bool PutTextOnSystemClipboard(const std::wstring& text) {
    // The terminator is included: "ab" needs 3 * 2 = 6 bytes.
    std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        return false;
    void* data = GlobalLock(memory);
    std::memcpy(data, text.c_str(), bytes);
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!placed)
        GlobalFree(memory); // still ours when the clipboard refused it
    return placed;
}
