#include "spreadsheet_process.h"

#include <chrono>

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include "workbench_driver.h"

namespace {

bool WaitFor(bool (*done)(DWORD), DWORD argument) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!done(argument)) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        Sleep(20);
    }
    return true;
}

std::string BuiltSpreadsheetPath() {
    return TestProgramDirectory() + "\\wps.exe";
}

void RunAndWait(const std::string& commandLine) {
    std::string command = commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return;
    WaitForSingleObject(process.hProcess, 90000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

template <typename Visit> void ForEachSpreadsheetProcess(Visit visit) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (lstrcmpiA(entry.szExeFile, "wps.exe") == 0)
            visit(entry.th32ProcessID);
    CloseHandle(snapshot);
}

} // namespace

HandStartedSpreadsheet::HandStartedSpreadsheet(const std::string& fileName) {
    folder_ = TestProgramDirectory() + "\\..\\hand_started_" + std::to_string(GetTickCount()) +
              "_" + fileName;
    CreateDirectoryA(folder_.c_str(), nullptr);
    program_ = folder_ + "\\" + fileName;
    EXPECT_TRUE(CopyFileA(BuiltSpreadsheetPath().c_str(), program_.c_str(), FALSE));
    std::string command = "\"" + program_ + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    EXPECT_TRUE(CreateProcessA(program_.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, folder_.c_str(), &startup, &process_));
    // Running is enough: the handlers look for it in the process list.
}

HandStartedSpreadsheet::~HandStartedSpreadsheet() {
    if (process_.hProcess) {
        if (Running())
            TerminateProcess(process_.hProcess, 0);
        WaitForSingleObject(process_.hProcess, 90000);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    DeleteFileA(program_.c_str());
    RemoveDirectoryA(folder_.c_str());
}

bool HandStartedSpreadsheet::Running() const {
    return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool HandStartedSpreadsheet::WaitUntilEnded() const {
    return process_.hProcess && WaitForSingleObject(process_.hProcess, 90000) == WAIT_OBJECT_0;
}

bool AnySpreadsheetRunning() {
    bool any = false;
    ForEachSpreadsheetProcess([&](DWORD) { any = true; });
    return any;
}

bool WaitUntilNoSpreadsheetRuns(bool endLeftovers) {
    if (endLeftovers)
        ForEachSpreadsheetProcess([](DWORD id) {
            if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
                TerminateProcess(process, 0);
                WaitForSingleObject(process, 90000);
                CloseHandle(process);
            }
        });
    return WaitFor([](DWORD) { return !AnySpreadsheetRunning(); }, 0);
}

bool HasVisibleWindow(DWORD processId) {
    struct Search {
        DWORD id;
        bool found = false;
    } search{processId};
    EnumWindows(
        [](HWND window, LPARAM state) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(state);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s.id && IsWindowVisible(window)) {
                s.found = true;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void RegisterSpreadsheet(bool registered) {
    RunAndWait("\"" + BuiltSpreadsheetPath() + "\" " +
               (registered ? "/regserver" : "/unregserver"));
}
