// Cell positions and rectangles of a sheet, 1-based as the object model counts them.
#pragma once

#include <algorithm>
#include <optional>

// Largest 1-based row and column; the cell and area checks use these as upper bounds.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

struct CellRef {
    int row = 1;
    int column = 1;
};
// Orders by row first, then by column, so sorted cells run row by row: B1 comes before A2.
inline bool operator<(const CellRef& a, const CellRef& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
}
inline bool operator==(const CellRef& a, const CellRef& b) {
    return a.row == b.row && a.column == b.column;
}
inline bool operator!=(const CellRef& a, const CellRef& b) {
    return !(a == b);
}

inline bool IsValidCell(int row, int column) {
    return row >= 1 && row <= kMaxRows && column >= 1 && column <= kMaxColumns;
}

// A rectangle of cells, inclusive on every side.
struct Area {
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;

    static Area Cell(int row, int column) { return Area{row, column, row, column}; }
    // Whole rows span every column, and IsWholeRows recognises such an area from left and right
    // alone.
    static Area WholeRows(int first, int last) { return Area{first, 1, last, kMaxColumns}; }
    static Area WholeColumns(int first, int last) { return Area{1, first, kMaxRows, last}; }
    static Area Sheet() { return Area{1, 1, kMaxRows, kMaxColumns}; }

    int Rows() const { return bottom - top + 1; }
    int Columns() const { return right - left + 1; }
    // Widened before multiplying, because the whole sheet holds 1048576 × 16384, about 1.7e10
    // cells, which is beyond int.
    long long CellCount() const { return static_cast<long long>(Rows()) * Columns(); }
    bool IsSingleCell() const { return top == bottom && left == right; }
    // The whole-sheet area counts as both whole rows and whole columns.
    bool IsWholeRows() const { return left == 1 && right == kMaxColumns; }
    bool IsWholeColumns() const { return top == 1 && bottom == kMaxRows; }
    bool Contains(const CellRef& c) const {
        return c.row >= top && c.row <= bottom && c.column >= left && c.column <= right;
    }
    bool Contains(const Area& a) const {
        return a.top >= top && a.bottom <= bottom && a.left >= left && a.right <= right;
    }
    // Bounds are inclusive, so areas that share only an edge cell count as intersecting.
    bool Intersects(const Area& a) const {
        return a.top <= bottom && a.bottom >= top && a.left <= right && a.right >= left;
    }
    bool IsValid() const {
        return top >= 1 && left >= 1 && bottom <= kMaxRows && right <= kMaxColumns &&
               top <= bottom && left <= right;
    }
    CellRef TopLeft() const { return CellRef{top, left}; }
};
inline bool operator==(const Area& a, const Area& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
inline bool operator!=(const Area& a, const Area& b) {
    return !(a == b);
}

// Takes the overlapping sides: A1:C3 with B2:D4 gives B2:C3.
inline std::optional<Area> Intersection(const Area& a, const Area& b) {
    if (!a.Intersects(b))
        return std::nullopt;
    return Area{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
                std::min(a.right, b.right)};
}

// Gives the smallest rectangle covering both areas, which may include cells in neither: A1 and C3
// give A1:C3.
inline Area BoundingArea(const Area& a, const Area& b) {
    return Area{std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
                std::max(a.right, b.right)};
}
