// Reading the Cell1/Cell2 arguments of Range: address texts or range objects.
#pragma once

#include "automation/objects.h"

// Areas named by Cell1 (and, when given, Cell2: then the rectangle spanning both) on
// `sheet`. Address texts count from `origin` (A1 for a worksheet, the range's top-left
// cell for Range.Range). Fails for addresses that name nothing or fall off the sheet.
HRESULT ReadRangeArguments(const std::shared_ptr<Sheet>& sheet, const CellRef& origin,
                           const VARIANT& cell1, const VARIANT& cell2, std::vector<Area>& out);

// An area moved by the offset of `origin` from A1; false when it leaves the sheet.
bool OffsetArea(const Area& area, const CellRef& origin, Area& out);
