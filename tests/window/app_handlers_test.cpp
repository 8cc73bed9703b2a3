// The application and workbook buttons end to end: the real window, the stand-in
// spreadsheet application registered in the prefix, the boxes and the dialog answered
// on the screen.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include <gtest/gtest.h>

#include "automation/app_references.h"
#include "platform/automation/automation_client.h"
#include "spreadsheet_process.h"
#include "system/process_lookup.h"
#include "workbench_driver.h"

namespace {

class AppHandlers : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(WaitUntilNoSpreadsheetRuns(true)); }
    void TearDown() override { WaitUntilNoSpreadsheetRuns(true); }

    static MessageBoxSeen ClickStart(WorkbenchDriver& bench) {
        bench.Click("按钮_启动");
        MessageBoxSeen box = bench.AnswerMessageBox();
        bench.WaitIdle();
        return box;
    }

    // The count of the workbooks the workbench's application holds, read on the GUI
    // thread through the workbench's own references.
    static int WorkbookCount(WorkbenchDriver& bench) {
        auto count = std::make_shared<int>(-1);
        bench.Post(
            [count] { *count = static_cast<int>(ComGetNumber(WorkbookCollection, "Count")); });
        bench.WaitIdle();
        return *count;
    }
};

TEST_F(AppHandlers, StartWithNoneRunningStartsOneAndSaysSo) {
    WorkbenchDriver bench;
    const MessageBoxSeen box = ClickStart(bench);
    EXPECT_EQ(box.text, "WPS启动成功");
    EXPECT_EQ(box.style, 64);
    EXPECT_EQ(box.title, "信息：");
    EXPECT_TRUE(AnySpreadsheetRunning());
}

TEST_F(AppHandlers, StartEndsOnlyTheFirstRunningProcessWhateverTheCaseOfItsName) {
    const std::vector<std::vector<std::string>> cases = {
        {"wps.exe"}, {"WPS.EXE"}, {"wps.exe", "wps.exe"}};
    for (const auto& names : cases) {
        SCOPED_TRACE(names.front() + " x" + std::to_string(names.size()));
        ASSERT_TRUE(WaitUntilNoSpreadsheetRuns(true));
        std::vector<std::unique_ptr<HandStartedSpreadsheet>> running;
        for (const std::string& name : names)
            running.push_back(std::make_unique<HandStartedSpreadsheet>(name));
        for (const auto& process : running)
            while (FindProcessByName("wps.exe") == 0 && process->Running())
                Sleep(10);
        WorkbenchDriver bench;
        EXPECT_EQ(ClickStart(bench).text, "WPS启动成功");

        // One of them ends; which one is first is the process list's order.
        bool oneEnded = false;
        while (!oneEnded)
            for (const auto& process : running)
                oneEnded = oneEnded || !process->Running();
        const auto stillRunning = std::count_if(running.begin(), running.end(),
                                                [](const auto& p) { return p->Running(); });
        EXPECT_EQ(stillRunning, static_cast<long>(names.size()) - 1);
        bench.Click("按钮_关闭");
        bench.WaitIdle();
    }
}

TEST_F(AppHandlers, StartWithTheProgIdUnregisteredEndsTheRunningOneAndReportsFailure) {
    HandStartedSpreadsheet running;
    while (FindProcessByName("wps.exe") == 0 && running.Running())
        Sleep(10);
    RegisterSpreadsheet(false);
    struct Reregister {
        ~Reregister() { RegisterSpreadsheet(true); }
    } reregister;
    WorkbenchDriver bench;
    const MessageBoxSeen box = ClickStart(bench);
    EXPECT_EQ(box.text, "WPS启动失败");
    EXPECT_EQ(box.style, 16);
    EXPECT_EQ(box.title, "信息：");
    EXPECT_TRUE(running.WaitUntilEnded());
}

