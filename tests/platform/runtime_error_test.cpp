#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "child_process.h"

namespace {

struct FoundBox {
    DWORD processId;
    HWND box;
};

BOOL CALLBACK FindDialogOfProcess(HWND window, LPARAM param) {
    auto* found = reinterpret_cast<FoundBox*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (owner == found->processId && std::string(className) == "#32770") {
        found->box = window;
        return FALSE;
    }
    return TRUE;
}

// Waits for the message box of `processId` to appear; CTest's timeout ends a test
// whose box never comes.
HWND WaitForMessageBox(DWORD processId, HANDLE process) {
    FoundBox found = {processId, nullptr};
    while (found.box == nullptr && WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        EnumWindows(FindDialogOfProcess, reinterpret_cast<LPARAM>(&found));
        if (found.box == nullptr)
            Sleep(50);
    }
    return found.box;
}

} // namespace

TEST(FatalRuntimeError, ShowsTheRuntimeErrorBoxAndEndsWithExitCodeMinusOne) {
    ASSERT_EQ(GetACP(), 936u);
    ChildProcess child = StartChild(HelperPath("index_out_of_range.exe"));
    ASSERT_TRUE(child.process);
    const HWND box = WaitForMessageBox(child.id, child.process.Get());
    ASSERT_NE(box, nullptr) << "the program ended without a message box";
    // The box may be found before its text is in place; wait for the text.
    char text[512] = {};
    while (GetDlgItemTextA(box, 0xFFFF, text, sizeof text) == 0 &&
           WaitForSingleObject(child.process.Get(), 0) == WAIT_TIMEOUT)
        Sleep(50);
    const std::string prefix = "运行时出错!";
    EXPECT_EQ(std::string(text).substr(0, prefix.size()), prefix) << text;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(child.WaitForExitCode(), 0xFFFFFFFFu);
}
