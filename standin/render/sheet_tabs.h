// The strip of sheet tabs along the bottom of the application's window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

constexpr int kSheetTabStripHeight = 26;

struct SheetTab {
    std::wstring name;
    RECT box;
};

// Lays the tabs out from the left of `strip`, each as wide as its name.
std::vector<SheetTab> LayOutSheetTabs(HDC dc, const std::vector<std::wstring>& names,
                                      const RECT& strip);

void PaintSheetTabs(HDC dc, const std::vector<SheetTab>& tabs, size_t active, const RECT& strip);

// The index of the tab at (x, y); -1 when none is there.
int SheetTabAt(const std::vector<SheetTab>& tabs, int x, int y);
