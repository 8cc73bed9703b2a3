#include "automation/format_access.h"

bool ApplyFormat(Sheet& sheet, const std::vector<Area>& areas,
                 const std::function<void(CellFormat&)>& set) {
    for (const Area& whole : areas) {
        Area area = whole;
        if (area.CellCount() > kMaxCellsWritten) {
            auto used = sheet.UsedArea();
            auto part = used ? Intersection(area, *used) : std::nullopt;
            if (!part)
                continue;
            area = *part;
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
