// The window runtime under the real main window: unit properties by name, message
// boxes and the file dialog answered on the screen, the list view, the Esc key and the
// end of the program.
#include <atomic>
#include <string>
#include <vector>

#include <windows.h>

#include <gtest/gtest.h>
#include <ole2.h>

#include "platform/window/window_runtime.h"
#include "workbench_driver.h"

namespace {

// Page 1 is selected and the driver waits idle before Esc is pressed, so the edit box is on screen
// and earlier messages are handled; the test then needs both the ended flag and a main window
// handle that no longer names a window.
TEST(WindowRuntime, EscapeInAnEditBoxClosesTheWindowAndEndsTheProgram) {
    WorkbenchDriver bench;
    bench.SelectPage(1);
    bench.WaitIdle();
    bench.PressEscape("编辑框_内容");
    bench.WaitUntilEnded();
    EXPECT_TRUE(bench.Ended());
    EXPECT_FALSE(IsWindow(bench.MainWindow()));
}

TEST(WindowRuntime, CloseCommandEndsTheProgramWithoutAQuestion) {
    WorkbenchDriver bench;
    bench.Close();
    bench.WaitUntilEnded();
    EXPECT_TRUE(bench.Ended());
    // The driver records every message box shown, so an empty list means no question was asked on
    // the way out.
    EXPECT_TRUE(bench.MessageBoxes().empty());
}

// What an exit routine saw when it ran.
struct ExitRecord {
    // Routine numbers in the order they ran; the expected {1, 2} shows that the duplicate
    // registration added no third entry.
    std::vector<int> order;
    // Both flags start true and are only ever ANDed, so a single bad observation in any exit
    // routine leaves them false.
    bool windowGone = true;
    bool oleStillInitialised = true;
};
// Global because an exit routine is a plain function with no context argument; each test that uses
// it resets it first.
ExitRecord exitRecord;

void NoteExit(int which) {
    exitRecord.order.push_back(which);
    // FindWindowA by class name returns null once the main window has been destroyed, so this
    // stays true only if the window was gone at every call.
    exitRecord.windowGone = exitRecord.windowGone && !FindWindowA("WorkbenchWindow", nullptr);
    // An apartment that OLE has initialised answers S_FALSE to a second initialisation.
    const HRESULT again = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    exitRecord.oleStillInitialised = exitRecord.oleStillInitialised && again == S_FALSE;
    // By COM rules only a successful CoInitializeEx, S_OK or S_FALSE, must be balanced; a failing
    // result such as a changed apartment mode is neither counted nor undone.
    if (SUCCEEDED(again))
        CoUninitialize();
}
void FirstExitRoutine() {
    NoteExit(1);
}
void SecondExitRoutine() {
    NoteExit(2);
}

TEST(WindowRuntime, ExitRoutinesRunOnceInOrderAfterTheWindowAndBeforeOleEnds) {
    // Resets the global so values from an earlier run cannot satisfy the checks.
    exitRecord = {};
    WorkbenchDriver bench;
    bench.Post([] {
        RegisterExitRoutine(FirstExitRoutine);
        RegisterExitRoutine(SecondExitRoutine);
        RegisterExitRoutine(FirstExitRoutine); // already there: not again
    });
    bench.WaitIdle();
    bench.Close();
    bench.WaitUntilEnded();
    // FirstExitRoutine was registered twice but must run once, in its first registration position,
    // before SecondExitRoutine.
    EXPECT_EQ(exitRecord.order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(exitRecord.windowGone);
    EXPECT_TRUE(exitRecord.oleStillInitialised);
}

TEST(WindowRuntime, MessageBoxIsTaskModalWithTheDefaultTitleAndAnsweredOnScreen) {
    WorkbenchDriver bench;
    struct Case {
        const char* text;
        int style;
        // With nullptr the box shows the default title "信息：", as the first and third cases expect.
        const char* title; // nullptr: none given
        const char* shownTitle;
    } cases[] = {
        {"A&B 不是助记符", 64, nullptr, "信息："},
        {"3", 64, "工作表数", "工作表数"},
        {"WPS启动失败", 16, nullptr, "信息："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Written inside the posted call and read here only after the box is answered and the
        // driver is idle.
        std::atomic<int> pressed{0};
        bench.Post([&] { pressed = ShowMessageBox(c.text, c.style, c.title); });
        // While the box is open the window takes no input.
        const MessageBoxSeen box = bench.AnswerMessageBox();
        bench.WaitIdle();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.title, c.shownTitle);
        EXPECT_EQ(box.style, c.style);
        // Each box is answered with its default button, so every case expects IDOK.
        EXPECT_EQ(pressed.load(), IDOK);
        // Once the box is answered the main window must accept input again.
        EXPECT_TRUE(IsWindowEnabled(bench.MainWindow()));
    }
}

TEST(WindowRuntime, OpenWindowsAreDisabledWhileAMessageBoxIsOpen) {
    WorkbenchDriver bench;
    bench.Post([] { ShowMessageBox("等一下", 64); });
    HWND box = nullptr;
    // Polls every 10 ms until a standard dialog-class window exists, so the disabled state is
    // checked while the box is really open.
    while (!(box = FindWindowA("#32770", nullptr)))
        Sleep(10);
    EXPECT_FALSE(IsWindowEnabled(bench.MainWindow()));
    bench.AnswerMessageBox();
    bench.WaitIdle();
    EXPECT_TRUE(IsWindowEnabled(bench.MainWindow()));
}

TEST(WindowRuntime, UnitPropertiesAreReadAndWrittenByName) {
    WorkbenchDriver bench;
    struct Seen {
        HeapText editText, labelText, checkedBefore, checkedAfter, dialogFilter, dialogFolder,
            dialogFile, unknownUnit, unknownProperty;
        // -1 marks that ReadUnitChecked never ran; the other fields stay empty until the posted
        // call fills them.
        int checked = -1;
    };
    Seen seen;
    bench.Post([&seen] {
        WriteUnitText("编辑框_区域", "B2:C3");
        seen.editText = ReadUnitText("编辑框_区域");
        WriteUnitProperty("标签_查找到的单元格", unit_property::Text, "$A$1 & 2");
        seen.labelText = ReadUnitProperty("标签_查找到的单元格", unit_property::Text);
        // The Checked property is read as the text "0" or "1", while ReadUnitChecked returns the
        // same state as an int.
        seen.checkedBefore = ReadUnitProperty("选择框_是否可视", unit_property::Checked);
        WriteUnitProperty("选择框_是否可视", unit_property::Checked, "1");
        seen.checkedAfter = ReadUnitProperty("选择框_是否可视", unit_property::Checked);
        seen.checked = ReadUnitChecked("选择框_是否可视");
        WriteUnitProperty("通用对话框2", unit_property::Filter, "文本文件|*.txt");
        WriteUnitProperty("通用对话框2", unit_property::InitialDirectory, "C:\\");
        seen.dialogFilter = ReadUnitProperty("通用对话框2", unit_property::Filter);
        seen.dialogFolder = ReadUnitProperty("通用对话框2", unit_property::InitialDirectory);
        seen.dialogFile = ReadUnitProperty("通用对话框2", unit_property::FileName);
        // Writing to a unit that does not exist is expected to do nothing, and reading it back
        // gives an empty text, as does reading an unknown property name.
        WriteUnitText("没有这个单元", "x");
        seen.unknownUnit = ReadUnitText("没有这个单元");
        seen.unknownProperty = ReadUnitProperty("编辑框_区域", "Colour");
    });
    bench.WaitIdle();
    EXPECT_EQ(seen.editText, "B2:C3");
    EXPECT_EQ(bench.Text("编辑框_区域"), "B2:C3");
    EXPECT_EQ(seen.labelText, "$A$1 & 2");
    EXPECT_EQ(seen.checkedBefore, "0");
    EXPECT_EQ(seen.checkedAfter, "1");
    EXPECT_EQ(seen.checked, 1);
    EXPECT_TRUE(bench.Checked("选择框_是否可视"));
    EXPECT_EQ(seen.dialogFilter, "文本文件|*.txt");
    EXPECT_EQ(seen.dialogFolder, "C:\\");
    // FileName stays empty until a showing of the dialog is confirmed.
    EXPECT_EQ(seen.dialogFile, "") << "empty before the first confirmed showing";
    EXPECT_EQ(seen.unknownUnit, "");
    EXPECT_EQ(seen.unknownProperty, "");
}

TEST(WindowRuntime, CheckBoxClickReadsTheToggledState) {
    WorkbenchDriver bench;
    bench.SelectPage(1);
    bench.WaitIdle();
    // Each click toggles the box, so the state goes from unchecked to checked and back; waiting
    // idle after each click lets the click be handled before Checked is read.
    bench.Click("选择框_是否可视");
    bench.WaitIdle();
    EXPECT_TRUE(bench.Checked("选择框_是否可视"));
    bench.Click("选择框_是否可视");
    bench.WaitIdle();
    EXPECT_FALSE(bench.Checked("选择框_是否可视"));
}

TEST(WindowRuntime, ListViewItemsAreAppendedWrittenAndReadWhole) {
    WorkbenchDriver bench;
    // 3000 characters check that a read returns the whole item text, not a cut-off part.
    const HeapText longText(3000, 'x');
    struct Seen {
        int first = -1, second = -1, count = -1;
        HeapText a, b, c, whole, emptyColumn, outside;
    };
    Seen seen;
    bench.Post([&seen, longText] {
        // Each insert appends a row and returns its index, so the two calls give 0 and 1.
        seen.first = ListViewInsertItem("超级列表框1");
        seen.second = ListViewInsertItem("超级列表框1");
        ListViewSetItemText("超级列表框1", 0, 0, "账号一");
        ListViewSetItemText("超级列表框1", 0, 1, "密码一");
        ListViewSetItemText("超级列表框1", 0, 2, "mail-1");
        ListViewSetItemText("超级列表框1", 1, 0, longText);
        seen.count = ListViewGetItemCount("超级列表框1");
        seen.a = ListViewGetItemText("超级列表框1", 0, 0);
        seen.b = ListViewGetItemText("超级列表框1", 0, 1);
        seen.c = ListViewGetItemText("超级列表框1", 0, 2);
        seen.whole = ListViewGetItemText("超级列表框1", 1, 0);
        // Column 3 was never written and row 7 is past the two rows, and both are expected to read
        // as empty.
        seen.emptyColumn = ListViewGetItemText("超级列表框1", 1, 3);
        seen.outside = ListViewGetItemText("超级列表框1", 7, 0);
    });
    bench.WaitIdle();
    EXPECT_EQ(seen.first, 0);
    EXPECT_EQ(seen.second, 1);
    EXPECT_EQ(seen.count, 2);
    EXPECT_EQ(seen.a, "账号一");
    EXPECT_EQ(seen.b, "密码一");
    EXPECT_EQ(seen.c, "mail-1");
    EXPECT_EQ(seen.whole, longText);
    EXPECT_EQ(seen.emptyColumn, "");
    EXPECT_EQ(seen.outside, "");
    EXPECT_EQ(bench.ListItemCount("超级列表框1"), 2);
    EXPECT_EQ(bench.ListItemText("超级列表框1", 0, 1), "密码一");
}

// The file dialog unit on its own: a confirmed choice is kept and offered again, a
// cancelled one changes nothing.
TEST(WindowRuntime, FileDialogIsAnsweredOnScreenAndKeepsTheLastChoice) {
    WorkbenchDriver bench;
    const std::string folder = TestProgramDirectory();
    const std::string chosen = folder + "\\对话框测试.txt";
    // Creates an empty file so the answered choice names a real file; CREATE_ALWAYS replaces a
    // file left from an earlier run.
    HANDLE file = CreateFileA(chosen.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);

    std::atomic<int> confirmed{-1};
    HeapText fileName;
    auto show = [&] {
        bench.Post([&] {
            // The filter is written with spaces around the separator and at its end, and the
            // dialog is still expected to show and accept the choice.
            WriteUnitProperty("通用对话框2", unit_property::Filter, "文本文件 | *.txt  ");
            WriteUnitProperty("通用对话框2", unit_property::InitialDirectory, folder);
            // 1 for a confirmed showing, 0 for a cancelled one; -1 until the first showing
            // returns.
            confirmed = ShowCommonDialog("通用对话框2") ? 1 : 0;
            fileName = ReadUnitProperty("通用对话框2", unit_property::FileName);
        });
    };

    show();
    bench.AnswerFileDialog(chosen);
    bench.WaitIdle();
    EXPECT_EQ(confirmed.load(), 1);
    EXPECT_EQ(fileName, chosen);
    // What the dialog was offered on the first showing: no file name yet, and the folder that was
    // written.
    EXPECT_EQ(bench.LastFileDialogRequest().fileName, "") << "empty at the first showing";
    EXPECT_EQ(bench.LastFileDialogRequest().initialDirectory, folder);

    show();
    bench.CancelFileDialog();
    bench.WaitIdle();
    EXPECT_EQ(confirmed.load(), 0);
    // A cancelled showing leaves FileName at the earlier choice.
    EXPECT_EQ(fileName, chosen) << "a cancelled showing changes nothing";
    // The second showing is offered the file confirmed in the first.
    EXPECT_EQ(bench.LastFileDialogRequest().fileName, chosen) << "the last choice is offered";

    DeleteFileA(chosen.c_str());
}

} // namespace
