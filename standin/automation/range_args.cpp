/*
 * Turns the Cell1 and Cell2 arguments of Range into areas of one sheet. ReadRangeArguments reads
 * each argument through ReadOne, which takes a range object as it is or parses an address text and
 * shifts it from origin with OffsetArea. With a second argument, all areas of both collapse into
 * one bounding rectangle.
 */
#include "automation/range_args.h"

#include "model/address.h"

bool OffsetArea(const Area& area, const CellRef& origin, Area& out) {
    // Working on a copy lets a caller pass the same Area as input and output, as ReadOne does, and
    // leaves out untouched when the move fails.
    Area moved = area;
    // Origin counts from 1, so A1 gives no shift. For example, origin C2 (row 2, column 3) moves
    // B1 to D2.
    int rows = origin.row - 1, columns = origin.column - 1;
    // Whole columns keep their full row span and whole rows keep their full column span; only the
    // other axis is shifted.
    if (!area.IsWholeColumns()) {
        moved.top += rows;
        moved.bottom += rows;
    }
    if (!area.IsWholeRows()) {
        moved.left += columns;
        moved.right += columns;
    }
    if (!moved.IsValid())
        return false;
    out = moved;
    return true;
}

static HRESULT ReadOne(const std::shared_ptr<Sheet>& sheet, const CellRef& origin,
                       const VARIANT& raw, std::vector<Area>& out) {
    const VARIANT& v = Deref(raw);
    // A range object is taken as it is and is not shifted by origin, but it must be on this same
    // sheet and name at least one area.
    if (V_VT(&v) == VT_DISPATCH || V_VT(&v) == VT_UNKNOWN) {
        std::shared_ptr<Sheet> other;
        std::vector<Area> areas;
        if (!ReadTarget(v, other, areas) || areas.empty())
            return DISP_E_TYPEMISMATCH;
        if (other != sheet)
            return Refuse(E_INVALIDARG, L"The range is on another sheet.");
        out = areas;
        return S_OK;
    }
    std::wstring text;
    HRESULT hr = ReadText(v, text);
    if (FAILED(hr))
        return hr;
    std::vector<Area> areas;
    if (!ParseAddress(text, areas))
        return Refuse(E_INVALIDARG, L"'" + text + L"' is not a valid range address.");
    // Each area of a multi-area address is shifted in place, and the first one that leaves the
    // sheet fails the whole argument.
    for (Area& area : areas)
        if (!OffsetArea(area, origin, area))
            return Refuse(E_INVALIDARG, L"'" + text + L"' reaches beyond the sheet.");
    out = std::move(areas);
    return S_OK;
}

HRESULT ReadRangeArguments(const std::shared_ptr<Sheet>& sheet, const CellRef& origin,
                           const VARIANT& cell1, const VARIANT& cell2, std::vector<Area>& out) {
    std::vector<Area> first;
    HRESULT hr = ReadOne(sheet, origin, cell1, first);
    if (FAILED(hr))
        return hr;
    if (IsMissing(cell2)) {
        out = std::move(first);
        return S_OK;
    }
    std::vector<Area> second;
    hr = ReadOne(sheet, origin, cell2, second);
    if (FAILED(hr))
        return hr;
    // Every area of both arguments is merged into one rectangle, so a multi-area Cell1 collapses
    // too. For example, A1:B2 and D4 give A1:D4.
    Area span = first.front();
    for (const Area& area : first)
        span = BoundingArea(span, area);
    for (const Area& area : second)
        span = BoundingArea(span, area);
    out = {span};
    return S_OK;
}
