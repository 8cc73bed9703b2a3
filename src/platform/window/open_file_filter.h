// The file-open dialog's filter text, "name | pattern", as GetOpenFileName wants it.
#pragma once

#include <string>

#include "platform/text/heap_text.h"

// Blanks at the end of the whole text are dropped; the text is then cut at each "|"
// (stepping over GBK two-byte characters, whose second byte may be that same code) into
// display name, pattern, display name, pattern ... Each part loses the blanks around
// it, so "XLSX 工作表 (.xlsx) | *.xlsx" shows "XLSX 工作表 (.xlsx)" and matches "*.xlsx".
// A last name without a pattern is its own pattern. The result ends with the double
// zero the dialog expects; an empty text gives an empty result (no filter at all).
std::string BuildOpenFileFilter(const HeapText& filterText);
