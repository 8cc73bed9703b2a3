// AutoFilter: which data rows of the filtered area pass every column's condition. Rows
// that fail are hidden; the first row of the area is the header and always shows.
#pragma once

#include <string>

#include "model/sheet.h"

// One criterion against a cell: ">10", "<15", ">=a", "<>x", "=x", "=" (blank), "<>"
// (not blank) or a plain text (equal); texts may hold wildcards; case is ignored.
bool CriterionMatches(const std::wstring& criterion, const CellValue& value);

bool ConditionMatches(const FilterCondition& condition, const CellValue& value);

// Hides and shows the data rows of the sheet's filter; shows them all when it has none.
void ApplyAutoFilter(Sheet& sheet);

// Removes the filter and shows its rows again.
void RemoveAutoFilter(Sheet& sheet);

// The block of filled cells around `ref` (the region a one-cell AutoFilter takes).
Area CurrentRegion(const Sheet& sheet, const CellRef& ref);
