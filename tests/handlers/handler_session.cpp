#include "handler_session.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "automation/app_references.h"
#include "automation/workbook_operations.h"

HandlerSession::HandlerSession(const std::vector<TestSheet>& sheets) {
    const std::string path = files_.File("workbook.xlsx");
    WriteTestWorkbook(path, sheets);
    Open(path);
}

HandlerSession::HandlerSession(const std::string& workbookPath) {
    const std::string path = files_.File("workbook.xlsx");
    EXPECT_TRUE(CopyFileA(workbookPath.c_str(), path.c_str(), FALSE)) << workbookPath;
    Open(path);
}

HandlerSession::~HandlerSession() {
    probe_.reset();
    bench.Close();
    bench.WaitUntilEnded();
}

// A new application with the workbook open and its sheets bound, made on the GUI
// thread where the application references live. The application stays hidden, as
// after 启动程序 and 打开工作簿, so it does not repaint on every change.
void HandlerSession::Open(const std::string& path) {
    int started = 0;
    bench.Post([&] {
        started = StartSpreadsheetApp();
        OpenWorkbook(path);
        BindAppObjects();
    });
    bench.WaitIdle();
    ASSERT_EQ(started, 1) << "the stand-in spreadsheet application did not start";
    probe_ = std::make_unique<WorkbookProbe>();
}

MessageBoxSeen HandlerSession::ClickAndAnswer(const char* button) {
    bench.Click(button);
    MessageBoxSeen box = bench.AnswerMessageBox();
    bench.WaitIdle();
    return box;
}

void HandlerSession::ClickAndWait(const char* button) {
    bench.Click(button);
    bench.WaitIdle();
}
