// The program's end after a session of merges, with the real workbench.exe and the
// stand-in it started: closing the window ends both processes promptly however many
// merges ran before, and 关闭程序 ends the stand-in while the window stays.
//
// The bounds are generous against what the ends take (tens of milliseconds, and the
// half second a quit stand-in gives its clients to let go), and short against an end that
// waits on what the merges left behind.
#include <algorithm>
#include <string>

#include <windows.h>

#include <gtest/gtest.h>

#include "spreadsheet_process.h"
#include "started_workbench.h"
#include "workbench_driver.h"

namespace {

const int Merges = 5;
const char* const AppendAll = "按钮_合并表格数据3";

class CloseAfterMerges : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(WaitUntilNoSpreadsheetRuns(true));
        std::string sample = "Z:" SAMPLE_WORKBOOK;
        std::replace(sample.begin(), sample.end(), '/', '\\');
        workbook_ = TestProgramDirectory() + "\\合并关闭测试.xlsx";
        ASSERT_TRUE(CopyFileA(sample.c_str(), workbook_.c_str(), FALSE)) << sample;
    }
    void TearDown() override {
        WaitUntilNoSpreadsheetRuns(true);
        DeleteFileA(workbook_.c_str());
    }

    // Five merges of the sample's six sheets: the result sheet is the seventh.
    static void MergeFiveTimes(StartedWorkbench& session) {
        session.ClickTimes(AppendAll, Merges);
        session.Program().Click("按钮_取工作表数量");
        EXPECT_EQ(session.Program().AnswerMessageBox(), "7");
    }

    std::string workbook_;
};

TEST_F(CloseAfterMerges, ClosingTheWindowEndsBothProcessesPromptly) {
    StartedWorkbench session(workbook_);
    MergeFiveTimes(session);
    const CloseTimes times = session.Close();
    EXPECT_GE(times.windowGone, 0) << "the window stayed";
    EXPECT_LT(times.windowGone, 3000);
    EXPECT_GE(times.programEnded, 0) << "the program did not end";
    EXPECT_LT(times.programEnded, 3000);
    EXPECT_GE(times.spreadsheetEnded, 0) << "the stand-in did not end";
    EXPECT_LT(times.spreadsheetEnded, 3000);
}

TEST_F(CloseAfterMerges, TheQuitButtonEndsTheStandInWhileTheWindowStays) {
    StartedWorkbench session(workbook_);
    MergeFiveTimes(session);
    session.Program().Click("按钮_关闭");
    EXPECT_EQ(WaitForSingleObject(session.Spreadsheet(), 5000), WAIT_OBJECT_0)
        << "the stand-in outlived its Quit";
    EXPECT_TRUE(IsWindowVisible(session.Program().MainWindow()));

    // The references the program still holds name an application that has ended: the
    // buttons stay silent, a query shows 0, and the window closes as it would anyway.
    session.Program().Click("按钮_取工作表数量");
    EXPECT_EQ(session.Program().AnswerMessageBox(), "0");
    const CloseTimes times = session.Close();
    EXPECT_GE(times.programEnded, 0) << "the program did not end";
    EXPECT_LT(times.programEnded, 3000);
}

} // namespace
