/*
 * Keeps the sheet's sparse cell map, which is ordered by row and then column, and answers queries
 * over it. A missing cell reads as the shared default format, and Tidy drops cells that are back
 * to the default. ForEachStored is the walker that StoredCount and RefusesWrite build on, and its
 * const form goes through the mutable one. Column and row positions start from all-default sizes
 * and are corrected for each sized or hidden entry.
 */
#include "model/sheet.h"

#include <cmath>

namespace {
const CellFormat kDefaultFormat{};
}

const Cell* Sheet::Find(const CellRef& ref) const {
    auto it = cells.find(ref);
    return it == cells.end() ? nullptr : &it->second;
}

Cell& Sheet::At(const CellRef& ref) {
    return cells[ref];
}

void Sheet::Tidy(const CellRef& ref) {
    auto it = cells.find(ref);
    if (it != cells.end() && it->second.IsDefault())
        cells.erase(it);
}

const CellFormat& Sheet::FormatAt(const CellRef& ref) const {
    const Cell* cell = Find(ref);
    return cell ? cell->format : kDefaultFormat;
}

void Sheet::ForEachStored(const Area& area, const std::function<void(const CellRef&, Cell&)>& fn) {
    // A large area over a small sheet walks the sheet; a small area looks each row up.
    if (static_cast<long long>(cells.size()) < area.Rows() * 4LL) {
        for (auto& [ref, cell] : cells)
            if (area.Contains(ref))
                fn(ref, cell);
        return;
    }
    for (int row = area.top; row <= area.bottom; ++row) {
        // Relies on the map's row-then-column order: each row starts at (row, left) and stops when
        // the row changes or the column passes `right`.
        auto it = cells.lower_bound(CellRef{row, area.left});
        for (; it != cells.end() && it->first.row == row && it->first.column <= area.right; ++it)
            fn(it->first, it->second);
    }
}

void Sheet::ForEachStored(const Area& area,
                          const std::function<void(const CellRef&, const Cell&)>& fn) const {
    const_cast<Sheet*>(this)->ForEachStored(
        area, [&](const CellRef& ref, Cell& cell) { fn(ref, static_cast<const Cell&>(cell)); });
}

std::size_t Sheet::StoredCount(const Area& area) const {
    std::size_t count = 0;
    ForEachStored(area, [&](const CellRef&, const Cell&) { ++count; });
    return count;
}

static std::optional<Area> Bounds(const std::map<CellRef, Cell>& cells, bool contentOnly) {
    std::optional<Area> area;
    for (const auto& [ref, cell] : cells) {
        if (contentOnly && !cell.HasContent())
            continue;
        Area one = Area::Cell(ref.row, ref.column);
        area = area ? BoundingArea(*area, one) : one;
    }
    return area;
}

std::optional<Area> Sheet::UsedArea() const {
    std::optional<Area> area = Bounds(cells, false);
    // A merge widens the used area even where none of its cells is stored.
    for (const Area& merge : merges)
        area = area ? BoundingArea(*area, merge) : merge;
    return area;
}

std::optional<Area> Sheet::ContentArea() const {
    return Bounds(cells, true);
}

std::optional<Area> Sheet::MergeAt(const CellRef& ref) const {
    for (const Area& merge : merges)
        if (merge.Contains(ref))
            return merge;
    return std::nullopt;
}

double ColumnCharsToPoints(double chars) {
    // Seven pixels per character of the standard font plus five of padding, at 96 DPI.
    if (chars <= 0)
        return 0;
    // Example: the default 8.38 characters gives 8.38·7 + 5 = 63.66, rounded to 64 pixels, which
    // is 64 · 0.75 = 48 points.
    return std::floor(chars * 7 + 5 + 0.5) * 0.75;
}

double Sheet::ColumnWidthChars(int column) const {
    auto it = columnWidths.find(column);
    return it == columnWidths.end() ? kDefaultColumnWidth : it->second;
}

double Sheet::ColumnWidthPoints(int column) const {
    return ColumnCharsToPoints(ColumnWidthChars(column));
}

double Sheet::RowHeightPoints(int row) const {
    if (hiddenRows.count(row))
        return 0;
    auto it = rowHeights.find(row);
    return it == rowHeights.end() ? kDefaultRowHeight : it->second;
}

double Sheet::ColumnLeft(int column) const {
    // Example: for column 3 with column 1 set to 10 characters (56.25 points), the result is 2·48
    // + (56.25 − 48) = 104.25.
    double left = (column - 1) * ColumnCharsToPoints(kDefaultColumnWidth);
    for (const auto& [c, chars] : columnWidths) {
        if (c >= column)
            break;
        left += ColumnCharsToPoints(chars) - ColumnCharsToPoints(kDefaultColumnWidth);
    }
    return left;
}

double Sheet::RowTop(int row) const {
    double top = (row - 1) * kDefaultRowHeight;
    for (const auto& [r, points] : rowHeights) {
        if (r >= row)
            break;
        top += points - kDefaultRowHeight;
    }
    // A hidden row takes up 0 points, so its full height, whether custom or default, is taken back
    // off; any custom height was already counted in the loop above.
    for (int r : hiddenRows) {
        if (r >= row)
            break;
        auto it = rowHeights.find(r);
        top -= it == rowHeights.end() ? kDefaultRowHeight : it->second;
    }
    return top;
}

bool Sheet::RefusesWrite(const Area& area) const {
    if (!protection.enabled)
        return false;
    // Missing cells have the default format, which is locked.
    if (static_cast<long long>(StoredCount(area)) < area.CellCount())
        return true;
    bool locked = false;
    ForEachStored(area, [&](const CellRef&, const Cell& cell) { locked |= cell.format.locked; });
    return locked;
}
