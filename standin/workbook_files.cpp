// The live model to and from the file layer's structure (xlsx/xlsx_document.h).
#include "workbook_files.h"

#include <windows.h>

#include <map>

#include "model/address.h"
#include "model/filter.h"
#include "xlsx/xlsx_document.h"

namespace {

// An empty or unlisted kind becomes an empty cell value.
CellValue FromFile(const XlsxValue& value) {
    switch (value.kind) {
    case XlsxValueKind::Number:
        return CellValue::Number(value.number);
    case XlsxValueKind::Text:
        return CellValue::Text(value.text);
    case XlsxValueKind::Boolean:
        return CellValue::Boolean(value.boolean);
    case XlsxValueKind::Error:
        return CellValue::Error(value.text);
    case XlsxValueKind::Empty:
        break;
    }
    return CellValue{};
}

XlsxValue ToFile(const CellValue& value) {
    switch (value.kind) {
    case ValueKind::Number:
        return XlsxValue::Number(value.number);
    case ValueKind::Text:
        return XlsxValue::Text(value.text);
    case ValueKind::Boolean:
        return XlsxValue::Boolean(value.boolean);
    case ValueKind::Error:
        return XlsxValue::Error(value.text);
    case ValueKind::Empty:
        break;
    }
    return XlsxValue{};
}

CellFormat FromFile(const XlsxStyle& style) {
    CellFormat format;
    format.fontName = style.fontName;
    format.fontSize = style.fontSize;
    format.fontColor = style.fontColor;
    format.bold = style.bold;
    format.fill = style.fillColor;
    format.horizontalAlignment = style.horizontalAlignment;
    // An empty number format reads as "General", and writing saves "General" back, so a read and
    // write does not restore an empty format.
    format.numberFormat = style.numberFormat.empty() ? L"General" : style.numberFormat;
    return format;
}

XlsxStyle ToFile(const CellFormat& format) {
    XlsxStyle style;
    style.fontName = format.fontName;
    style.fontSize = format.fontSize;
    style.fontColor = format.fontColor;
    style.bold = format.bold;
    style.fillColor = format.fill;
    style.horizontalAlignment = format.horizontalAlignment;
    style.numberFormat = format.numberFormat;
    return style;
}

Area FromFile(const XlsxArea& area) {
    return Area{area.firstRow, area.firstColumn, area.lastRow, area.lastColumn};
}

XlsxArea ToFile(const Area& area) {
    return XlsxArea{area.top, area.left, area.bottom, area.right};
}

SheetProtection FromFile(const XlsxSheetProtection& p) {
    SheetProtection protection;
    protection.enabled = p.sheet;
    protection.drawingObjects = p.objects;
    protection.scenarios = p.scenarios;
    // The file says what is locked; the model what is allowed.
    protection.allowFormattingCells = !p.formatCells;
    protection.allowFormattingColumns = !p.formatColumns;
    protection.allowFormattingRows = !p.formatRows;
    protection.allowInsertingColumns = !p.insertColumns;
    protection.allowInsertingRows = !p.insertRows;
    protection.allowInsertingHyperlinks = !p.insertHyperlinks;
    protection.allowDeletingColumns = !p.deleteColumns;
    protection.allowDeletingRows = !p.deleteRows;
    protection.allowSorting = !p.sort;
    protection.allowFiltering = !p.autoFilter;
    protection.allowUsingPivotTables = !p.pivotTables;
    protection.password = p.password;
    return protection;
}

XlsxSheetProtection ToFile(const SheetProtection& p) {
    XlsxSheetProtection protection;
    protection.sheet = p.enabled;
    protection.objects = p.drawingObjects;
    protection.scenarios = p.scenarios;
    // Each file flag is the negation of the model's permission: allowSorting true is written as
    // sort false.
    protection.formatCells = !p.allowFormattingCells;
    protection.formatColumns = !p.allowFormattingColumns;
    protection.formatRows = !p.allowFormattingRows;
    protection.insertColumns = !p.allowInsertingColumns;
    protection.insertRows = !p.allowInsertingRows;
    protection.insertHyperlinks = !p.allowInsertingHyperlinks;
    protection.deleteColumns = !p.allowDeletingColumns;
    protection.deleteRows = !p.allowDeletingRows;
    protection.sort = !p.allowSorting;
    protection.autoFilter = !p.allowFiltering;
    protection.pivotTables = !p.allowUsingPivotTables;
    protection.password = p.password;
    return protection;
}

} // namespace

