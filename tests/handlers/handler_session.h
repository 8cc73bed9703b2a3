// One end-to-end session for the handler tests: the real main window on its GUI
// thread (the window driver), a fresh stand-in spreadsheet application with a test
// workbook open and bound as the program's active worksheets, and a probe into that
// workbook from the test thread.
//
//   HandlerSession session({{L"一月", {{L"姓名", L"性别", L"个数"}, {L"张三", L"男", L"3"}}}});
//   session.bench.SelectPage(3);
//   session.bench.Click("按钮_合并表格数据3");
//   session.bench.WaitIdle();
//   EXPECT_EQ(session.Probe().Cell("合并的表", "A2"), "张三");
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "test_workbook.h"
#include "workbench_driver.h"
#include "workbook_probe.h"

class HandlerSession {
  public:
    // Writes the sheets into a workbook file and opens it.
    explicit HandlerSession(const std::vector<TestSheet>& sheets);
    // Opens an existing workbook file (a copy is opened, so the file stays as it is).
    explicit HandlerSession(const std::string& workbookPath);
    ~HandlerSession();

    WorkbookProbe& Probe() { return *probe_; }
    const TempDirectory& Files() const { return files_; }

    // Clicks a button, answers the message box it shows and returns it.
    MessageBoxSeen ClickAndAnswer(const char* button);
    // Clicks a button and waits until its handler has returned.
    void ClickAndWait(const char* button);

  private:
    void Open(const std::string& path);

    TempDirectory files_;

  public:
    WorkbenchDriver bench;

  private:
    std::unique_ptr<WorkbookProbe> probe_;
};
