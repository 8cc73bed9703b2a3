#include "automation/cell_operations.h"

#include <utility>

#include "automation/app_references.h"
#include "automation/sheet_chain.h"

namespace {

// Delete's shift argument: the cells below move up into the gap.
const int ShiftCellsUp = -4162;

// Rows or Columns of the sheet's Cells, then Item(line) of those.
ObjectCell CellsLine(int sheet, const char* lines, const Arg& line) {
    return ReadChild(ReadChild(SheetCells(sheet), lines), "Item", {line});
}

// Rows of the sheet's Cells, then Range(address) of those.
ObjectCell RowsRange(int sheet, const HeapText& address) {
    return ReadChild(ReadChild(SheetCells(sheet), "Rows"), "Range", {arg::Text(address)});
}

// The count of a used range's Rows or Columns.
int UsedLineCount(int sheet, const char* lines) {
    ObjectCell used = ReadChild(ReadChild(SheetAt(sheet), "UsedRange"), lines);
    return TruncateToInt(ReadNumberAndRelease(std::move(used), "Count"));
}

// CountA over Item(line) of the sheet's Rows or Columns. The line goes to CountA as
// a variant: a line that names nothing leaves CountA's argument out.
int FilledCount(int sheet, const char* lines, const HeapText& line) {
    VariantCell cells =
        ReadChildVariant(ReadChild(SheetCells(sheet), lines), "Item", {arg::Text(line)});
    const double count = ComGetNumber(WorksheetFunctionRef, "CountA", {arg::Var(cells)});
    ClearVariant(cells);
    return TruncateToInt(count);
}

// Cut or Copy of the source range to the destination on the same sheet; each address
// is taken through a chain of its own, the destination as a variant.
void MoveRange(int sheet, const char* how, const HeapText& source, const HeapText& destination) {
    ObjectCell from = SheetRange(sheet, "Range", source);
    VariantCell to = SheetRangeVariant(sheet, "Range", destination);
    ComCallVoid(from, how, {arg::Var(to)});
    ReleaseObject(from);
    ClearVariant(to);
}

} // namespace

void WriteCellValue(int sheet, const HeapText& address, const HeapText& value) {
    PutAndRelease(SheetRange(sheet, "Range", address), "Value", arg::Text(value));
}

HeapText ReadCellValue(int sheet, const HeapText& address) {
    return ReadTextAndRelease(SheetRange(sheet, "Range", address), "Value");
}

void SetFormula(int sheet, const HeapText& address, const HeapText& formula) {
    PutAndRelease(SheetRange(sheet, "RANGE", address), "Formula", arg::Text(formula));
}

int GetUsedRowCount(int sheet) {
    return UsedLineCount(sheet, "Rows");
}

int GetUsedColumnCount(int sheet) {
    return UsedLineCount(sheet, "Columns");
}

int CountFilledInColumn(int sheet, const HeapText& column) {
    return FilledCount(sheet, "Columns", column);
}

// The row goes to Item as the text it is, not as a number.
int CountFilledInRow(int sheet, const HeapText& row) {
    return FilledCount(sheet, "Rows", row);
}

void CutRange(int sheet, const HeapText& source, const HeapText& destination) {
    MoveRange(sheet, "Cut", source, destination);
}

void CopyRange(int sheet, const HeapText& source, const HeapText& destination) {
    MoveRange(sheet, "Copy", source, destination);
}

// Every argument of PasteSpecial left out: the application's defaults apply.
void PasteRange(int sheet, const HeapText& address) {
    CallAndRelease(SheetRange(sheet, "Range", address), "PasteSpecial");
}

void MergeRange(int sheet, const HeapText& address, bool across) {
    CallAndRelease(SheetRange(sheet, "Range", address), "Merge", {arg::Bool(across)});
}

void DeleteColumn(int sheet, const HeapText& column) {
    CallAndRelease(CellsLine(sheet, "Columns", arg::Text(column)), "Delete");
}

void DeleteRow(int sheet, int row) {
    CallAndRelease(CellsLine(sheet, "Rows", arg::Int(row)), "Delete");
}

void DeleteRange(int sheet, const HeapText& address) {
    CallAndRelease(RowsRange(sheet, address), "Delete", {arg::Int(ShiftCellsUp)});
}

void ClearRow(int sheet, int row) {
    CallAndRelease(CellsLine(sheet, "Rows", arg::Int(row)), "Clear");
}

void ClearColumn(int sheet, const HeapText& column) {
    CallAndRelease(CellsLine(sheet, "Columns", arg::Text(column)), "Clear");
}

void ClearRange(int sheet, const HeapText& address) {
    CallAndRelease(RowsRange(sheet, address), "Clear");
}

VariantCell GetRangeAsVariant(int sheet, const HeapText& address) {
    VariantCell range = SheetRangeVariant(sheet, "Range", address);
    VariantCell copy;
    CopyVariant(copy, range);
    ClearVariant(range);
    return copy;
}
