// The real workbench.exe as a child process, for what only the program's own file
// can show: where it looks for its ini file, what its first window shows, how it
// ends. Units are found by their control ids, which follow the description's rows.
//
//   WorkbenchProcess bench("Q:\\workbench.exe");  // waits for the main window
//   EXPECT_EQ(bench.UnitText("编辑框_路径"), "Q:\\例子.xlsx");
//   bench.Type("编辑框_路径", path);
//   bench.Click("按钮_启动");                      // returns when handled or a box shows
//   bench.AnswerMessageBox();                      // its text; presses OK
//   EXPECT_EQ(bench.Close(), 0u);                  // exit code
//
// A click is posted, as the mouse's would be, and is waited for as the program's own
// loop takes it: a marker posted behind it (a new text limit of the path box, put back
// afterwards) takes effect only when the loop is back from the handler, since neither
// the modal loop of an automation call nor the handler itself takes posted messages.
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
    DWORD ProcessId() const { return process_.dwProcessId; }
    HANDLE Process() const { return process_.hProcess; }
    HWND Unit(const char* unit) const;
    HeapText UnitText(const char* unit) const;
    LONG_PTR UnitStyle(const char* unit) const;

    // Selects a page (from 1) of the tab control with the arrow keys, as the keyboard
    // does: the mouse would need the titles' places, which the tab control tells only
    // its own process (its messages carry pointers).
    void SelectPage(int page);
    int SelectedPage() const;
    // Replaces the content of an edit box.
    void Type(const char* unit, const HeapText& text);
    // Posts a click of a button (also on a page not shown) and waits until the handler
    // has returned or shows a message box.
    void Click(const char* unit);
    // Waits for the message box of the running handler, presses OK and returns its text.
    HeapText AnswerMessageBox();
    // Waits until the program's loop is back from every handler (or a box is open) and
    // every window of it is painted.
    void WaitIdle();

    // Closes the window as its close button does and returns the exit code.
    DWORD Close();

  private:
    PROCESS_INFORMATION process_{};
    HWND mainWindow_ = nullptr;
};

// The workbench.exe built beside the tests.
std::string BuiltWorkbenchPath();
