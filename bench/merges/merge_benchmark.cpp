// How the three merges grow with the number of source rows. For each size it writes
// a workbook of three sheets with a header row and `rows` data rows each, a fifth of
// the names repeating an earlier one, opens it in the stand-in spreadsheet
// application, runs one merge and reports the time, the time per source row, the
// number of automation calls and the calls per row. Every call crosses into the
// stand-in's process, so the calls per row are what the time follows.
//
// Run it with: bash bench/merges/run-under-wine.sh [largest size]
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "automation/app_references.h"
#include "automation/workbook_operations.h"
#include "platform/automation/automation_client.h"
#include "ui/handlers.h"
#include "xlsx/xlsx_document.h"

namespace {

const int SourceSheets = 3;
const int RowCounts[] = {30, 100, 300};

struct Merge {
    const char* name;
    void (*run)();
};
const Merge Merges[] = {
    {"merge 1 (add counts)", OnMergeSheetsAddCountsClick},
    {"merge 2 (skip duplicates)", OnMergeSheetsSkipDuplicatesClick},
    {"merge 3 (append all)", OnMergeSheetsAppendAllClick},
};

class CallCounter : public CallObserver {
  public:
    void OnCall(const CallRecord&) override { ++calls; }
    long calls = 0;
};

XlsxCell TextCell(const std::wstring& text) {
    XlsxCell cell;
    cell.value = XlsxValue::Text(text);
    return cell;
}

XlsxCell NumberCell(double number) {
    XlsxCell cell;
    cell.value = XlsxValue::Number(number);
    return cell;
}

// Every fifth source row, counted over all sheets, repeats the name of a row half-way
// back, so repeats fall on the same sheet and on earlier ones.
std::wstring NameOfRow(int globalRow) {
    if (globalRow % 5 == 4)
        return NameOfRow(globalRow / 2);
    return L"人员" + std::to_wstring(globalRow);
}

XlsxWorkbook MakeWorkbook(int rows) {
    XlsxWorkbook book;
    int globalRow = 0;
    for (int s = 1; s <= SourceSheets; ++s) {
        XlsxSheet sheet;
        sheet.name = L"来源" + std::to_wstring(s);
        sheet.cells[{1, 1}] = TextCell(L"姓名");
        sheet.cells[{1, 2}] = TextCell(L"性别");
        sheet.cells[{1, 3}] = TextCell(L"个数");
        for (int r = 2; r <= rows + 1; ++r, ++globalRow) {
            sheet.cells[{r, 1}] = TextCell(NameOfRow(globalRow));
            sheet.cells[{r, 2}] = TextCell(globalRow % 2 ? L"女" : L"男");
            sheet.cells[{r, 3}] = NumberCell(globalRow % 50 + 1);
        }
        book.sheets.push_back(std::move(sheet));
    }
    return book;
}

std::string TempDirectory() {
    char buffer[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, buffer);
    return std::string(buffer, length);
}

bool WriteWorkbookFile(const std::string& path, int rows) {
    std::wstring error;
    const std::wstring widePath(path.begin(), path.end()); // the temp path is ASCII here
    if (WriteXlsx(widePath, MakeWorkbook(rows), error))
        return true;
    std::fprintf(stderr, "cannot write %s: %ls\n", path.c_str(), error.c_str());
    return false;
}

// Opens the file and binds the worksheets of the workbook it makes active, as the
// buttons 打开工作簿 and 初始化 would.
void OpenAndBind(const std::string& path) {
    OpenWorkbook(path);
    BindAppObjects();
}

void CloseWithoutSaving() {
    ComCallVoid(ActiveWorkbookRef, "Close", {arg::Bool(false)});
}

void RunOne(const Merge& merge, int rows, const std::string& directory) {
    const std::string path = directory + "merge_bench_" + std::to_string(rows) + ".xlsx";
    if (!WriteWorkbookFile(path, rows))
        return;
    OpenAndBind(path);

    CallCounter counter;
    SetCallObserver(&counter);
    const auto start = std::chrono::steady_clock::now();
    merge.run();
    const auto stop = std::chrono::steady_clock::now();
    SetCallObserver(nullptr);

    CloseWithoutSaving();
    DeleteFileA(path.c_str());

    const double seconds = std::chrono::duration<double>(stop - start).count();
    const int sourceRows = SourceSheets * rows;
    std::printf("%-26s %3d x %3d rows  %8.2f s  %7.2f ms/row  %7ld calls  %6.1f calls/row\n",
                merge.name, SourceSheets, rows, seconds, 1000.0 * seconds / sourceRows,
                counter.calls, static_cast<double>(counter.calls) / sourceRows);
    std::fflush(stdout);
}

} // namespace

// An optional argument caps the sizes run, for a quick look: merge_benchmark 30.
int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : RowCounts[2];
    OleInitialize(nullptr);
    InitGlobals();
    if (StartSpreadsheetApp() != 1) {
        std::fprintf(stderr, "the stand-in spreadsheet application did not start\n");
        ReleaseGlobals();
        OleUninitialize();
        return 1;
    }
    SuppressAlerts(1);

    const std::string directory = TempDirectory();
    for (const Merge& merge : Merges)
        for (int rows : RowCounts)
            if (rows <= largest)
                RunOne(merge, rows, directory);

    QuitApp();
    ReleaseGlobals();
    OleUninitialize();
    return 0;
}
