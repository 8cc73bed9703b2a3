/*
 * Finds the next or previous matching cell for a find request. Every stored cell in the area is
 * tested, and the matches are sorted into row or column order. The first match beyond `after` in
 * the requested direction is returned, wrapping to the other end when none lies beyond. Cells
 * whose text is empty never match.
 */
#include "model/search.h"

#include <algorithm>
#include <vector>

#include "model/cell_text.h"
#include "model/wildcard.h"

namespace {

bool CellMatches(const Cell& cell, const SearchRequest& request) {
    std::wstring text =
        request.inFormulas && !cell.formula.empty() ? cell.formula : GeneralText(cell.value);
    if (text.empty())
        return false;
    // Without wholeCell the pattern is wrapped in "*", so "ab" matches "cabd"; wildcards inside
    // `what` still apply.
    std::wstring pattern = request.wholeCell ? request.what : L"*" + request.what + L"*";
    return WildcardMatches(pattern, text, request.matchCase);
}

// Position in the search order.
bool Before(const CellRef& a, const CellRef& b, bool byColumns) {
    if (byColumns)
        return a.column != b.column ? a.column < b.column : a.row < b.row;
    return a < b;
}

} // namespace

std::optional<CellRef> SearchArea(const Sheet& sheet, const Area& area, const CellRef& after,
                                  const SearchRequest& request) {
    std::vector<CellRef> hits;
    sheet.ForEachStored(area, [&](const CellRef& ref, const Cell& cell) {
        if (CellMatches(cell, request))
            hits.push_back(ref);
    });
    if (hits.empty())
        return std::nullopt;
    auto order = [&](const CellRef& a, const CellRef& b) {
        return Before(a, b, request.byColumns);
    };
    std::sort(hits.begin(), hits.end(), order);
    if (request.forward) {
        for (const CellRef& hit : hits)
            if (Before(after, hit, request.byColumns))
                return hit;
        // Nothing lies past `after`, so the search wraps around to the first hit in order.
        return hits.front();
    }
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (Before(*it, after, request.byColumns))
            return *it;
    return hits.back();
}
