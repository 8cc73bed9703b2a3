// How long closing the window takes after a session of merges. For each count of
// merges it starts the real workbench.exe, starts the stand-in with 启动程序, opens a
// workbook of three sheets of three rows with 打开工作簿, binds it with 初始化, clicks
// 合并表格数据3 that many times, reports what each process holds then (private memory,
// threads), closes the window with WM_CLOSE and reports when the window was gone, when
// the program and the stand-in had ended, and the time of the merges; then the ratio of
// the close after the most merges to the close after none, and how soon 关闭程序 after
// the most merges ends the stand-in.
//
// Run it with: bash bench/close_after_merges/run-under-wine.sh
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <chrono>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "started_workbench.h"
#include "xlsx/xlsx_document.h"

namespace {

const int MergeCounts[] = {0, 1, 5, 10};
const char* const AppendAll = "按钮_合并表格数据3";

XlsxCell Cell(XlsxValue value) {
    XlsxCell cell;
    cell.value = std::move(value);
    return cell;
}

// Three sheets: a header and three rows of name, sex and count each.
XlsxWorkbook MakeWorkbook() {
    const wchar_t* const names[] = {L"张三", L"李四", L"王五", L"赵六", L"张三",
                                    L"孙七", L"李四", L"周八", L"吴九"};
    XlsxWorkbook book;
    for (int s = 0; s < 3; ++s) {
        XlsxSheet sheet;
        sheet.name = L"来源" + std::to_wstring(s + 1);
        sheet.cells[{1, 1}] = Cell(XlsxValue::Text(L"姓名"));
        sheet.cells[{1, 2}] = Cell(XlsxValue::Text(L"性别"));
        sheet.cells[{1, 3}] = Cell(XlsxValue::Text(L"个数"));
        for (int r = 0; r < 3; ++r) {
            sheet.cells[{r + 2, 1}] = Cell(XlsxValue::Text(names[s * 3 + r]));
            sheet.cells[{r + 2, 2}] = Cell(XlsxValue::Text(r % 2 ? L"女" : L"男"));
            sheet.cells[{r + 2, 3}] = Cell(XlsxValue::Number(s * 3 + r + 1));
        }
        book.sheets.push_back(std::move(sheet));
    }
    return book;
}

std::string TempPath(const char* name) {
    char buffer[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, buffer);
    return std::string(buffer, length) + name;
}

int ThreadCount(DWORD processId) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == processId)
            ++count;
    CloseHandle(snapshot);
    return count;
}

// What a process holds: its private memory, in KiB, and its threads.
std::string Holdings(HANDLE process) {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process, &memory, sizeof memory);
    return std::to_string(memory.PagefileUsage / 1024) + " KiB private, " +
           std::to_string(ThreadCount(GetProcessId(process))) + " threads";
}

std::string HoldingsOf(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process)
        return "?";
    std::string held = Holdings(process);
    CloseHandle(process);
    return held;
}

double CloseAfter(int merges, const std::string& workbook) {
    StartedWorkbench session(workbook);
    const auto start = std::chrono::steady_clock::now();
    session.ClickTimes(AppendAll, merges);
    const double mergeSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%2d merges: program %s; stand-in %s\n", merges,
                HoldingsOf(session.Program().ProcessId()).c_str(),
                HoldingsOf(GetProcessId(session.Spreadsheet())).c_str());
    const CloseTimes times = session.Close();
    std::printf("%2d merges (%6.2f s each): window gone %8.1f ms, program ended %8.1f ms, "
                "stand-in ended %8.1f ms\n",
                merges, merges ? mergeSeconds / merges : 0.0, times.windowGone, times.programEnded,
                times.spreadsheetEnded);
    std::fflush(stdout);
    return times.programEnded;
}

// 关闭程序 after the most merges: the program quits the stand-in and lets go of the
// application, keeping its other references and its window; the time until the stand-in
// has ended.
void QuitButtonAfter(int merges, const std::string& workbook) {
    StartedWorkbench session(workbook);
    session.ClickTimes(AppendAll, merges);
    const auto start = std::chrono::steady_clock::now();
    session.Program().Click("按钮_关闭");
    const double answered =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    WaitForSingleObject(session.Spreadsheet(), 60000);
    const double ended =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%2d merges, then the quit button: handled after %8.1f ms, stand-in ended %8.1f ms "
                "(window still open: %s)\n",
                merges, answered, ended,
                IsWindowVisible(session.Program().MainWindow()) ? "yes" : "no");
    std::fflush(stdout);
}

} // namespace

int main() {
    const std::string workbook = TempPath("close_bench.xlsx");
    std::wstring error;
    if (!WriteXlsx(std::wstring(workbook.begin(), workbook.end()), MakeWorkbook(), error)) {
        std::fprintf(stderr, "cannot write %s: %ls\n", workbook.c_str(), error.c_str());
        return 1;
    }
    double ends[std::size(MergeCounts)] = {};
    for (size_t i = 0; i < std::size(MergeCounts); ++i)
        ends[i] = CloseAfter(MergeCounts[i], workbook);
    const size_t last = std::size(MergeCounts) - 1;
    if (ends[0] > 0 && ends[last] > 0)
        std::printf("close after %d merges / after %d: %.2fx\n", MergeCounts[last], MergeCounts[0],
                    ends[last] / ends[0]);
    QuitButtonAfter(MergeCounts[last], workbook);
    DeleteFileA(workbook.c_str());
    return 0;
}
