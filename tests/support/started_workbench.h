// The real workbench.exe as a user has it after 启动程序, 打开工作簿 and 初始化: the
// stand-in application it started, a workbook open in it and bound. For what depends on
// the program's whole life, its end above all, with the buttons clicked as a user's
// clicks arrive (posted to the real window of the child process).
//
//   StartedWorkbench session(workbookPath);     // fails the test when a step fails
//   session.ClickTimes("按钮_合并表格数据3", 5);
//   CloseTimes times = session.Close();          // WM_CLOSE, then both processes' ends
#pragma once

#include <memory>
#include <string>

#include <windows.h>

#include "workbench_process.h"

// Milliseconds from the WM_CLOSE to each end; -1 for an end that did not come within
// the wait (a minute).
struct CloseTimes {
    double windowGone = -1;
    double programEnded = -1;
    double spreadsheetEnded = -1;
};

class StartedWorkbench {
  public:
    explicit StartedWorkbench(const std::string& workbook);
    ~StartedWorkbench();
    StartedWorkbench(const StartedWorkbench&) = delete;
    StartedWorkbench& operator=(const StartedWorkbench&) = delete;

    WorkbenchProcess& Program() { return *program_; }
    // The stand-in's process (to wait for, and to ask for its id); null when none started.
    HANDLE Spreadsheet() const { return spreadsheet_; }
    bool SpreadsheetRunning() const;

    void ClickTimes(const char* button, int times);
    // Closes the window as its close button does and times the ends.
    CloseTimes Close();

  private:
    std::unique_ptr<WorkbenchProcess> program_;
    HANDLE spreadsheet_ = nullptr;
};
