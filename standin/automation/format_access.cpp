/*
 * Format writes and bounded number reads shared by the format objects. ApplyFormat runs a setter
 * over every cell of every area, creating each cell through At. FormatCells adds the protection
 * check, turns an over-large area into kErrTooLarge and signals the change. ReadNumberWithin reads
 * one number and builds the refusal text from the two bounds.
 */
#include "automation/format_access.h"

#include <cmath>

#include "model/cell_text.h"

bool ApplyFormat(Sheet& sheet, const std::vector<Area>& areas,
                 const std::function<void(CellFormat&)>& set) {
    for (const Area& whole : areas) {
        Area area = whole;
        // Over 2,000,000 cells, only the overlap with the used area is written, and an area that
        // misses it entirely is skipped.
        if (area.CellCount() > kMaxCellsWritten) {
            auto used = sheet.UsedArea();
            auto part = used ? Intersection(area, *used) : std::nullopt;
            if (!part)
                continue;
            area = *part;
            // Even cut down, a used part still over the cap stops the whole call with false.
            if (area.CellCount() > kMaxCellsWritten)
                return false;
        }
        for (int row = area.top; row <= area.bottom; ++row)
            for (int column = area.left; column <= area.right; ++column) {
                CellRef ref{row, column};
                set(sheet.At(ref).format);
                sheet.Tidy(ref);
            }
    }
    return true;
}

HRESULT FormatCells(const std::shared_ptr<Sheet>& sheet, const std::vector<Area>& areas,
                    const std::function<void(CellFormat&)>& set) {
    // A protected sheet takes format writes only when its protection allows formatting of cells.
    if (sheet->IsProtected() && !sheet->protection.allowFormattingCells)
        return RefuseProtectedSheet();
    if (!ApplyFormat(*sheet, areas, set))
        return kErrTooLarge;
    // Reached only when ApplyFormat returned true.
    ModelChanged(sheet);
    return S_OK;
}

HRESULT ReadNumberWithin(const VARIANT& value, double low, double high, double& out) {
    double number;
    HRESULT hr = ReadDouble(value, number);
    if (FAILED(hr))
        return hr;
    if (!std::isfinite(number) || number < low || number > high)
        return Refuse(E_INVALIDARG, L"The value must be a number from " +
                                        GeneralText(CellValue::Number(low)) + L" to " +
                                        GeneralText(CellValue::Number(high)) + L".");
    out = number;
    return S_OK;
}
