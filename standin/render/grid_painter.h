// Draws a sheet snapshot with GDI at 96 pixels an inch (a point is 4/3 pixel): an area
// of cells as a picture of the range, or the window's view with its headers.
#pragma once

#include <windows.h>

#include <string>

#include "picture.h"
#include "sheet_snapshot.h"

int PixelsFromPoints(double points);

// "A", "Z", "AA", ... "XFD".
std::wstring ColumnHeading(int column);

// The size in pixels of the picture of `area`.
SIZE AreaPixelSize(const SheetSnapshot& snapshot, const SnapshotArea& area);

// Draws `area` as the cells look, its top-left corner at `origin`: fills, the grid with
// its closing right and bottom lines, merged areas, texts, and the pictures lying over
// it, all clipped to the area.
void PaintArea(HDC dc, const SheetSnapshot& snapshot, const SnapshotArea& area, POINT origin);

// The picture of an area, as the clipboard gets it; empty when the area is too large
// for a picture.
Picture PictureOfArea(const SheetSnapshot& snapshot, const SnapshotArea& area);

// Where the window's view of a sheet starts.
struct SheetViewOrigin {
    int firstRow = 1;
    int firstColumn = 1;
};

constexpr int kColumnHeaderHeight = 20;
constexpr int kRowHeaderWidth = 46;

// Draws the view of a sheet into `bounds`: column letters along the top, row numbers
// down the left, and the cells from `origin` on for as far as the bounds reach.
void PaintSheetView(HDC dc, const SheetSnapshot& snapshot, const RECT& bounds,
                    const SheetViewOrigin& origin);

// The cells that PaintSheetView shows, whole or in part.
SnapshotArea VisibleArea(const SheetSnapshot& snapshot, const RECT& bounds,
                         const SheetViewOrigin& origin);
