// The stand-in as a COM server: registration, start by CoCreateInstance, attachment from
// another process, the first members, and Quit.
#include <gtest/gtest.h>

#include "support/standin_session.h"

using namespace standin_test;

namespace {

// Runs the attach probe and returns its exit code and what it printed.
int RunProbe(std::string& output) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd, writeEnd;
    CreatePipe(&readEnd, &writeEnd, &inherit, 0);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    char command[] = "standin_attach_probe.exe";
    if (!CreateProcessA(nullptr, command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        CloseHandle(readEnd);
        CloseHandle(writeEnd);
        return -1;
    }
    CloseHandle(writeEnd);
    char buffer[256];
    DWORD got;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got)
        output.append(buffer, got);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    CloseHandle(readEnd);
    return static_cast<int>(code);
}

}  // namespace

TEST(StandinServer, ProgIdIsRegisteredForTheCurrentUser) {
    EXPECT_NE(StandinClass(), CLSID_NULL);
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Classes\\ket.application\\CLSID",
                                           0, KEY_READ, &key));
    RegCloseKey(key);
}

TEST(StandinServer, StartsWithNoWorkbookAndAddsOneWithSheet1) {
    StandinSession session;
    ASSERT_TRUE(session.Started()) << std::hex << session.StartResult();
    auto books = Get(session.App(), L"Workbooks").Object();
    EXPECT_EQ(0, Get(books, L"Count").Number());
    EXPECT_EQ(nullptr, Get(session.App(), L"ActiveWorkbook").Object());
    EXPECT_FALSE(Get(session.App(), L"Visible").Bool());
    auto book = Call(books, L"Add").Object();
    ASSERT_TRUE(book);
    EXPECT_EQ(1, Get(books, L"Count").Number());
    auto sheets = Get(book, L"Worksheets").Object();
    EXPECT_EQ(1, Get(sheets, L"Count").Number());
    auto sheet = Get(sheets, L"Item", {1}).Object();
    EXPECT_EQ(L"Sheet1", Get(sheet, L"Name").Text());
    EXPECT_EQ(L"Book1", Get(book, L"Name").Text());
}

TEST(StandinServer, ValueTextThatReadsAsANumberComesBackAsThatNumber) {
    StandinSession session;
    ASSERT_TRUE(session.Started());
    auto sheet = session.Sheet(session.AddWorkbook());
    auto cell = Get(Get(sheet, L"Cells").Object(), L"Range", {L"A1"}).Object();
    ASSERT_EQ(S_OK, Put(cell, L"Value", L"11111111"));
    Value value = Get(cell, L"Value");
    EXPECT_EQ(VT_R8, value.type());
    EXPECT_EQ(L"11111111", value.Text());
}

TEST(StandinServer, SecondProcessAttachesWithGetActiveObject) {
    StandinSession session;
    ASSERT_TRUE(session.Started());
    auto sheet = session.Sheet(session.AddWorkbook());
    ASSERT_EQ(S_OK, Put(session.Range(sheet, L"A1"), L"Value", L"hello"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string output;
        EXPECT_EQ(0, RunProbe(output)) << output;
        EXPECT_NE(std::string::npos, output.find("A1=hello")) << output;
    }
    EXPECT_EQ(L"probe", Get(session.Range(sheet, L"B1"), L"Value").Text());
}

TEST(StandinServer, QuitLeavesTheRunningObjectTable) {
    {
        StandinSession session;
        ASSERT_TRUE(session.Started());
        EXPECT_TRUE(AttachRunning());
    }
    // The process is gone or going; once it has revoked its entry nobody attaches.
    HRESULT hr = S_OK;
    EXPECT_FALSE(AttachRunning(&hr));
}

TEST(StandinServer, EachCreationStartsItsOwnApplication) {
    StandinSession first, second;
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(second.Started());
    Call(Get(first.App(), L"Workbooks").Object(), L"Add");
    EXPECT_EQ(1, Get(Get(first.App(), L"Workbooks").Object(), L"Count").Number());
    EXPECT_EQ(0, Get(Get(second.App(), L"Workbooks").Object(), L"Count").Number());
}
