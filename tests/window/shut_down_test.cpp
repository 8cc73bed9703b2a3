// Closing the window quits the spreadsheet application the workbench holds, once.
#include <gtest/gtest.h>

#include "spreadsheet_process.h"
#include "system/process_lookup.h"
#include "workbench_driver.h"

namespace {

class ShutDown : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(WaitUntilNoSpreadsheetRuns(true)); }

    void StartSpreadsheet(WorkbenchDriver& bench) {
        bench.SelectPage(1);
        bench.WaitIdle();
        bench.Click("按钮_启动");
        const MessageBoxSeen box = bench.AnswerMessageBox();
        bench.WaitIdle();
        ASSERT_EQ(box.text, "WPS启动成功");
        ASSERT_TRUE(AnySpreadsheetRunning());
    }
};

TEST_F(ShutDown, EscapeFromAnEditBoxQuitsTheStartedApplication) {
    QuitCounter quits;
    WorkbenchDriver bench;
    StartSpreadsheet(bench);
    bench.PressEscape("编辑框_路径");
    bench.WaitUntilEnded();
    EXPECT_EQ(quits.reached.load(), 1);
    EXPECT_TRUE(WaitUntilNoSpreadsheetRuns()) << "the stand-in did not quit";
}

TEST_F(ShutDown, ClosingAfterTheQuitButtonSendsNoSecondQuit) {
    QuitCounter quits;
    WorkbenchDriver bench;
    StartSpreadsheet(bench);
    bench.Click("按钮_关闭");
    bench.WaitIdle();
    EXPECT_EQ(quits.reached.load(), 1);
    bench.Close();
    bench.WaitUntilEnded();
    EXPECT_EQ(quits.reached.load(), 1);
    EXPECT_TRUE(WaitUntilNoSpreadsheetRuns());
}

TEST_F(ShutDown, ClosingAfterInitialiseQuitsTheAttachedApplicationOnce) {
    QuitCounter quits;
    WorkbenchDriver bench;
    StartSpreadsheet(bench);
    bench.Click("按钮_初始化");
    bench.WaitIdle();
    ASSERT_TRUE(AnySpreadsheetRunning()) << "attaching keeps the started application";
    bench.Close();
    bench.WaitUntilEnded();
    EXPECT_EQ(quits.reached.load(), 1);
    EXPECT_TRUE(WaitUntilNoSpreadsheetRuns()) << "the stand-in did not quit";
}

TEST_F(ShutDown, ClosingWithNoApplicationReachesNone) {
    QuitCounter quits;
    WorkbenchDriver bench;
    bench.Close();
    bench.WaitUntilEnded();
    EXPECT_EQ(quits.reached.load(), 0);
    EXPECT_TRUE(bench.MessageBoxes().empty());
}

} // namespace