// Sheets are appended after any the book already holds, and each parsed cell is set on its sheet.
// A name the book refuses, for instance a duplicate, is replaced by the book's next generated name
// instead of failing the read.
bool ReadWorkbookFile(const std::wstring& path, Workbook& book, std::wstring& error) {
    XlsxWorkbook file;
    if (!ReadXlsx(path, file, error))
        return false;
    if (file.sheets.empty()) {
        error = L"the workbook has no sheets";
        return false;
    }
    std::vector<CellFormat> formats;
    for (const XlsxStyle& style : file.styles)
        formats.push_back(FromFile(style));
    for (std::size_t i = 0; i < file.sheets.size(); ++i) {
        const XlsxSheet& source = file.sheets[i];
        std::wstring name = source.name;
        if (!book.AcceptsSheetName(name, nullptr))
            name = book.NextSheetName();
        auto sheet = book.InsertSheet(book.sheets.size(), name);
        for (const auto& [ref, cell] : source.cells) {
            // Cells outside the model's grid are dropped without an error.
            if (!IsValidCell(ref.row, ref.column))
                continue;
            Cell& target = sheet->At(CellRef{ref.row, ref.column});
            target.value = FromFile(cell.value);
            if (!cell.formula.empty())
                target.formula = L"=" + cell.formula;
            // An index outside the style table leaves the cell's format as it was.
            if (cell.style < formats.size())
                target.format = formats[cell.style];
            sheet->Tidy(CellRef{ref.row, ref.column});
        }
        for (const XlsxArea& merge : source.merges) {
            Area area = FromFile(merge);
            // Invalid merge areas are dropped rather than failing the load.
            if (area.IsValid())
                sheet->merges.push_back(area);
        }
        sheet->columnWidths = source.columnWidths;
        sheet->rowHeights = source.rowHeights;
        sheet->hiddenRows = source.hiddenRows;
        sheet->protection = FromFile(source.protection);
        std::vector<Area> filterAreas;
        // Only the first area of the filter address is used; a text that does not parse leaves the
        // sheet without an auto filter.
        if (!source.autoFilter.empty() && ParseAddress(source.autoFilter, filterAreas))
            sheet->autoFilter = AutoFilterState{filterAreas.front(), {}};
    }
    // An index past the last sheet falls back to the first.
    book.activeSheet = file.activeSheet < book.sheets.size() ? file.activeSheet : 0;
    book.protection.structure = file.protection.lockStructure;
    book.protection.windows = file.protection.lockWindows;
    book.protection.password = file.protection.password;
    return true;
}

bool WriteWorkbookFile(const std::wstring& path, const Workbook& book, std::wstring& error) {
    XlsxWorkbook file;
    file.styles.clear();
    // Style 0 is the default format, so cells without formatting all share index 0.
    file.styles.push_back(ToFile(CellFormat{}));
    std::vector<CellFormat> known{CellFormat{}};
    // Formats are deduplicated by a linear search: cells formatted bold, default, bold get styles
    // 1, 0, 1, and the file holds two styles. The cost grows with the number of distinct formats
    // times the cells.
    auto styleOf = [&](const CellFormat& format) -> std::uint32_t {
        for (std::size_t i = 0; i < known.size(); ++i)
            if (known[i] == format)
                return static_cast<std::uint32_t>(i);
        known.push_back(format);
        file.styles.push_back(ToFile(format));
        return static_cast<std::uint32_t>(known.size() - 1);
    };
    for (const auto& sheet : book.sheets) {
        XlsxSheet target;
        target.name = sheet->name;
        for (const auto& [ref, cell] : sheet->cells) {
            XlsxCell out;
            out.value = ToFile(cell.value);
            if (!cell.formula.empty())
                out.formula = cell.formula.substr(1);
            out.style = styleOf(cell.format);
            target.cells.emplace(XlsxCellRef{ref.row, ref.column}, out);
        }
        for (const Area& merge : sheet->merges)
            target.merges.push_back(ToFile(merge));
        target.columnWidths = sheet->columnWidths;
        target.rowHeights = sheet->rowHeights;
        target.hiddenRows = sheet->hiddenRows;
        target.protection = ToFile(sheet->protection);
        if (sheet->autoFilter)
            target.autoFilter = FormatArea(sheet->autoFilter->area, false, false);
        file.sheets.push_back(std::move(target));
    }
    file.activeSheet = book.activeSheet;
    file.protection.lockStructure = book.protection.structure;
    file.protection.lockWindows = book.protection.windows;
    file.protection.password = book.protection.password;
    return WriteXlsx(path, file, error);
}

std::wstring FullPathOf(const std::wstring& path) {
    // An empty path gives an empty result instead of the current directory.
    if (path.empty())
        return L"";
    wchar_t buffer[MAX_PATH * 4];
    DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH * 4, buffer, nullptr);
    // When the buffer of MAX_PATH * 4 = 1040 characters is too small, GetFullPathNameW returns the
    // size it needs, which is at least the buffer size; that case and a failure both give an empty
    // string.
    if (length == 0 || length >= MAX_PATH * 4)
        return L"";
    return std::wstring(buffer, length);
}
