/*
 * Finds a drawing by 1-based position or by case-insensitive name from a VARIANT index. Also
 * answers whether a sheet's protection covers its drawings. The chart and shape collections share
 * both.
 */
#include "drawing_index.h"

#include <cwctype>

#include "server/variant_args.h"

namespace {

bool SameIgnoringCase(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    return true;
}

} // namespace

HRESULT FindDrawing(const std::vector<std::shared_ptr<PlacedDrawing>>& drawings,
                    const VARIANT& index, std::shared_ptr<PlacedDrawing>& found) {
    found.reset();
    const VARIANT& v = Deref(index);
    // The loop does not stop at a match, so with duplicate names the last drawing in the list is
    // found.
    if (V_VT(&v) == VT_BSTR) {
        const std::wstring name = FromBstr(V_BSTR(&v));
        for (const auto& drawing : drawings)
            if (SameIgnoringCase(drawing->Name(), name))
                found = drawing;
    } else {
        long position = 0;
        HRESULT hr = ReadLong(v, position);
        if (FAILED(hr))
            return hr;
        // Positions are 1-based. Zero, negative or past-the-end positions leave found empty and
        // give DISP_E_BADINDEX.
        if (position >= 1 && position <= static_cast<long>(drawings.size()))
            found = drawings[position - 1];
    }
    return found ? S_OK : DISP_E_BADINDEX;
}

bool RefusesDrawingChanges(const Sheet& sheet) {
    return sheet.protection.enabled && sheet.protection.drawingObjects;
}
