/*
 * Starts the built workbench.exe as a child process and drives it from outside with window
 * messages. The constructor finds the child's visible top-level window that carries the
 * description's caption. Units are then found among its children by control ids computed from the
 * description's row order. Clicks are posted and followed by WaitIdle, which posts a text-limit
 * marker and polls until it takes effect or a message box opens. Every wait polls and also gives
 * up as soon as the process has exited.
 */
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

// Top-level callback: stops at the first window that belongs to the sought process, is visible and
// carries the main window's caption.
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

// EnumChildWindows also visits windows nested inside other children; the first window with the id
// wins.
BOOL CALLBACK VisitChild(HWND window, LPARAM state) {
    auto& search = *reinterpret_cast<ChildSearch*>(state);
    if (GetDlgCtrlID(window) == search.controlId) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// A wait that gives up with a test failure, never a measurement.
template <typename Condition> bool WaitFor(HANDLE process, Condition done) {
    // Returns false once 300 s have passed or as soon as the process has ended; otherwise it polls
    // every 5 ms.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp ||
            WaitForSingleObject(process, 0) != WAIT_TIMEOUT)
            return false;
        Sleep(5);
    }
    return true;
}

int ControlIdOf(const char* unit) {
    // Ids follow the rows: the first row gets FirstUnitControlId and the third FirstUnitControlId
    // + 2; a name found in no row gives 0.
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
    // CreateProcessA may write into the command line, hence the non-const buffer; the quotes keep
    // a path with spaces as one argument.
    if (!CreateProcessA(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process_)) {
        ADD_FAILURE() << "cannot start " << exePath;
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    WindowSearch search{process_.dwProcessId};
    // Each round waits 10 ms on the process, so the search ends on the window, the 90 s limit or
    // the child's exit.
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
    // Close posts WM_CLOSE and waits up to 90 s; a process still alive after that is terminated
    // with code 1.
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
        // Each arrow key moves one page: going from page 1 to page 3 takes two VK_RIGHT presses,
        // each sent so the selection is read again only after it has been handled.
        const WPARAM key = page < now ? VK_LEFT : VK_RIGHT;
        const LPARAM scanCode = 0x00000001 | (MapVirtualKeyA(static_cast<UINT>(key), 0) << 16);
        SendMessageA(tab, WM_KEYDOWN, key, scanCode);
        SendMessageA(tab, WM_KEYUP, key, scanCode | 0xC0000000);
    }
    EXPECT_EQ(SelectedPage(), page);
}

void WorkbenchProcess::Type(const char* unit, const HeapText& text) {
    SendMessageA(Unit(unit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void WorkbenchProcess::Click(const char* unit) {
    PostMessageA(Unit(unit), BM_CLICK, 0, 0);
    WaitIdle();
}

HeapText WorkbenchProcess::AnswerMessageBox() {
    const DWORD thread = GetWindowThreadProcessId(mainWindow_, nullptr);
    HWND box = nullptr;
    if (!WaitFor(process_.hProcess, [&] {
            box = FindPromptWindow(thread, PromptKind::MessageBox);
            return box != nullptr;
        })) {
        ADD_FAILURE() << "no message box came";
        return HeapText();
    }
    const HeapText text = MessageBoxText(box);
    PressPromptButton(box, IDOK);
    // Done when the box is destroyed or hidden; WaitIdle then waits for the rest of the handler.
    WaitFor(process_.hProcess, [&] { return !IsWindow(box) || !IsWindowVisible(box); });
    WaitIdle();
    return text;
}

void WorkbenchProcess::WaitIdle() {
    const DWORD thread = GetWindowThreadProcessId(mainWindow_, nullptr);
    HWND box = Unit("编辑框_路径");
    const LRESULT limit = SendMessageA(box, EM_GETLIMITTEXT, 0, 0);
    // The marker must differ from the present limit to be noticed, so a limit already at 12345
    // gives 12346.
    const WPARAM marker = static_cast<WPARAM>(limit == 12345 ? 12346 : 12345);
    PostMessageA(box, EM_SETLIMITTEXT, marker, 0);
    const bool settled = WaitFor(process_.hProcess, [&] {
        return FindPromptWindow(thread, PromptKind::MessageBox) ||
               static_cast<WPARAM>(SendMessageA(box, EM_GETLIMITTEXT, 0, 0)) == marker;
    });
    if (!settled) {
        ADD_FAILURE() << "the program's loop did not come back";
        return;
    }
    SendMessageA(box, EM_SETLIMITTEXT, static_cast<WPARAM>(limit), 0);
    // And painted, as a picture of it must show it.
    WaitFor(process_.hProcess, [&] { return !NeedsPainting(mainWindow_); });
}

DWORD WorkbenchProcess::Close() {
    if (mainWindow_)
        PostMessageA(mainWindow_, WM_CLOSE, 0, 0);
    // If the process has not ended within 90 s, the call returns -1 as the code.
    if (WaitForSingleObject(process_.hProcess, 90000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the program did not end";
        return static_cast<DWORD>(-1);
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}
