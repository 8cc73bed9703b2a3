// The live sheet as the painter sees it: its cells within an area turned into display
// texts and looks, its sizes in points, its merges and drawings.
#pragma once

#include "model/sheet.h"
#include "sheet_snapshot.h"

// Takes the cells within `cells` (and the first cell of every merge that reaches into
// it), every size, merge and drawing. The painter draws no cell outside `cells`.
SheetSnapshot SnapshotOfSheet(const Sheet& sheet, const Area& cells);

SnapshotArea SnapshotAreaOf(const Area& area);
