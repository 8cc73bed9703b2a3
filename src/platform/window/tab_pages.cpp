/*
 * Fills a tab control with its titles from the window's page table and, when the selection
 * changes, shows the units whose page is the selected one. Both functions read the same
 * LoadedWindow; page numbers count from 1 while the tab control counts from 0.
 */
#include "platform/window/tab_pages.h"

#include <cstring>

#include <windows.h>

#include <commctrl.h>

void AddTabPages(LoadedWindow& window, const Unit& tabControl) {
    int index = 0;
    for (const TabPageDescription& page : window.description->pages) {
        if (std::strcmp(page.tabControl, tabControl.description->name) != 0)
            continue;
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(page.title);
        // index grows only for this control's rows, so its tabs sit at 0, 1, 2 in table order.
        SendMessageA(tabControl.window, TCM_INSERTITEMA, index++, reinterpret_cast<LPARAM>(&item));
    }
    // For example, selectedPage 2 selects tab index 1.
    SendMessageA(tabControl.window, TCM_SETCURSEL, window.description->selectedPage - 1, 0);
}

void ShowSelectedPage(LoadedWindow& window, HWND tabControl) {
    Unit* tab = nullptr;
    for (Unit& unit : window.units)
        if (unit.window == tabControl)
            tab = &unit;
    if (!tab)
        return;
    // With no selection TCM_GETCURSEL gives -1, so selected becomes 0 and every unit numbered from
    // page 1 is hidden.
    const int selected = static_cast<int>(SendMessageA(tabControl, TCM_GETCURSEL, 0, 0)) + 1;
    for (Unit& unit : window.units) {
        const UnitDescription& d = *unit.description;
        if (!unit.window || !d.parent || std::strcmp(d.parent, tab->description->name) != 0)
            continue;
        ShowWindow(unit.window, d.page == selected ? SW_SHOWNA : SW_HIDE);
    }
}
