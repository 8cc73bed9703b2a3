// The formulas the application computes itself: numbers, cell references ("A1", "$B$3"),
// SUM over references and ranges, + - * / and parentheses. A formula beyond that keeps
// its text and has no cached value.
#pragma once

#include <optional>
#include <string>

#include "model/cell.h"

class Sheet;

// The value of `formula` ("=SUM(A1:A3)") on `sheet`; none when it is not understood.
std::optional<CellValue> EvaluateFormula(const Sheet& sheet, const std::wstring& formula);

// Recomputes the cached values of every formula cell of the sheet.
void RecalculateSheet(Sheet& sheet);
