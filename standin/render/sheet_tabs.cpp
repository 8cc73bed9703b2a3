/*
 * Lays out, paints and hit-tests a row of named tabs inside a strip rectangle. LayOutSheetTabs
 * measures each name in the bold font and places the boxes left to right, one pixel overlapped.
 * PaintSheetTabs draws from those boxes, and SheetTabAt maps a point back to an index, so both
 * must get the same vector the layout produced. Measuring in bold keeps every box wide enough for
 * its name whichever tab is painted active. Both fonts are created on first use and kept in
 * function statics.
 */
#include "sheet_tabs.h"

#include "gdi_handles.h"

namespace {

// Space on each side of a name, so a name 40 pixels wide gives a tab 64 pixels wide.
constexpr int kTabPadding = 12;
constexpr int kFirstTabOffset = 8;
constexpr COLORREF kStripFill = RGB(225, 225, 225);
constexpr COLORREF kTabFill = RGB(240, 240, 240);
constexpr COLORREF kActiveTabFill = RGB(255, 255, 255);
constexpr COLORREF kTabLine = RGB(160, 160, 160);
constexpr COLORREF kActiveTabText = RGB(33, 115, 70);

// Each font is created once, on the first call; the negative height asks for a character height of
// 12 pixels.
HFONT TabFont(bool bold) {
    static UniqueFont normal(CreateFontW(
        -12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"\u5B8B\u4F53"));
    static UniqueFont heavy(CreateFontW(
        -12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"\u5B8B\u4F53"));
    return bold ? heavy.get() : normal.get();
}

// A new brush for each fill, held by UniqueBrush only for this call.
void Fill(HDC dc, const RECT& rect, COLORREF color) {
    UniqueBrush brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush.get());
}

} // namespace

std::vector<SheetTab> LayOutSheetTabs(HDC dc, const std::vector<std::wstring>& names,
                                      const RECT& strip) {
    std::vector<SheetTab> tabs;
    // Bold is the wider face, so a tab laid out here still fits its name when painted active.
    ScopedSelection font(dc, TabFont(true));
    int x = strip.left + kFirstTabOffset;
    for (const auto& name : names) {
        SIZE size{};
        GetTextExtentPoint32W(dc, name.c_str(), static_cast<int>(name.size()), &size);
        const int width = size.cx + 2 * kTabPadding;
        // The box stops 3 pixels above the strip's bottom edge.
        tabs.push_back({name, RECT{x, strip.top, x + width, strip.bottom - 3}});
        // Neighbours share a border column: a first tab at left+8 with width 64 spans 8 to 72, and
        // the next one starts at 71.
        x += width - 1;
    }
    return tabs;
}

// An `active` index beyond the tabs paints every tab as inactive.
void PaintSheetTabs(HDC dc, const std::vector<SheetTab>& tabs, size_t active, const RECT& strip) {
    Fill(dc, strip, kStripFill);
    // A one-pixel line runs along the top of the strip, above all the tabs.
    Fill(dc, {strip.left, strip.top, strip.right, strip.top + 1}, kTabLine);
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < tabs.size(); ++i) {
        const bool isActive = i == active;
        RECT box = tabs[i].box;
        Fill(dc, box, kTabLine);
        // The active tab's inside starts at the box top and covers the strip's top line there, so
        // that tab looks open toward the area above.
        RECT inside{box.left + 1, box.top + (isActive ? 0 : 1), box.right - 1, box.bottom - 1};
        Fill(dc, inside, isActive ? kActiveTabFill : kTabFill);
        ScopedSelection font(dc, TabFont(isActive));
        SetTextColor(dc, isActive ? kActiveTabText : RGB(0, 0, 0));
        // The text is centred in the whole box, not the inside. DT_NOPREFIX shows an ampersand in
        // a name as it is.
        DrawTextW(dc, tabs[i].name.c_str(), static_cast<int>(tabs[i].name.size()), &box,
                  DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    }
}

// The first match wins. PtInRect leaves out the right edge, so the shared column at x+width-1
// falls only inside the right-hand tab.
int SheetTabAt(const std::vector<SheetTab>& tabs, int x, int y) {
    const POINT point{x, y};
    for (size_t i = 0; i < tabs.size(); ++i)
        if (PtInRect(&tabs[i].box, point))
            return static_cast<int>(i);
    return -1;
}
