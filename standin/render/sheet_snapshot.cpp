/*
 * Answers the painter's questions about a snapshot. Each lookup falls back to the default width or
 * height when a column or row has no entry in its map.
 */
#include "sheet_snapshot.h"

#include <cmath>

double ColumnWidthPointsFromCharacters(double characters) {
    if (characters <= 0)
        return 0;
    // 8.43 characters give 8.43 × 7 + 5 = 64.01, rounded to 64 pixels, which is 48 points.
    const double pixels = std::floor(characters * 7 + 5 + 0.5);
    return pixels * 0.75;
}

const SnapshotCell* SheetSnapshot::CellAt(int row, int column) const {
    const auto found = cells.find({row, column});
    return found == cells.end() ? nullptr : &found->second;
}

// Searches the merges in order and returns the first that covers the cell.
const SnapshotArea* SheetSnapshot::MergeAt(int row, int column) const {
    for (const auto& merge : merges)
        if (merge.Contains(row, column))
            return &merge;
    return nullptr;
}

double SheetSnapshot::ColumnWidth(int column) const {
    const auto found = columnWidths.find(column);
    return found == columnWidths.end() ? defaultColumnWidth : found->second;
}

double SheetSnapshot::RowHeight(int row) const {
    // A hidden row counts as 0 points even if it has its own height set.
    if (hiddenRows.count(row))
        return 0;
    const auto found = rowHeights.find(row);
    return found == rowHeights.end() ? defaultRowHeight : found->second;
}

// Sums the defaults at once and corrects for the few columns and rows that differ, so a
// position far down the sheet costs no walk over every row above it.
double SheetSnapshot::ColumnLeft(int column) const {
    // The maps are sorted, so the loop stops at the first key at or past the column. With column 2
    // at 60 points, column 5 starts at 4 × 48 + (60 − 48) = 204.
    double left = (column - 1) * defaultColumnWidth;
    for (auto it = columnWidths.begin(); it != columnWidths.end() && it->first < column; ++it)
        left += it->second - defaultColumnWidth;
    return left;
}

double SheetSnapshot::RowTop(int row) const {
    double top = (row - 1) * defaultRowHeight;
    for (auto it = rowHeights.begin(); it != rowHeights.end() && it->first < row; ++it)
        top += it->second - defaultRowHeight;
    // Each hidden row above has already been counted at its own or the default height, so that
    // height is taken back out.
    for (auto it = hiddenRows.begin(); it != hiddenRows.end() && *it < row; ++it) {
        const auto set = rowHeights.find(*it);
        top -= set == rowHeights.end() ? defaultRowHeight : set->second;
    }
    return top;
}
