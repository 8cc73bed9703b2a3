// How fast the stand-in saves and opens a workbook of 200,000 cells: a quarter
// texts (half of them repeated), the rest numbers, every tenth a formula with its
// cached value, a few formats. Prints cells per second for the write and the read.
#include <windows.h>

#include <cstdio>
#include <string>

#include "xlsx/xlsx_document.h"

namespace {

// 10,000 rows of 20 columns gives the 200,000 cells that the rates are divided by.
constexpr int kRows = 10000;
constexpr int kColumns = 20;

double Seconds() {
    // The frequency is queried once, on the first call; later calls only read the counter.
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Only differences of this value are used, so its starting point does not matter.
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

XlsxWorkbook Generated() {
    XlsxWorkbook book;
    XlsxStyle bold;
    bold.bold = true;
    XlsxStyle money;
    money.numberFormat = L"￥#,##0.00";
    money.fillColor = 15773696;
    // Cells refer to these by index: 0 default, 1 bold, 2 money.
    book.styles = {XlsxStyle{}, bold, money};
    book.sheets.emplace_back();
    XlsxSheet& sheet = book.sheets.back();
    sheet.name = L"数据";
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            XlsxCell& cell = sheet.cells[{row, column}];
            // n is distinct for each cell; for example, row 2 column 3 gives 43, stored as 43 *
            // 0.37 = 15.91.
            int n = row * kColumns + column;
            // Columns 1, 5, 9, 13 and 17 hold text, five of twenty. Column 1 cycles through 500
            // names (row % 500), so rows 1 and 501 share one; the others are unique.
            if (column % 4 == 1)
                cell.value = XlsxValue::Text(column == 1 ? L"姓名" + std::to_wstring(row % 500)
                                                         : L"unique text " + std::to_wstring(n));
            else
                cell.value = XlsxValue::Number(n * 0.37);
            // Columns 10 and 20 get a formula, and the number just set is replaced by a cached
            // value written directly rather than computed from that formula.
            if (column % 10 == 0) {
                cell.formula = L"B" + std::to_wstring(row) + L"*2";
                cell.value = XlsxValue::Number(n * 0.74);
            }
            // Row 1 is bold in every column; column 3 takes the money style only below it.
            if (row == 1)
                cell.style = 1;
            else if (column == 3)
                cell.style = 2;
        }
    }
    return book;
}

} // namespace

int main() {
    wchar_t directory[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, directory);
    std::wstring path = std::wstring(directory) + L"standin_xlsx_bench.xlsx";
    XlsxWorkbook book = Generated();
    const double cells = static_cast<double>(kRows) * kColumns;
    std::wstring error;

    double start = Seconds();
    if (!WriteXlsx(path, book, error)) {
        std::fwprintf(stderr, L"write failed: %ls\n", error.c_str());
        return 1;
    }
    double written = Seconds() - start;

    XlsxWorkbook back;
    start = Seconds();
    if (!ReadXlsx(path, back, error)) {
        std::fwprintf(stderr, L"read failed: %ls\n", error.c_str());
        return 1;
    }
    double read = Seconds() - start;
    DeleteFileW(path.c_str());

    std::printf("cells: %.0f\n", cells);
    std::printf("write: %.3f s, %.0f cells/s\n", written, cells / written);
    std::printf("read:  %.3f s, %.0f cells/s\n", read, cells / read);
    // Counts the cells of the first sheet read back, 0 if the read produced no sheets.
    std::printf("cells read back: %zu\n", back.sheets.empty() ? 0 : back.sheets[0].cells.size());
    return 0;
}
