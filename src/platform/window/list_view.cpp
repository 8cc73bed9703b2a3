// The report list view's items: appended, written and read by index from 0.
#include <windows.h>

#include <commctrl.h>

#include "platform/window/unit_registry.h"
#include "platform/window/window_runtime.h"

namespace {

HWND ListViewWindow(const char* unit) {
    Unit* found = FindUnit(unit);
    return found && found->description->kind == UnitKind::ListView ? found->window : nullptr;
}

} // namespace

// Appends an empty row at the end by inserting at the index equal to the current count; the answer
// is the new row's index, or -1 when the unit is no list view or the insert fails.
int ListViewInsertItem(const char* unit) {
    HWND list = ListViewWindow(unit);
    if (!list)
        return -1;
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    item.pszText = const_cast<char*>("");
    return static_cast<int>(
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

void ListViewSetItemText(const char* unit, int item, int column, const HeapText& text) {
    HWND list = ListViewWindow(unit);
    if (!list)
        return;
    LVITEMA subItem{};
    // The column goes in iSubItem and the row in wParam; column 0 is the item's own text.
    subItem.iSubItem = column;
    subItem.pszText = const_cast<char*>(text.c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, item, reinterpret_cast<LPARAM>(&subItem));
}

int ListViewGetItemCount(const char* unit) {
    HWND list = ListViewWindow(unit);
    // A missing unit, or one of another kind, counts as an empty list.
    return list ? static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

HeapText ListViewGetItemText(const char* unit, int item, int column) {
    HWND list = ListViewWindow(unit);
    if (!list)
        return {};
    // The control answers only as much as the buffer holds, so grow it until the text
    // comes back shorter than the buffer.
    for (size_t size = 256;; size *= 2) {
        std::string buffer(size, '\0');
        LVITEMA subItem{};
        subItem.iSubItem = column;
        subItem.pszText = buffer.data();
        subItem.cchTextMax = static_cast<int>(size);
        const auto length = static_cast<size_t>(
            SendMessageA(list, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&subItem)));
        // Fitting means at least one byte to spare: a 300-byte text in a 256-byte buffer comes
        // back as 255, so the loop retries with 512, gets 300, and 301 < 512 ends it.
        if (length + 1 < size) {
            buffer.resize(length);
            return buffer;
        }
    }
}
