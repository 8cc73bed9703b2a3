// The stand-in as a COM server: registration, start by CoCreateInstance, attachment from
// another process, the first members, and Quit.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <set>
#include <string>

#include "support/standin_session.h"

using namespace standin_test;

namespace {

// The attach probe as a child process, its standard input and output through pipes.
class Probe {
  public:
    explicit Probe(const char* arguments = "") {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE childOut = nullptr, childIn = nullptr;
        CreatePipe(&output_, &childOut, &inherit, 0);
        CreatePipe(&childIn, &input_, &inherit, 0);
        SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childIn;
        startup.hStdOutput = childOut;
        startup.hStdError = childOut;
        std::string command = std::string("standin_attach_probe.exe ") + arguments;
        if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                           &startup, &process_))
            CloseHandle(process_.hThread);
        CloseHandle(childOut);
        CloseHandle(childIn);
    }
    ~Probe() {
        CloseHandle(input_);
        CloseHandle(output_);
        if (process_.hProcess) {
            WaitForSingleObject(process_.hProcess, INFINITE);
            CloseHandle(process_.hProcess);
        }
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    bool Started() const { return process_.hProcess != nullptr; }
    // Reads until the output holds `text` or ends; true when it came.
    bool ReadUntil(const char* text) {
        char buffer[256];
        DWORD got;
        while (output.find(text) == std::string::npos) {
            if (!ReadFile(output_, buffer, sizeof buffer, &got, nullptr) || !got)
                return false;
            output.append(buffer, got);
        }
        return true;
    }
    void Continue() {
        DWORD written;
        WriteFile(input_, "go\n", 3, &written, nullptr);
    }
    // Reads the rest of the output and returns the exit code.
    int Finish() {
        if (!Started())
            return -1;
        ReadUntil("\x01"); // never printed: reads to the end
        WaitForSingleObject(process_.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<int>(code);
    }

    std::string output;

  private:
    PROCESS_INFORMATION process_{};
    HANDLE output_ = nullptr;
    HANDLE input_ = nullptr;
};

// Runs the attach probe through and returns its exit code and what it printed.
int RunProbe(std::string& output) {
    Probe probe;
    int code = probe.Finish();
    output = probe.output;
    return code;
}

std::set<DWORD> ServerProcesses() {
    std::set<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry))
        if (_wcsicmp(entry.szExeFile, L"wps.exe") == 0)
            ids.insert(entry.th32ProcessID);
    CloseHandle(snapshot);
    return ids;
}

// The process a new session started: the one wps.exe that was not there before.
HANDLE NewServerProcess(const std::set<DWORD>& before) {
    for (DWORD id : ServerProcesses())
        if (!before.count(id))
            return OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    return nullptr;
}

// Whether a process shows a top-level window.
bool ShowsWindow(DWORD processId) {
    struct Search {
        DWORD id;
        bool found;
    } search{processId, false};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto* s = reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s->id && IsWindowVisible(window))
                s->found = true;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Generous: the server ends within moments; this only keeps a broken one from hanging.
constexpr DWORD kEndWait = 60000;

} // namespace

TEST(StandinServer, ProgIdIsRegisteredForTheCurrentUser) {
    EXPECT_NE(StandinClass(), CLSID_NULL);
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Classes\\ket.application\\CLSID", 0,
                            KEY_READ, &key));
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
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        StandinSession session;
        ASSERT_TRUE(session.Started());
        EXPECT_TRUE(AttachRunning());
    }
    // The process is gone or going; once it has revoked its entry nobody attaches.
    HRESULT hr = S_OK;
    EXPECT_FALSE(AttachRunning(&hr));
    EXPECT_EQ(MK_E_UNAVAILABLE, hr);
    CoUninitialize();
}

TEST(StandinServer, EachCreationStartsItsOwnApplication) {
    StandinSession first, second;
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(second.Started());
    Call(Get(first.App(), L"Workbooks").Object(), L"Add");
    EXPECT_EQ(1, Get(Get(first.App(), L"Workbooks").Object(), L"Count").Number());
    EXPECT_EQ(0, Get(Get(second.App(), L"Workbooks").Object(), L"Count").Number());
}

TEST(StandinServer, ReleasingTheLastReferenceEndsAnInvisibleApplication) {
    std::set<DWORD> before = ServerProcesses();
    StandinSession session;
    ASSERT_TRUE(session.Started());
    HANDLE process = NewServerProcess(before);
    ASSERT_TRUE(process);
    auto book = session.AddWorkbook();
    book.Reset();
    session.Detach(); // no Quit
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process, kEndWait));
    CloseHandle(process);
}

TEST(StandinServer, AnAttachedClientKeepsTheApplicationItsCreatorLetGo) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::set<DWORD> before = ServerProcesses();
    HANDLE process = nullptr;
    {
        StandinSession session;
        ASSERT_TRUE(session.Started());
        process = NewServerProcess(before);
        ASSERT_TRUE(process);
        auto sheet = session.Sheet(session.AddWorkbook());
        ASSERT_EQ(S_OK, Put(session.Range(sheet, L"A1"), L"Value", L"kept"));
        Probe probe("hold");
        ASSERT_TRUE(probe.ReadUntil("attached")) << probe.output;
        sheet.Reset();
        session.Detach(); // no Quit: only the probe holds the application now
        probe.Continue();
        EXPECT_EQ(0, probe.Finish()) << probe.output;
        EXPECT_NE(std::string::npos, probe.output.find("A1=kept")) << probe.output;
    }
    ASSERT_TRUE(process);
    // The probe has let go too: nobody holds the invisible application any more.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process, kEndWait));
    CloseHandle(process);
    CoUninitialize();
}

TEST(StandinServer, AVisibleApplicationOutlivesItsCallers) {
    // The test's own apartment outlives the session's.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::set<DWORD> before = ServerProcesses();
    HANDLE process = nullptr;
    {
        StandinSession session;
        ASSERT_TRUE(session.Started());
        process = NewServerProcess(before);
        ASSERT_TRUE(process);
        EXPECT_FALSE(ShowsWindow(GetProcessId(process)));
        ASSERT_EQ(S_OK, Put(session.App(), L"Visible", true));
        EXPECT_TRUE(ShowsWindow(GetProcessId(process)));
        session.Detach();
    }
    ASSERT_TRUE(process);
    // Shown, it stays for its user; attach once more and end it.
    ComPtr<IDispatch> app = AttachRunning();
    ASSERT_TRUE(app);
    EXPECT_TRUE(Get(app, L"Visible").Bool());
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(process, 0));
    Call(app, L"Quit");
    app.Reset();
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process, kEndWait));
    CloseHandle(process);
    CoUninitialize();
}

TEST(StandinServer, QuitEndsTheProcess) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::set<DWORD> before = ServerProcesses();
    ComPtr<IDispatch> books;
    HANDLE process = nullptr;
    {
        StandinSession session;
        ASSERT_TRUE(session.Started());
        process = NewServerProcess(before);
        books = Get(session.App(), L"Workbooks").Object();
    } // Quit, with the Workbooks object still held here
    ASSERT_TRUE(process);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process, kEndWait));
    CloseHandle(process);
    EXPECT_FALSE(Get(books, L"Count").ok());
    books.Reset();
    CoUninitialize();
}
