// Find over a range: the next (or previous) matching cell after a given cell, in the
// range's search order, wrapping around at the end.
#pragma once

#include <optional>
#include <string>

#include "model/sheet.h"

struct SearchRequest {
    std::wstring what;
    bool inFormulas = false; // xlFormulas: formula texts; else the values
    bool wholeCell = false;  // xlWhole
    bool byColumns = false;  // xlByColumns
    bool matchCase = false;
    bool forward = true; // xlNext
};

// The first cell of `area` that matches, after `after` (before it when searching
// backwards); `after` itself is searched last.
std::optional<CellRef> SearchArea(const Sheet& sheet, const Area& area, const CellRef& after,
                                  const SearchRequest& request);
