// Reading and writing one format attribute over all cells of a range: the common value,
// or none (Null to callers) when the cells disagree.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "model/sheet.h"

template <class T>
std::optional<T> CommonFormat(const Sheet& sheet, const std::vector<Area>& areas,
                              const std::function<T(const CellFormat&)>& get) {
    std::optional<T> common;
    bool mixed = false;
    auto see = [&](const T& value) {
        if (!common)
            common = value;
        else if (!(*common == value))
            mixed = true;
    };
    for (const Area& area : areas) {
        if (static_cast<long long>(sheet.StoredCount(area)) < area.CellCount())
            see(get(CellFormat{}));
        sheet.ForEachStored(area, [&](const CellRef&, const Cell& cell) { see(get(cell.format)); });
    }
    if (mixed)
        return std::nullopt;
    return common;
}

// Limit on cells a format write creates one by one.
constexpr long long kMaxCellsWritten = 2000000;

// Applies `set` to every cell of the areas. Areas too large to fill cell by cell (whole
// columns, the whole sheet) change the cells in use only.
bool ApplyFormat(Sheet& sheet, const std::vector<Area>& areas,
                 const std::function<void(CellFormat&)>& set);
