// How typed text becomes a cell value, and how a value reads as text.
#pragma once

#include <string>

#include "model/cell.h"

// A text written to Value: one that reads as a number ("12", " -3.5", "1e3", "50%")
// becomes that number, "TRUE"/"FALSE" a boolean, the empty text an empty cell, and
// anything else stays text.
CellValue ValueFromTypedText(const std::wstring& text);

// Reads `text` as a number the way a cell does; false when it is no number.
bool ReadNumber(const std::wstring& text, double& out);

// The general form of a value: 11111111 as "11111111", 0.5 as "0.5", TRUE as "TRUE".
std::wstring GeneralText(const CellValue& value);
