/*
 * Defines value equality for the document model types, colour conversion between file ARGB and the
 * object model's layout with red in the low byte, and a lookup of builtin number-format text by
 * id. The style reader and writer rely on the colour and format helpers.
 */
#include "xlsx/xlsx_document.h"

#include <tuple>

// Numbers compare with double ==, so a NaN never equals another NaN and 0.0 equals -0.0.
bool operator==(const XlsxValue& a, const XlsxValue& b) {
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case XlsxValueKind::Empty:
        return true;
    case XlsxValueKind::Number:
        return a.number == b.number;
    case XlsxValueKind::Boolean:
        return a.boolean == b.boolean;
    case XlsxValueKind::Text:
    case XlsxValueKind::Error:
        return a.text == b.text;
    }
    // Reached only for a kind value outside the listed enumerators.
    return false;
}

bool operator==(const XlsxArea& a, const XlsxArea& b) {
    return std::tie(a.firstRow, a.firstColumn, a.lastRow, a.lastColumn) ==
           std::tie(b.firstRow, b.firstColumn, b.lastRow, b.lastColumn);
}

bool operator==(const XlsxPasswordHash& a, const XlsxPasswordHash& b) {
    return std::tie(a.legacy, a.algorithmName, a.hashValue, a.saltValue, a.spinCount) ==
           std::tie(b.legacy, b.algorithmName, b.hashValue, b.saltValue, b.spinCount);
}

namespace {
// Returns a tuple of references, so the comparison reads the live members. Any flag added to
// XlsxSheetProtection must also be listed here, or equality ignores it.
auto ProtectionFlags(const XlsxSheetProtection& p) {
    return std::tie(p.sheet, p.objects, p.scenarios, p.formatCells, p.formatColumns, p.formatRows,
                    p.insertColumns, p.insertRows, p.insertHyperlinks, p.deleteColumns,
                    p.deleteRows, p.selectLockedCells, p.sort, p.autoFilter, p.pivotTables,
                    p.selectUnlockedCells);
}
} // namespace

bool operator==(const XlsxSheetProtection& a, const XlsxSheetProtection& b) {
    return ProtectionFlags(a) == ProtectionFlags(b) && a.password == b.password;
}

bool operator==(const XlsxWorkbookProtection& a, const XlsxWorkbookProtection& b) {
    return a.lockStructure == b.lockStructure && a.lockWindows == b.lockWindows &&
           a.password == b.password;
}

bool operator==(const XlsxStyle& a, const XlsxStyle& b) {
    return std::tie(a.fontName, a.fontSize, a.fontColor, a.bold, a.fillColor, a.horizontalAlignment,
                    a.numberFormat) == std::tie(b.fontName, b.fontSize, b.fontColor, b.bold,
                                                b.fillColor, b.horizontalAlignment, b.numberFormat);
}

namespace {
// ARGB keeps red in bits 16-23; the object model keeps it in bits 0-7. The swap goes
// both ways.
std::uint32_t SwapRedAndBlue(std::uint32_t rgb) {
    // For example, 0xFF112233 gives 0x00332211; the top byte is always cleared.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}
} // namespace

std::uint32_t XlsxColorFromArgb(std::uint32_t argb) {
    return SwapRedAndBlue(argb);
}

// Alpha is always set to FF, so a colour read from an 8-digit value with another alpha does not
// round-trip that alpha.
std::uint32_t XlsxArgbFromColor(std::uint32_t color) {
    return 0xFF000000u | SwapRedAndBlue(color);
}

namespace {
struct BuiltinFormat {
    int id;
    const wchar_t* text;
};

// The number formats a file may name by id alone. Ids missing here (the
// locale-dependent ones) read as General.
constexpr BuiltinFormat kBuiltinFormats[] = {
    {0, L"General"},
    {1, L"0"},
    {2, L"0.00"},
    {3, L"#,##0"},
    {4, L"#,##0.00"},
    {9, L"0%"},
    {10, L"0.00%"},
    {11, L"0.00E+00"},
    {12, L"# ?/?"},
    {13, L"# ?\?/?\?"},
    {14, L"m/d/yyyy"},
    {15, L"d-mmm-yy"},
    {16, L"d-mmm"},
    {17, L"mmm-yy"},
    {18, L"h:mm AM/PM"},
    {19, L"h:mm:ss AM/PM"},
    {20, L"h:mm"},
    {21, L"h:mm:ss"},
    {22, L"m/d/yyyy h:mm"},
    {37, L"#,##0 ;(#,##0)"},
    {38, L"#,##0 ;[Red](#,##0)"},
    {39, L"#,##0.00;(#,##0.00)"},
    {40, L"#,##0.00;[Red](#,##0.00)"},
    {45, L"mm:ss"},
    {46, L"[h]:mm:ss"},
    {47, L"mmss.0"},
    {48, L"##0.0E+0"},
    {49, L"@"},
};
} // namespace

// Returns an empty string for any id not in the table; ReadStylesPart turns that empty result into
// General.
std::wstring XlsxBuiltinNumberFormat(int id) {
    for (const BuiltinFormat& f : kBuiltinFormats)
        if (f.id == id)
            return f.text;
    return {};
}
