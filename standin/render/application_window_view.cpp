// What the application's main window shows: the active workbook's active sheet as a
// grid from A1, and the workbook's sheet tabs, the active one raised. A click on a tab
// activates that sheet.
#include <algorithm>

#include "grid_painter.h"
#include "model/application_model.h"
#include "model_snapshot.h"
#include "render_hooks.h"
#include "sheet_tabs.h"

namespace {

// The grey ground shown when there is no active workbook or the active one is closed.
constexpr COLORREF kNoWorkbookFill = RGB(171, 171, 171);

struct WindowLayout {
    RECT grid;
    RECT tabs;
};

// The tab strip takes the bottom kSheetTabStripHeight pixels and the grid takes the rest. When the
// window is shorter than the strip, the split stays at the top: the grid gets no height and the
// tabs take the whole client area.
WindowLayout LayOut(const RECT& client) {
    const LONG split = std::max(client.top, client.bottom - kSheetTabStripHeight);
    return {RECT{client.left, client.top, client.right, split},
            RECT{client.left, split, client.right, client.bottom}};
}

std::vector<std::wstring> SheetNames(const Workbook& book) {
    std::vector<std::wstring> names;
    for (const auto& sheet : book.sheets)
        names.push_back(sheet->name);
    return names;
}

// Painting and click handling both go through this, so they agree on which workbook is shown. The
// result is null for a missing or closed workbook.
std::shared_ptr<Workbook> ShownWorkbook() {
    const auto& book = TheApplication().active;
    return book && !book->closed ? book : nullptr;
}

void PaintWorkbook(HDC dc, const Workbook& book, const RECT& client) {
    const WindowLayout layout = LayOut(client);
    if (const auto sheet = book.ActiveSheet()) {
        const SheetViewOrigin origin;
        // Sizes first, to know which cells show; then only those are taken.
        const SnapshotArea visible =
            VisibleArea(SnapshotOfSheet(*sheet, Area{1, 1, 1, 1}), layout.grid, origin);
        // The second snapshot holds only the cells that fit. PaintSheetView works out the same
        // visible area again from it.
        const Area cells{visible.firstRow, visible.firstColumn, visible.lastRow,
                         visible.lastColumn};
        PaintSheetView(dc, SnapshotOfSheet(*sheet, cells), layout.grid, origin);
    }
    const auto tabs = LayOutSheetTabs(dc, SheetNames(book), layout.tabs);
    // The active sheet's index picks which tab is drawn raised.
    PaintSheetTabs(dc, tabs, book.activeSheet, layout.tabs);
}

} // namespace

void PaintApplicationWindow(HWND, HDC target, const RECT& client) {
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        return;
    // Drawn off screen first, so the window never shows a half-painted grid.
    UniqueMemoryDc dc(CreateCompatibleDC(target));
    UniqueBitmap bitmap(CreateCompatibleBitmap(target, width, height));
    if (!dc || !bitmap)
        return;
    {
        // The inner block puts the DC's previous bitmap back before the bitmap and memory DC are
        // destroyed at the end of the function.
        ScopedSelection selected(dc.get(), bitmap.get());
        // This maps the client rectangle's top-left to bitmap pixel (0,0), so the painters can
        // take the client rectangle as given. The origin is reset before BitBlt, whose source then
        // starts at (0,0).
        SetWindowOrgEx(dc.get(), client.left, client.top, nullptr);
        const auto book = ShownWorkbook();
        if (book) {
            PaintWorkbook(dc.get(), *book, client);
        } else {
            UniqueBrush fill(CreateSolidBrush(kNoWorkbookFill));
            FillRect(dc.get(), &client, fill.get());
        }
        SetWindowOrgEx(dc.get(), 0, 0, nullptr);
        BitBlt(target, client.left, client.top, width, height, dc.get(), 0, 0, SRCCOPY);
    }
}

// The tabs are laid out again with a window DC, so their measured text widths and hit areas match
// what was painted.
bool ApplicationWindowClicked(HWND window, int x, int y) {
    const auto book = ShownWorkbook();
    if (!book)
        return false;
    RECT client;
    GetClientRect(window, &client);
    const WindowLayout layout = LayOut(client);
    HDC dc = GetDC(window);
    const auto tabs = LayOutSheetTabs(dc, SheetNames(*book), layout.tabs);
    ReleaseDC(window, dc);
    const int clicked = SheetTabAt(tabs, x, y);
    if (clicked < 0)
        return false;
    // A click on the tab that is already active still counts as handled, but it sends no change
    // notification.
    if (static_cast<size_t>(clicked) != book->activeSheet) {
        book->activeSheet = static_cast<size_t>(clicked);
        TheApplication().NotifyChanged();
    }
    return true;
}
