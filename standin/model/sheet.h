// One worksheet of the live model: its cells (kept sparsely), merges, sizes, hidden rows,
// protection and filter. The automation objects and the window read and change it;
// nothing here knows about COM.
//
// For the window and pictures: `cells` holds every cell that has a value, a formula or a
// format other than the default; a missing cell is an empty one with CellFormat{}.
// Sizes are in points (ColumnWidthPoints, RowHeightPoints, ColumnLeft, RowTop); a hidden
// row is 0 points high. After a change through automation the application calls its
// change listeners (see model/application_model.h).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/cell.h"
#include "model/cell_ref.h"
#include "model/protection.h"

class Workbook;

// One column's condition of an AutoFilter.
struct FilterCondition {
    enum class Kind { Criteria, Values };
    Kind kind = Kind::Criteria;
    std::wstring criteria1;
    std::wstring criteria2;           // empty: only criteria1
    bool orJoin = false;              // xlOr between the two criteria, else xlAnd
    std::vector<std::wstring> values; // Values: the texts shown that pass
};

struct AutoFilterState {
    Area area;                             // header row included
    std::map<int, FilterCondition> fields; // 1-based field within the area
};

// A picture or chart placed on the sheet, drawn by the window; owned by whoever adds it.
struct SheetDrawing {
    virtual ~SheetDrawing() = default;
};

// Column widths in characters of the standard font, row heights in points.
constexpr double kDefaultColumnWidth = 8.38;
constexpr double kDefaultRowHeight = 13.5;

class Sheet {
  public:
    explicit Sheet(std::wstring name) : name(std::move(name)) {}

    std::wstring name;
    std::map<CellRef, Cell> cells;
    std::vector<Area> merges;
    std::map<int, double> columnWidths; // column -> characters, where not the default
    std::map<int, double> rowHeights;   // row -> points, where not the default
    std::set<int> hiddenRows;
    SheetProtection protection;
    std::optional<AutoFilterState> autoFilter;
    // Pictures and charts; the render side keeps what it needs here.
    std::vector<std::shared_ptr<SheetDrawing>> drawings;

    // The workbook the sheet belongs to; empty once the sheet is deleted or its workbook
    // closed, after which every automation call on it fails.
    std::weak_ptr<Workbook> owner;
    bool IsAlive() const { return !owner.expired(); }

    const Cell* Find(const CellRef& ref) const;
    Cell& At(const CellRef& ref);  // creates an empty cell where there is none
    void Tidy(const CellRef& ref); // drops the cell again when it is back to the default
    const CellFormat& FormatAt(const CellRef& ref) const;

    // Every stored cell within `area`, in row order; `fn` may change the cell but not
    // add or remove cells.
    void ForEachStored(const Area& area, const std::function<void(const CellRef&, Cell&)>& fn);
    void ForEachStored(const Area& area,
                       const std::function<void(const CellRef&, const Cell&)>& fn) const;
    std::size_t StoredCount(const Area& area) const;

    // From the first to the last cell with content or format; none on an empty sheet.
    std::optional<Area> UsedArea() const;
    // The cells with a value or formula only.
    std::optional<Area> ContentArea() const;

    // The merged area that holds `ref`, if any.
    std::optional<Area> MergeAt(const CellRef& ref) const;

    double ColumnWidthChars(int column) const;
    double ColumnWidthPoints(int column) const;
    double RowHeightPoints(int row) const; // 0 for a hidden row
    double ColumnLeft(int column) const;   // points from the sheet's left edge
    double RowTop(int row) const;          // points from the sheet's top edge

    bool IsProtected() const { return protection.enabled; }
    // A write to the cells of `area` is refused while the sheet is protected and one of
    // them is locked (every cell is, unless unlocked).
    bool RefusesWrite(const Area& area) const;
};

// Points of a column `chars` characters wide, and the reverse.
double ColumnCharsToPoints(double chars);
