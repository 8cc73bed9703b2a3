/*
 * Carries out edits that clear, delete, merge, copy and paste cells, and the edits that change
 * cell contents finish with RecalculateSheet so that formula values follow. ForEachStored allows
 * no insertion or removal, so callers gather refs during the walk and tidy or erase the cells
 * afterwards. DeleteCells rebuilds the cell map, the merges, the sizes and the hidden rows for the
 * shift. A ClipboardBlock is a row-major grid of rows × columns cells: TakeBlock fills it,
 * Transposed and BlockText read it, and PutBlock writes it back.
 */
#include "model/sheet_editing.h"

#include <algorithm>

#include "model/cell_text.h"
#include "model/formula.h"

void ClearContents(Sheet& sheet, const Area& area) {
    std::vector<CellRef> touched;
    // Formats survive the clear; Tidy afterwards drops the cells that have become default.
    sheet.ForEachStored(area, [&](const CellRef& ref, Cell& cell) {
        cell.value = CellValue{};
        cell.formula.clear();
        touched.push_back(ref);
    });
    for (const CellRef& ref : touched)
        sheet.Tidy(ref);
    RecalculateSheet(sheet);
}

void ClearAll(Sheet& sheet, const Area& area) {
    std::vector<CellRef> touched;
    // Erasing whole cells removes their formats as well as their contents.
    sheet.ForEachStored(area, [&](const CellRef& ref, Cell&) { touched.push_back(ref); });
    for (const CellRef& ref : touched)
        sheet.cells.erase(ref);
    UnmergeCells(sheet, area);
    RecalculateSheet(sheet);
}

namespace {

// Where a cell goes when `area` is deleted; false when it is deleted with it.
bool Shifted(const Area& area, bool shiftUp, const CellRef& from, CellRef& to) {
    // Only cells in the area's columns below it (shiftUp) or in its rows to the right of it move.
    // Example: deleting B2:C3 upward moves B5 to B3 and leaves D5 where it is.
    to = from;
    if (area.Contains(from))
        return false;
    if (shiftUp) {
        if (from.column >= area.left && from.column <= area.right && from.row > area.bottom)
            to.row -= area.Rows();
    } else if (from.row >= area.top && from.row <= area.bottom && from.column > area.right) {
        to.column -= area.Columns();
    }
    return true;
}

// Entries inside [first, last] are dropped, and later entries move down by the count deleted; with
// first 3 and last 4, index 6 becomes 4.
template <class Map> Map ShiftIndexMap(const Map& map, int first, int last) {
    Map shifted;
    for (const auto& [index, value] : map) {
        if (index < first)
            shifted[index] = value;
        else if (index > last)
            shifted[index - (last - first + 1)] = value;
    }
    return shifted;
}

} // namespace

void DeleteCells(Sheet& sheet, const Area& area, bool shiftUp) {
    // Whole rows always shift up and whole columns always shift left, whatever `shiftUp` says.
    if (area.IsWholeRows())
        shiftUp = true;
    else if (area.IsWholeColumns())
        shiftUp = false;
    std::map<CellRef, Cell> moved;
    for (auto& [ref, cell] : sheet.cells) {
        CellRef to;
        if (Shifted(area, shiftUp, ref, to))
            moved.emplace(to, std::move(cell));
    }
    sheet.cells = std::move(moved);

    std::vector<Area> merges;
    for (const Area& merge : sheet.merges) {
        // Any merge that overlaps the deleted area is dropped.
        if (merge.Intersects(area))
            continue;
        CellRef topLeft, bottomRight;
        Shifted(area, shiftUp, merge.TopLeft(), topLeft);
        Shifted(area, shiftUp, CellRef{merge.bottom, merge.right}, bottomRight);
        Area result{topLeft.row, topLeft.column, bottomRight.row, bottomRight.column};
        // A merge only partly in the moving strip would be torn apart: it goes.
        if (result.Rows() == merge.Rows() && result.Columns() == merge.Columns())
            merges.push_back(result);
    }
    sheet.merges = std::move(merges);

    if (area.IsWholeRows()) {
        sheet.rowHeights = ShiftIndexMap(sheet.rowHeights, area.top, area.bottom);
        std::set<int> hidden;
        for (int row : sheet.hiddenRows) {
            if (row < area.top)
                hidden.insert(row);
            else if (row > area.bottom)
                hidden.insert(row - area.Rows());
        }
        sheet.hiddenRows = std::move(hidden);
    }
    if (area.IsWholeColumns())
        sheet.columnWidths = ShiftIndexMap(sheet.columnWidths, area.left, area.right);
    // An overlapping filter is removed, and every hidden row is shown again, not only those the
    // filter hid.
    if (sheet.autoFilter && sheet.autoFilter->area.Intersects(area)) {
        sheet.autoFilter.reset();
        sheet.hiddenRows.clear();
    }
    RecalculateSheet(sheet);
}

void UnmergeCells(Sheet& sheet, const Area& area) {
    // A merge touching `area` even by one cell is removed whole.
    sheet.merges.erase(std::remove_if(sheet.merges.begin(), sheet.merges.end(),
                                      [&](const Area& merge) { return merge.Intersects(area); }),
                       sheet.merges.end());
}

