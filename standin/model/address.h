// A1 notation: column letters, cell and area addresses, as callers write them and as
// Range.Address reports them.
#pragma once

#include <string>
#include <vector>

#include "model/cell_ref.h"

// "A" for 1, "Z" for 26, "AA" for 27 ... "XFD" for 16384.
std::wstring ColumnName(int column);

// Reads column letters ("a", "XFD"); 0 when the text is no column within the sheet.
int ColumnFromLetters(const std::wstring& letters);

// "A1", "$B$3", "A1:B5", whole columns "A:C" (and "$A:$A"), whole rows "3:5".
std::wstring FormatArea(const Area& area, bool rowAbsolute, bool columnAbsolute);

// Reads one address or several joined by commas: "A1", "$B$3", "A1:B5", "A" (a whole
// column), "A:C", "3" (a whole row), "3:5". Letters ignore case; the two corners may
// come in any order. False, with `out` untouched, for anything else.
bool ParseAddress(const std::wstring& text, std::vector<Area>& out);
