// Cells, rows, columns and ranges of one worksheet: write and read values, set a
// formula, count used and filled cells, cut, copy, paste, merge, delete and clear,
// and hand a range on as a variant. The sheet is a 1-based position and every
// address goes to the application unchecked; no operation checks or reports a
// failure.
#pragma once

#include "platform/automation/automation_client.h"
#include "platform/text/heap_text.h"

void WriteCellValue(int sheet, const HeapText& address, const HeapText& value);
// The value as text ("11111111" for that number); empty for a range of several
// cells or when any step failed.
HeapText ReadCellValue(int sheet, const HeapText& address);
void SetFormula(int sheet, const HeapText& address, const HeapText& formula);

// Rows and columns of the used range: data in rows 3 to 5 only gives 3 rows.
int GetUsedRowCount(int sheet);
int GetUsedColumnCount(int sheet);
// Non-empty cells of a whole column ("A") or row ("2"), gaps included.
int CountFilledInColumn(int sheet, const HeapText& column);
int CountFilledInRow(int sheet, const HeapText& row);

// Within one sheet. An empty destination, or one that names no range, leaves the
// destination out: the source goes to the clipboard.
void CutRange(int sheet, const HeapText& source, const HeapText& destination = "");
void CopyRange(int sheet, const HeapText& source, const HeapText& destination = "");
void PasteRange(int sheet, const HeapText& address);
void MergeRange(int sheet, const HeapText& address, bool across = false);

void DeleteColumn(int sheet, const HeapText& column);
void DeleteRow(int sheet, int row);
// Deletes the range and shifts the cells below it up.
void DeleteRange(int sheet, const HeapText& address);
void ClearRow(int sheet, int row);
void ClearColumn(int sheet, const HeapText& column);
void ClearRange(int sheet, const HeapText& address);

// The range itself as a variant, for passing on as an argument; empty when the
// address names nothing. The caller clears it.
VariantCell GetRangeAsVariant(int sheet, const HeapText& address);
