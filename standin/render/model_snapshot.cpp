/*
 * Copies a live sheet into the painter's snapshot. SnapshotOfSheet takes the sizes in points, the
 * hidden rows, every merge and every drawing, and sends each stored cell inside the requested area
 * through SnapshotOfCell, which formats the cell's value for display and copies its font, fill and
 * alignment.
 */
#include "model_snapshot.h"

#include "placed_drawing.h"

namespace {

// Kinds with no display counterpart fall to Empty, which FormatForDisplay shows as blank text.
CellValueKind DisplayKindOf(ValueKind kind) {
    switch (kind) {
    case ValueKind::Number:
        return CellValueKind::Number;
    case ValueKind::Text:
        return CellValueKind::Text;
    case ValueKind::Boolean:
        return CellValueKind::Logical;
    case ValueKind::Error:
        return CellValueKind::Error;
    default:
        return CellValueKind::Empty;
    }
}

SnapshotCell SnapshotOfCell(const Cell& cell) {
    SnapshotCell shown;
    // Every value field is filled whatever the kind; FormatForDisplay reads only the one `kind`
    // selects, and the text view is read only within that call.
    CellValueView value;
    value.kind = DisplayKindOf(cell.value.kind);
    value.number = cell.value.number;
    value.logical = cell.value.boolean;
    value.text = cell.value.text;
    shown.display = FormatForDisplay(value, cell.format.numberFormat);
    shown.kind = value.kind;
    shown.look.fontName = cell.format.fontName;
    shown.look.fontSize = cell.format.fontSize;
    shown.look.fontColor = cell.format.fontColor;
    shown.look.bold = cell.format.bold;
    shown.look.fillColor = cell.format.fill;
    shown.look.horizontalAlignment = cell.format.horizontalAlignment;
    return shown;
}

} // namespace

SnapshotArea SnapshotAreaOf(const Area& area) {
    return {area.top, area.left, area.bottom, area.right};
}

SheetSnapshot SnapshotOfSheet(const Sheet& sheet, const Area& cells) {
    SheetSnapshot snapshot;
    snapshot.defaultColumnWidth = ColumnCharsToPoints(kDefaultColumnWidth);
    snapshot.defaultRowHeight = kDefaultRowHeight;
    // Column widths are stored in characters and turned into points here; row heights are copied
    // as they are.
    for (const auto& [column, characters] : sheet.columnWidths)
        snapshot.columnWidths[column] = ColumnCharsToPoints(characters);
    snapshot.rowHeights.insert(sheet.rowHeights.begin(), sheet.rowHeights.end());
    snapshot.hiddenRows = sheet.hiddenRows;
    sheet.ForEachStored(cells, [&](const CellRef& ref, const Cell& cell) {
        snapshot.cells[{ref.row, ref.column}] = SnapshotOfCell(cell);
    });
    for (const auto& merge : sheet.merges) {
        snapshot.merges.push_back(SnapshotAreaOf(merge));
        // ForEachStored above never reaches a merge's first cell when it lies outside `cells`, yet
        // that cell's text and look are what the merged area shows, so it is copied here.
        if (merge.Intersects(cells) && !cells.Contains(merge.TopLeft()))
            if (const Cell* anchor = sheet.Find(merge.TopLeft()))
                snapshot.cells[{merge.top, merge.left}] = SnapshotOfCell(*anchor);
    }
    for (const auto& drawing : DrawingsOf(sheet)) {
        SnapshotPicture placed;
        placed.left = drawing->left;
        placed.top = drawing->top;
        placed.width = drawing->width;
        placed.height = drawing->height;
        placed.picture = drawing->picture;
        // Only charts are marked framed; every other drawing goes in bare.
        placed.framed = drawing->kind == DrawingKind::Chart;
        snapshot.pictures.push_back(placed);
    }
    return snapshot;
}
