// What a sheet looks like at one moment, everything the painter needs to draw it:
// column widths and row heights in points, the cells with their display texts and
// looks, merged areas, and the pictures that lie over the grid.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "number_format_display.h"
#include "picture.h"

// Horizontal alignments as the object model numbers them.
constexpr int kAlignmentGeneral = 1;
constexpr int kAlignmentLeft = -4131;
constexpr int kAlignmentCenter = -4108;
constexpr int kAlignmentRight = -4152;
constexpr int kAlignmentJustify = -4130;
constexpr int kAlignmentDistributed = -4117;

// The grid of a new sheet: 8.43 characters of the standard font (64 pixels) by 13.5
// points (18 pixels).
constexpr double kDefaultColumnWidthPoints = 48;
constexpr double kDefaultRowHeightPoints = 13.5;

// The grid's bounds.
constexpr int kLastSnapshotRow = 1048576;
constexpr int kLastSnapshotColumn = 16384;

// A column width as the file keeps it (characters of the standard font's digits) in
// points: seven pixels a character and five of padding, at 96 pixels an inch.
double ColumnWidthPointsFromCharacters(double characters);

struct CellLook {
    std::wstring fontName = L"\u5B8B\u4F53"; // 宋体, the standard font
    double fontSize = 11;
    std::uint32_t fontColor = 0; // 0x00BBGGRR
    bool bold = false;
    std::optional<std::uint32_t> fillColor; // none: the sheet's white shows
    int horizontalAlignment = kAlignmentGeneral;
};

struct SnapshotCell {
    DisplayText display;
    CellValueKind kind = CellValueKind::Empty; // the General alignment goes by it
    CellLook look;
};

// 1-based, inclusive.
struct SnapshotArea {
    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = 1;
    int lastColumn = 1;

    bool Contains(int row, int column) const {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    bool Intersects(const SnapshotArea& other) const {
        return firstRow <= other.lastRow && other.firstRow <= lastRow &&
               firstColumn <= other.lastColumn && other.firstColumn <= lastColumn;
    }
};

// A picture or a chart lying over the grid, placed in points from the sheet's top-left
// corner. A chart with nothing pasted in it has no picture and shows as a framed
// white area.
struct SnapshotPicture {
    double left = 0, top = 0, width = 0, height = 0;
    std::shared_ptr<const Picture> picture;
    bool framed = false;
};

struct SheetSnapshot {
    std::map<std::pair<int, int>, SnapshotCell> cells; // by (row, column); empty cells absent
    double defaultColumnWidth = kDefaultColumnWidthPoints;
    double defaultRowHeight = kDefaultRowHeightPoints;
    std::map<int, double> columnWidths; // points, where not the default
    std::map<int, double> rowHeights;   // points, where not the default
    std::set<int> hiddenRows;           // a hidden row is 0 points high
    std::vector<SnapshotArea> merges;
    std::vector<SnapshotPicture> pictures; // in z-order, the last on top

    const SnapshotCell* CellAt(int row, int column) const;
    const SnapshotArea* MergeAt(int row, int column) const;

    double ColumnWidth(int column) const;
    double RowHeight(int row) const;
    // Distance in points from the sheet's left edge to the column's left edge, and from
    // the top edge to the row's top edge.
    double ColumnLeft(int column) const;
    double RowTop(int row) const;
};