static void MergeOne(Sheet& sheet, const Area& area) {
    // A single-cell area is left unchanged. Otherwise, overlapping merges are removed first so
    // that the new area does not overlap them; the other cells keep their formats.
    if (area.IsSingleCell())
        return;
    UnmergeCells(sheet, area);
    // Only the top-left value survives, as when the application's alerts are answered.
    std::vector<CellRef> cleared;
    sheet.ForEachStored(area, [&](const CellRef& ref, Cell& cell) {
        if (ref == area.TopLeft())
            return;
        cell.value = CellValue{};
        cell.formula.clear();
        cleared.push_back(ref);
    });
    for (const CellRef& ref : cleared)
        sheet.Tidy(ref);
    sheet.merges.push_back(area);
}

void MergeCells(Sheet& sheet, const Area& area, bool across) {
    if (!across) {
        MergeOne(sheet, area);
    } else {
        // With `across`, each row of the area becomes its own merge.
        for (int row = area.top; row <= area.bottom; ++row)
            MergeOne(sheet, Area{row, area.left, row, area.right});
    }
    RecalculateSheet(sheet);
}

ClipboardBlock TakeBlock(const Sheet& sheet, const std::vector<Area>& areas) {
    ClipboardBlock block;
    std::optional<Area> used = sheet.UsedArea();
    std::vector<Area> parts;
    for (Area area : areas) {
        // Whole rows and whole columns are cut to the used area, which is A1 on an empty sheet;
        // the max keeps at least one column or row. Example: rows 2:3 on a sheet used out to
        // column E take columns 1 to 5.
        if (area.IsWholeRows() || area.IsWholeColumns()) {
            Area limit = used.value_or(Area::Cell(1, 1));
            if (area.IsWholeRows())
                area.right = std::max(area.left, std::min(area.right, limit.right));
            if (area.IsWholeColumns())
                area.bottom = std::max(area.top, std::min(area.bottom, limit.bottom));
        }
        parts.push_back(area);
        // The areas are stacked downwards; the block is as wide as the widest area, and narrower
        // areas leave default cells on their right.
        block.rows += area.Rows();
        block.columns = std::max(block.columns, area.Columns());
    }
    block.cells.resize(static_cast<std::size_t>(block.rows) * block.columns);
    int rowBase = 0;
    for (const Area& area : parts) {
        sheet.ForEachStored(area, [&](const CellRef& ref, const Cell& cell) {
            // Example: for the second area, with rowBase 3 and 4 block columns, a cell one row
            // down and two columns in goes to index (3+1)·4 + 2 = 18.
            std::size_t index =
                static_cast<std::size_t>(rowBase + ref.row - area.top) * block.columns +
                (ref.column - area.left);
            block.cells[index] = cell;
        });
        rowBase += area.Rows();
    }
    return block;
}

bool PutBlock(Sheet& sheet, const CellRef& at, const ClipboardBlock& block, PasteKind kind,
              bool skipBlanks) {
    if (block.rows == 0 || block.columns == 0)
        return true;
    Area target{at.row, at.column, at.row + block.rows - 1, at.column + block.columns - 1};
    // A target running off the sheet writes nothing.
    if (!target.IsValid())
        return false;
    for (int r = 0; r < block.rows; ++r) {
        for (int c = 0; c < block.columns; ++c) {
            const Cell& source = block.cells[static_cast<std::size_t>(r) * block.columns + c];
            // With skipBlanks, the target cell is left as it is wherever the source has no
            // content.
            if (skipBlanks && !source.HasContent())
                continue;
            CellRef ref{at.row + r, at.column + c};
            Cell& cell = sheet.At(ref);
            switch (kind) {
            // All replaces the whole cell, format included; Values keeps the target's format and
            // drops its formula; Formats leaves the contents alone.
            case PasteKind::All:
                cell = source;
                break;
            case PasteKind::Values:
                cell.value = source.value;
                cell.formula.clear();
                break;
            case PasteKind::Formulas:
                cell.value = source.value;
                cell.formula = source.formula;
                break;
            case PasteKind::Formats:
                cell.format = source.format;
                break;
            }
            // Tidy drops the cell again when the paste has left it at the default.
            sheet.Tidy(ref);
        }
    }
    RecalculateSheet(sheet);
    return true;
}

ClipboardBlock Transposed(const ClipboardBlock& block) {
    ClipboardBlock turned;
    turned.rows = block.columns;
    turned.columns = block.rows;
    turned.cells.resize(block.cells.size());
    // Cell (r, c) moves to (c, r): a 2×3 block becomes 3×2, and source (0, 2) lands at index 2·2 +
    // 0 = 4.
    for (int r = 0; r < block.rows; ++r)
        for (int c = 0; c < block.columns; ++c)
            turned.cells[static_cast<std::size_t>(c) * turned.columns + r] =
                block.cells[static_cast<std::size_t>(r) * block.columns + c];
    return turned;
}

std::wstring BlockText(const ClipboardBlock& block) {
    std::wstring text;
    for (int r = 0; r < block.rows; ++r) {
        for (int c = 0; c < block.columns; ++c) {
            if (c)
                text += L'\t';
            text += GeneralText(block.cells[static_cast<std::size_t>(r) * block.columns + c].value);
        }
        // Every row, the last one included, ends with CR LF.
        text += L"\r\n";
    }
    return text;
}
