// How the three merges grow with the number of source rows. For each size it writes
// a workbook of three sheets with a header row and `rows` data rows each, a fifth of
// the names repeating an earlier one, opens it in the stand-in spreadsheet
// application, runs one merge and reports the time, the time per source row, the
// automation calls and round trips per row; then, for each merge, the time per row
// at the larger sizes over the time per row at 30 rows, so that growth shows.
//
// The calls are those the automation client counts, one per late-bound call. Not
// all of them leave the process: a call on an empty cell fails at once and sends
// nothing, and a call that the client refuses (a name the type does not know, more
// arguments than the member declares, an argument it cannot make) has only asked
// its object for its type information; "reached" counts the calls whose Invoke went
// out. The round trips are every call this process sent to another one, counted by
// a channel hook: two for each reached call on a type seen before, plus the
// releases of the objects the merge let go of.
//
// Run it with: bash bench/merges/run-under-wine.sh [300]   (30 and 100 rows, and
// 300 when asked)
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "automation/app_references.h"
#include "automation/workbook_operations.h"
#include "platform/automation/automation_client.h"
#include "round_trip_counter.h"
#include "ui/handlers.h"
#include "xlsx/xlsx_document.h"

namespace {

const int SourceSheets = 3;
const int RowCounts[] = {30, 100, 300};
const int DefaultLargest = 100;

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
    void OnCall(const CallRecord& call) override {
        ++calls;
        if (call.reached)
            ++reached;
    }
    long calls = 0;
    long reached = 0;
};

struct Timing {
    bool ran = false;
    double msPerRow = 0;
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

Timing RunOne(const Merge& merge, int rows, const std::string& directory) {
    const std::string path = directory + "merge_bench_" + std::to_string(rows) + ".xlsx";
    if (!WriteWorkbookFile(path, rows))
        return Timing();
    OpenAndBind(path);

    CallCounter counter;
    SetCallObserver(&counter);
    const long tripsBefore = RoundTripCounter::Count();
    const auto start = std::chrono::steady_clock::now();
    merge.run();
    const auto stop = std::chrono::steady_clock::now();
    const long trips = RoundTripCounter::Count() - tripsBefore;
    SetCallObserver(nullptr);

    CloseWithoutSaving();
    DeleteFileA(path.c_str());

    const double seconds = std::chrono::duration<double>(stop - start).count();
    const int sourceRows = SourceSheets * rows;
    Timing timing;
    timing.ran = true;
    timing.msPerRow = 1000.0 * seconds / sourceRows;
    std::printf("%-26s %d x %3d rows %8.2f s %7.2f ms/row %6.1f calls/row %6.1f reached/row "
                "%6.1f trips/row\n",
                merge.name, SourceSheets, rows, seconds, timing.msPerRow,
                static_cast<double>(counter.calls) / sourceRows,
                static_cast<double>(counter.reached) / sourceRows,
                static_cast<double>(trips) / sourceRows);
    std::fflush(stdout);
    return timing;
}

void PrintGrowth(const Merge& merge, const Timing (&timings)[3]) {
    std::printf("%-26s time per row", merge.name);
    for (size_t i = 1; i < 3; ++i)
        if (timings[0].ran && timings[i].ran)
            std::printf("  at %d / at %d rows: %.2fx", RowCounts[i], RowCounts[0],
                        timings[i].msPerRow / timings[0].msPerRow);
    std::printf("\n");
}

} // namespace

// An optional argument sets the largest size run: merge_benchmark 300.
int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : DefaultLargest;
    OleInitialize(nullptr);
    RoundTripCounter::Install();
    InitGlobals();
    if (StartSpreadsheetApp() != 1) {
        std::fprintf(stderr, "the stand-in spreadsheet application did not start\n");
        ReleaseGlobals();
        OleUninitialize();
        return 1;
    }
    SuppressAlerts(1);

    const std::string directory = TempDirectory();
    Timing timings[std::size(Merges)][3];
    for (size_t m = 0; m < std::size(Merges); ++m)
        for (size_t r = 0; r < 3; ++r)
            if (RowCounts[r] <= largest)
                timings[m][r] = RunOne(Merges[m], RowCounts[r], directory);
    for (size_t m = 0; m < std::size(Merges); ++m)
        PrintGrowth(Merges[m], timings[m]);

    QuitApp();
    ReleaseGlobals();
    OleUninitialize();
    return 0;
}
