// A1-style cell references as the parts write them: "B3", "$B$3", "A1:B5".
#pragma once

#include <string>
#include <string_view>

#include "xlsx/xlsx_document.h"

// "AB" for 28.
std::string ColumnLetters(int column);
// "B3" for row 3, column 2.
std::string CellName(int row, int column);
// "A1:B5"; a single cell gives "A1".
std::string AreaName(const XlsxArea& area);

// Parses "B3" or "$B$3" inside the grid's bounds.
bool ParseCellName(std::string_view text, int& row, int& column);
// Parses "A1:B5" or a single cell; the corners may come in any order.
bool ParseAreaName(std::string_view text, XlsxArea& area);
