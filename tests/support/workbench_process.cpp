#include "workbench_process.h"

#include <chrono>
#include <cstring>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "platform/window/unit_registry.h"
#include "prompt_windows.h"
#include "ui/main_window_description.h"
#include "workbench_driver.h"

namespace {

struct WindowSearch {
    DWORD processId;
    HWND found = nullptr;
};

BOOL CALLBACK VisitTopLevel(HWND window, LPARAM state) {
    auto& search = *reinterpret_cast<WindowSearch*>(state);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && IsWindowVisible(window) &&
        WindowTextOf(window) == MainWindow.caption) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

struct ChildSearch {
    int controlId;
    HWND found = nullptr;
};

BOOL CALLBACK VisitChild(HWND window, LPARAM state) {
    auto& search = *reinterpret_cast<ChildSearch*>(state);
    if (GetDlgCtrlID(window) == search.controlId) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

int ControlIdOf(const char* unit) {
    int id = FirstUnitControlId;
    for (const UnitDescription& row : MainWindow.units) {
        if (std::strcmp(row.name, unit) == 0)
            return id;
        ++id;
    }
    return 0;
}

} // namespace

std::string BuiltWorkbenchPath() {
    return TestProgramDirectory() + "\\workbench.exe";
}

WorkbenchProcess::WorkbenchProcess(const std::string& exePath) {
    std::string commandLine = "\"" + exePath + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process_)) {
        ADD_FAILURE() << "cannot start " << exePath;
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    WindowSearch search{process_.dwProcessId};
    while (!search.found && std::chrono::steady_clock::now() < giveUp &&
           WaitForSingleObject(process_.hProcess, 10) == WAIT_TIMEOUT)
        EnumWindows(VisitTopLevel, reinterpret_cast<LPARAM>(&search));
    mainWindow_ = search.found;
    if (!mainWindow_)
        ADD_FAILURE() << "the main window of " << exePath << " did not open";
}

WorkbenchProcess::~WorkbenchProcess() {
    if (!process_.hProcess)
        return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
        Close();
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

HWND WorkbenchProcess::Unit(const char* unit) const {
    ChildSearch search{ControlIdOf(unit)};
    if (mainWindow_)
        EnumChildWindows(mainWindow_, VisitChild, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        ADD_FAILURE() << "no unit " << unit;
    return search.found;
}

HeapText WorkbenchProcess::UnitText(const char* unit) const {
    return WindowTextOf(Unit(unit));
}

LONG_PTR WorkbenchProcess::UnitStyle(const char* unit) const {
    return GetWindowLongPtrA(Unit(unit), GWL_STYLE);
}

int WorkbenchProcess::SelectedPage() const {
    return static_cast<int>(SendMessageA(Unit("高级选择夹1"), TCM_GETCURSEL, 0, 0)) + 1;
}

void WorkbenchProcess::SelectPage(int page) {
    HWND tab = Unit("高级选择夹1");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    for (int now = SelectedPage(); now != page && std::chrono::steady_clock::now() < giveUp;
         now = SelectedPage()) {
        const WPARAM key = page < now ? VK_LEFT : VK_RIGHT;
        const LPARAM scanCode = 0x00000001 | (MapVirtualKeyA(static_cast<UINT>(key), 0) << 16);
        SendMessageA(tab, WM_KEYDOWN, key, scanCode);
        SendMessageA(tab, WM_KEYUP, key, scanCode | 0xC0000000);
    }
    EXPECT_EQ(SelectedPage(), page);
}

void WorkbenchProcess::WaitIdle() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (mainWindow_ && IsWindow(mainWindow_) && std::chrono::steady_clock::now() < giveUp) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(mainWindow_, WM_NULL, 0, 0, SMTO_NORMAL, 90000, &ignored);
        if (!NeedsPainting(mainWindow_))
            return;
        Sleep(10);
    }
}

DWORD WorkbenchProcess::Close() {
    if (mainWindow_)
        PostMessageA(mainWindow_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 90000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the program did not end";
        return static_cast<DWORD>(-1);
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}
