// The real workbench.exe as a child process, for what only the program's own file
// can show: where it looks for its ini file, what its first window shows, how it
// ends. Units are found by their control ids, which follow the description's rows.
//
//   WorkbenchProcess bench("Q:\\workbench.exe");  // waits for the main window
//   EXPECT_EQ(bench.UnitText("编辑框_路径"), "Q:\\例子.xlsx");
//   EXPECT_EQ(bench.Close(), 0u);                  // exit code
#pragma once

#include <string>

#include <windows.h>

#include "platform/text/heap_text.h"

class WorkbenchProcess {
  public:
    explicit WorkbenchProcess(const std::string& exePath);
    ~WorkbenchProcess();
    WorkbenchProcess(const WorkbenchProcess&) = delete;
    WorkbenchProcess& operator=(const WorkbenchProcess&) = delete;

    HWND MainWindow() const { return mainWindow_; }
    HWND Unit(const char* unit) const;
    HeapText UnitText(const char* unit) const;
    LONG_PTR UnitStyle(const char* unit) const;

    // Selects a page (from 1) of the tab control with the arrow keys, as the keyboard
    // does: the mouse would need the titles' places, which the tab control tells only
    // its own process (its messages carry pointers).
    void SelectPage(int page);
    int SelectedPage() const;
    // Waits until the program's thread has taken the messages sent to it and every
    // window of it is painted.
    void WaitIdle();

    // Closes the window as its close button does and returns the exit code.
    DWORD Close();

  private:
    PROCESS_INFORMATION process_{};
    HWND mainWindow_ = nullptr;
};

// The workbench.exe built beside the tests.
std::string BuiltWorkbenchPath();
