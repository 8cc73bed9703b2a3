// Edits of a sheet that move or remove cells: clearing, deleting with a shift, merging,
// and taking and putting blocks of cells (Copy, Cut, PasteSpecial).
#pragma once

#include <vector>

#include "model/application_model.h"
#include "model/sheet.h"

void ClearContents(Sheet& sheet, const Area& area);
void ClearAll(Sheet& sheet, const Area& area); // contents, formats and merges within

// Removes the cells of `area`; the cells below move up (shiftUp) or those to the right
// move left. Whole rows and whole columns also take their sizes and hidden state along.
void DeleteCells(Sheet& sheet, const Area& area, bool shiftUp);

// Merges `area` (each row on its own when `across`), keeping the top-left value.
void MergeCells(Sheet& sheet, const Area& area, bool across);
void UnmergeCells(Sheet& sheet, const Area& area);

// The cells of the areas, stacked downwards one area after another. Whole rows and
// columns are cut down to the used part of the sheet.
ClipboardBlock TakeBlock(const Sheet& sheet, const std::vector<Area>& areas);

enum class PasteKind { All, Values, Formulas, Formats };
// Writes `block` with its top-left cell at `at`; false when it would fall off the sheet.
bool PutBlock(Sheet& sheet, const CellRef& at, const ClipboardBlock& block, PasteKind kind,
              bool skipBlanks);

ClipboardBlock Transposed(const ClipboardBlock& block);

// Tab-separated rows, CR LF between rows: the block as the system clipboard's text.
std::wstring BlockText(const ClipboardBlock& block);