TEST_F(AppHandlers, InitialiseWithNothingRunningShowsNothing) {
    WorkbenchDriver bench;
    bench.Click("按钮_初始化");
    bench.WaitIdle();
    EXPECT_TRUE(bench.MessageBoxes().empty());
}

// The stand-in may show or hide its window a moment after the call returns.
bool WaitForVisibility(DWORD process, bool visible) {
    for (int tries = 0; tries < 9000; ++tries) {
        if (HasVisibleWindow(process) == visible)
            return true;
        Sleep(10);
    }
    return false;
}

TEST_F(AppHandlers, CheckBoxShowsAndHidesTheStartedApplication) {
    WorkbenchDriver bench;
    bench.SelectPage(1);
    bench.WaitIdle();
    ASSERT_EQ(ClickStart(bench).text, "WPS启动成功");
    const DWORD spreadsheet = FindProcessByName("wps.exe");
    ASSERT_NE(spreadsheet, 0u);
    EXPECT_FALSE(HasVisibleWindow(spreadsheet)) << "starting does not show it";

    bench.Click("选择框_是否可视"); // ticked: shown
    bench.WaitIdle();
    EXPECT_TRUE(WaitForVisibility(spreadsheet, true));
    bench.Click("选择框_是否可视"); // unticked: hidden
    bench.WaitIdle();
    EXPECT_TRUE(WaitForVisibility(spreadsheet, false));
    EXPECT_EQ(bench.MessageBoxes().size(), 1u);
}

// The attach takes a reference of its own before it lets go of the one the start took,
// so the application it shows is the one started.
TEST_F(AppHandlers, InitialiseShowsTheStartedApplication) {
    WorkbenchDriver bench;
    ASSERT_EQ(ClickStart(bench).text, "WPS启动成功");
    const DWORD spreadsheet = FindProcessByName("wps.exe");
    ASSERT_NE(spreadsheet, 0u);
    bench.Click("按钮_初始化");
    bench.WaitIdle();
    EXPECT_TRUE(WaitForVisibility(spreadsheet, true));
    EXPECT_FALSE(bench.Checked("选择框_是否可视")) << "initialising does not tick the box";
}

std::string SampleWorkbookCopy() {
    // The sample of the stand-in's sources, copied next to the tests.
    std::string sample = "Z:" SAMPLE_WORKBOOK;
    std::replace(sample.begin(), sample.end(), '/', '\\');
    const std::string copy = TestProgramDirectory() + "\\打开测试.xlsx";
    EXPECT_TRUE(CopyFileA(sample.c_str(), copy.c_str(), FALSE)) << sample;
    return copy;
}

TEST_F(AppHandlers, OpenWorkbookOpensTheTypedPathAndAMissingOneSilently) {
    const std::string workbook = SampleWorkbookCopy();
    {
        WorkbenchDriver bench;
        bench.SelectPage(1);
        bench.WaitIdle();
        ASSERT_EQ(ClickStart(bench).text, "WPS启动成功");
        const int before = WorkbookCount(bench);
        bench.Type("编辑框_路径", workbook);
        bench.Click("按钮_打开工作簿");
        bench.WaitIdle();
        EXPECT_EQ(WorkbookCount(bench), before + 1);

        bench.Type("编辑框_路径", TestProgramDirectory() + "\\没有这个文件.xlsx");
        bench.Click("按钮_打开工作簿");
        bench.WaitIdle();
        EXPECT_EQ(WorkbookCount(bench), before + 1);
        EXPECT_EQ(bench.MessageBoxes().size(), 1u) << "only the start's box";

        bench.Click("按钮_关闭工作簿");
        bench.WaitIdle();
        EXPECT_EQ(WorkbookCount(bench), 0);
    }
    DeleteFileA(workbook.c_str());
}

