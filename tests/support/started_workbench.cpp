#include "started_workbench.h"

#include <algorithm>
#include <chrono>

#include <gtest/gtest.h>

#include "system/process_lookup.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One minute, the cap on every wait in this file.
const DWORD EndWait = 60000;

} // namespace

StartedWorkbench::StartedWorkbench(const std::string& workbook)
    : program_(std::make_unique<WorkbenchProcess>(BuiltWorkbenchPath())) {
    program_->Click("按钮_启动");
    EXPECT_EQ(program_->AnswerMessageBox(), "WPS启动成功");
    // If no process of that name is found, OpenProcess fails and the handle stays null, which the
    // other members check for.
    spreadsheet_ = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                               FindProcessByName("wps.exe"));
    EXPECT_TRUE(spreadsheet_) << "no stand-in runs";
    program_->Type("编辑框_路径", workbook);
    program_->Click("按钮_打开工作簿");
    program_->Click("按钮_初始化");
}

StartedWorkbench::~StartedWorkbench() {
    program_.reset(); // closes the window if still open
    if (spreadsheet_) {
        WaitForSingleObject(spreadsheet_, EndWait);
        CloseHandle(spreadsheet_);
    }
}

bool StartedWorkbench::SpreadsheetRunning() const {
    // A zero-length wait that times out means the process has not yet ended.
    return spreadsheet_ && WaitForSingleObject(spreadsheet_, 0) == WAIT_TIMEOUT;
}

void StartedWorkbench::ClickTimes(const char* button, int times) {
    for (int i = 0; i < times; ++i)
        program_->Click(button);
}

CloseTimes StartedWorkbench::Close() {
    CloseTimes times;
    const HWND window = program_->MainWindow();
    const auto start = Clock::now();
    PostMessageA(window, WM_CLOSE, 0, 0);
    // Polls each millisecond; when the minute runs out, windowGone stays -1.
    while (IsWindow(window) && MillisecondsSince(start) < EndWait)
        Sleep(1);
    if (!IsWindow(window))
        times.windowGone = MillisecondsSince(start);
    // Whichever ends first; both are waited for from the same start.
    HANDLE ends[2] = {program_->Process(), spreadsheet_};
    for (int left = spreadsheet_ ? 2 : 1; left > 0; --left) {
        const DWORD remaining =
            static_cast<DWORD>(EndWait - std::min<double>(EndWait, MillisecondsSince(start)));
        const DWORD which = WaitForMultipleObjects(left, ends, FALSE, remaining);
        // A timeout or a failed wait ends the loop, leaving the remaining end times at -1.
        if (which >= WAIT_OBJECT_0 + static_cast<DWORD>(left))
            break;
        const double at = MillisecondsSince(start);
        (ends[which - WAIT_OBJECT_0] == program_->Process() ? times.programEnded
                                                            : times.spreadsheetEnded) = at;
        ends[which - WAIT_OBJECT_0] = ends[left - 1];
    }
    return times;
}
