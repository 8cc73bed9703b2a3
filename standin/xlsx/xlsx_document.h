// A workbook as an .xlsx file holds it: sheets, cells, styles, merges and protection.
// The stand-in spreadsheet application converts its live workbook to and from this
// structure; reading and writing the file is all this library does, with no COM in it.
// Texts are UTF-16 as the object model hands them over.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Horizontal alignment as the object model numbers it.
constexpr int kXlGeneral = 1;
constexpr int kXlLeft = -4131;
constexpr int kXlCenter = -4108;
constexpr int kXlRight = -4152;
constexpr int kXlJustify = -4130;
constexpr int kXlDistributed = -4117;

// The grid's bounds, and what a file may ask of memory before it is refused.
constexpr int kXlsxMaxRows = 1048576;
constexpr int kXlsxMaxColumns = 16384;
constexpr std::size_t kXlsxMaxCells = 2000000;
constexpr std::size_t kXlsxMaxSheets = 1000;
constexpr std::size_t kXlsxMaxStyles = 65000;

enum class XlsxValueKind { Empty, Number, Text, Boolean, Error };

struct XlsxValue {
    XlsxValueKind kind = XlsxValueKind::Empty;
    double number = 0;    // Number
    bool boolean = false; // Boolean
    std::wstring text;    // Text; for Error the error's text, "#DIV/0!", "#N/A" ...

    static XlsxValue Number(double n) { return {XlsxValueKind::Number, n, false, {}}; }
    static XlsxValue Text(std::wstring t) { return {XlsxValueKind::Text, 0, false, std::move(t)}; }
    static XlsxValue Boolean(bool b) { return {XlsxValueKind::Boolean, 0, b, {}}; }
    static XlsxValue Error(std::wstring t) {
        return {XlsxValueKind::Error, 0, false, std::move(t)};
    }
};
bool operator==(const XlsxValue& a, const XlsxValue& b);

struct XlsxCell {
    XlsxValue value;         // the cached result when there is a formula
    std::wstring formula;    // as the file keeps it, without the leading "="; empty when none
    std::uint32_t style = 0; // index into XlsxWorkbook::styles
};

// 1-based row and column; ordered by row, then column, the order a sheet part lists them.
struct XlsxCellRef {
    int row = 1;
    int column = 1;
};
inline bool operator<(const XlsxCellRef& a, const XlsxCellRef& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
}
inline bool operator==(const XlsxCellRef& a, const XlsxCellRef& b) {
    return a.row == b.row && a.column == b.column;
}

// A rectangle of cells, 1-based and inclusive.
struct XlsxArea {
    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = 1;
    int lastColumn = 1;
};
bool operator==(const XlsxArea& a, const XlsxArea& b);

// A password as the file keeps it: either the legacy 16-bit hash (four hex digits) or a
// salted, iterated hash (algorithm name, base64 hash and salt, spin count), or both. An
// empty hash means protection without a password. Clear passwords are never stored.
struct XlsxPasswordHash {
    std::wstring legacy;        // e.g. L"CBEB"
    std::wstring algorithmName; // e.g. L"SHA-512"
    std::wstring hashValue;
    std::wstring saltValue;
    std::uint32_t spinCount = 0;

    bool empty() const { return legacy.empty() && hashValue.empty(); }
};
bool operator==(const XlsxPasswordHash& a, const XlsxPasswordHash& b);

// <sheetProtection>: each flag as the file stores it. A true "allows" flag does not
// exist in the file: the attributes say what is LOCKED while the sheet is protected
// (formatCells true = formatting cells is refused). Defaults are the file's defaults.
struct XlsxSheetProtection {
    bool sheet = false; // the sheet is protected at all
    bool objects = false;
    bool scenarios = false;
    bool formatCells = true;
    bool formatColumns = true;
    bool formatRows = true;
    bool insertColumns = true;
    bool insertRows = true;
    bool insertHyperlinks = true;
    bool deleteColumns = true;
    bool deleteRows = true;
    bool selectLockedCells = false;
    bool sort = true;
    bool autoFilter = true;
    bool pivotTables = true;
    bool selectUnlockedCells = false;
    XlsxPasswordHash password;
};
bool operator==(const XlsxSheetProtection& a, const XlsxSheetProtection& b);

// <workbookProtection>.
struct XlsxWorkbookProtection {
    bool lockStructure = false;
    bool lockWindows = false;
    XlsxPasswordHash password;

    bool enabled() const { return lockStructure || lockWindows; }
};
bool operator==(const XlsxWorkbookProtection& a, const XlsxWorkbookProtection& b);

struct XlsxSheet {
    std::wstring name;
    std::map<XlsxCellRef, XlsxCell> cells;
    std::vector<XlsxArea> merges;
    std::map<int, double> columnWidths; // column -> width in characters, where set
    std::map<int, double> rowHeights;   // row -> height in points, where set
    std::set<int> hiddenRows;           // rows a filter (or the user) has hidden
    XlsxSheetProtection protection;
    std::wstring autoFilter; // the filtered range, e.g. L"A1:B5"; empty when none
};

// One cell format. styles[0] of a workbook is the format every unformatted cell has.
struct XlsxStyle {
    std::wstring fontName = L"宋体";
    double fontSize = 11;        // points; fractions such as 10.5 are kept
    std::uint32_t fontColor = 0; // 0x00BBGGRR as the object model uses it
    bool bold = false;
    std::optional<std::uint32_t> fillColor; // solid fill, 0x00BBGGRR; none when absent
    int horizontalAlignment = kXlGeneral;   // one of the kXl* constants above
    std::wstring numberFormat = L"General";
};
bool operator==(const XlsxStyle& a, const XlsxStyle& b);

struct XlsxWorkbook {
    std::vector<XlsxSheet> sheets; // in tab order
    std::vector<XlsxStyle> styles{XlsxStyle{}};
    XlsxWorkbookProtection protection;
    std::size_t activeSheet = 0; // 0-based index into sheets
};

// Reads the workbook at `path`. On failure returns false, leaves `out` as it was and
// says why in `error`: a missing file, not a zip, a truncated or damaged one, missing
// or broken parts, sizes beyond the limits above. Cells that share another cell's
// formula (the file keeps its text only once) keep their cached values only.
bool ReadXlsx(const std::wstring& path, XlsxWorkbook& out, std::wstring& error);

// Writes `book` to `path`. The file is written beside the target under a temporary
// name and moved over the target only when it is complete, so a failed save leaves
// the old file as it was. A workbook the file cannot hold (no sheet, an empty, too
// long, repeated or forbidden sheet name, a cell, width or height outside the grid or
// its range, an unknown style index, a bad filter range) is refused before anything
// is written.
bool WriteXlsx(const std::wstring& path, const XlsxWorkbook& book, std::wstring& error);

// Colours: the file's ARGB "FFRRGGBB" <-> the object model's 0x00BBGGRR.
std::uint32_t XlsxColorFromArgb(std::uint32_t argb);
std::uint32_t XlsxArgbFromColor(std::uint32_t color);

// The text of a built-in number format id (0 -> "General", 14 -> "m/d/yyyy", ...);
// empty for ids that have no fixed text.
std::wstring XlsxBuiltinNumberFormat(int id);