// The road of a new user: start, open a workbook, initialise; then the buttons of every
// page work on that workbook, although the application was invisible when initialised.
TEST_F(AppHandlers, AfterStartOpenAndInitialiseTheButtonsOfEveryPageWork) {
    const std::string workbook = SampleWorkbookCopy();
    {
        WorkbenchDriver bench;
        bench.SelectPage(1);
        bench.WaitIdle();
        ASSERT_EQ(ClickStart(bench).text, "WPS启动成功");
        const DWORD spreadsheet = FindProcessByName("wps.exe");
        bench.Type("编辑框_路径", workbook);
        bench.Click("按钮_打开工作簿");
        bench.WaitIdle();
        bench.Click("按钮_初始化");
        bench.WaitIdle();
        EXPECT_EQ(FindProcessByName("wps.exe"), spreadsheet) << "the started one, still there";

        // Page 1: the sample's six sheets.
        bench.Click("按钮_取工作表数量");
        EXPECT_EQ(bench.AnswerMessageBox().text, "6");
        bench.WaitIdle();
        // Page 2: its accounts come into the list.
        bench.SelectPage(2);
        bench.WaitIdle();
        bench.Click("按钮_Excl导出到超级列表框");
        bench.WaitIdle();
        EXPECT_GT(bench.ListItemCount("超级列表框1"), 0);
        // Page 3: the merge adds its result sheet, seen from page 1 again.
        bench.SelectPage(3);
        bench.WaitIdle();
        bench.Click("按钮_合并表格数据3");
        bench.WaitIdle();
        bench.SelectPage(1);
        bench.WaitIdle();
        bench.Click("按钮_取工作表数量");
        EXPECT_EQ(bench.AnswerMessageBox().text, "7");
        bench.WaitIdle();
    }
    DeleteFileA(workbook.c_str());
}

// The ini file of the program's folder (the tests' bin folder) is put back afterwards.
class BrowseTest : public AppHandlers {
  protected:
    void SetUp() override {
        ini_ = TestProgramDirectory() + "\\路径.ini";
        hadIni_ = MoveFileExA(ini_.c_str(), (ini_ + ".saved").c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    void TearDown() override {
        DeleteFileA(ini_.c_str());
        if (hadIni_)
            MoveFileExA((ini_ + ".saved").c_str(), ini_.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    std::string StoredPath() const {
        char value[1024] = {};
        GetPrivateProfileStringA("路径", "工作簿路径", "(none)", value, sizeof value, ini_.c_str());
        return value;
    }
    std::string ini_;
    bool hadIni_ = false;
};

TEST_F(BrowseTest, ConfirmedChoiceFillsTheBoxAndTheIniFileAndIsShownAfterARestart) {
    const std::string chosen = TestProgramDirectory() + "\\选中的工作簿.xlsx";
    CloseHandle(CreateFileA(chosen.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    {
        WorkbenchDriver bench;
        bench.Click("按钮_浏览");
        bench.AnswerFileDialog(chosen);
        bench.WaitIdle();
        const OpenDialogRequest shown = bench.LastFileDialogRequest();
        EXPECT_EQ(shown.filter, "XLSX 工作表 (.xlsx) | *.xlsx");
        EXPECT_EQ(shown.initialDirectory, TestProgramDirectory());
        EXPECT_EQ(bench.Text("编辑框_路径"), chosen);
        EXPECT_EQ(StoredPath(), chosen);
    }
    {
        WorkbenchDriver restarted;
        EXPECT_EQ(restarted.Text("编辑框_路径"), chosen);
    }
    DeleteFileA(chosen.c_str());
}

TEST_F(BrowseTest, CancelledChoiceChangesNeitherTheBoxNorTheIniFile) {
    WorkbenchDriver bench;
    bench.Type("编辑框_路径", "手输的路径");
    bench.Click("按钮_浏览");
    bench.CancelFileDialog();
    bench.WaitIdle();
    EXPECT_EQ(bench.Text("编辑框_路径"), "手输的路径");
    EXPECT_EQ(StoredPath(), "(none)");
}

} // namespace
