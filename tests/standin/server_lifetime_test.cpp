// The stand-in as a COM server: registration, start by CoCreateInstance, attachment from
// another process, the first members, and Quit.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>

#include "support/server_process.h"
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
    StartedServer server = StartServer();
    ASSERT_TRUE(server.session->Started());
    ASSERT_TRUE(server.process.Found());
    auto book = server.session->AddWorkbook();
    book.Reset();
    server.session->Detach(); // no Quit
    EXPECT_TRUE(server.process.Ends());
}

TEST(StandinServer, AnAttachedClientKeepsTheApplicationItsCreatorLetGo) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ServerProcess process;
    {
        StartedServer server = StartServer();
        ASSERT_TRUE(server.session->Started());
        ASSERT_TRUE(server.process.Found());
        auto sheet = server.session->Sheet(server.session->AddWorkbook());
        ASSERT_EQ(S_OK, Put(server.session->Range(sheet, L"A1"), L"Value", L"kept"));
        Probe probe("hold");
        ASSERT_TRUE(probe.ReadUntil("attached")) << probe.output;
        sheet.Reset();
        server.session->Detach(); // no Quit: only the probe holds the application now
        probe.Continue();
        EXPECT_EQ(0, probe.Finish()) << probe.output;
        EXPECT_NE(std::string::npos, probe.output.find("A1=kept")) << probe.output;
        process = std::move(server.process);
    }
    // The probe has let go too: nobody holds the invisible application any more.
    EXPECT_TRUE(process.Ends());
    CoUninitialize();
}

TEST(StandinServer, AVisibleApplicationOutlivesItsCallers) {
    // The test's own apartment outlives the session's.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ServerProcess process;
    {
        StartedServer server = StartServer();
        ASSERT_TRUE(server.session->Started());
        ASSERT_TRUE(server.process.Found());
        EXPECT_FALSE(ShowsWindow(server.process.Id()));
        ASSERT_EQ(S_OK, Put(server.session->App(), L"Visible", true));
        EXPECT_TRUE(ShowsWindow(server.process.Id()));
        server.session->Detach();
        process = std::move(server.process);
    }
    // Shown, it stays for its user; attach once more and end it.
    ComPtr<IDispatch> app = AttachRunning();
    ASSERT_TRUE(app);
    EXPECT_TRUE(Get(app, L"Visible").Bool());
    EXPECT_TRUE(process.Running());
    EXPECT_EQ(S_OK, Call(app, L"Quit").hr) << "the answer to Quit";
    app.Reset();
    EXPECT_TRUE(process.Ends());
    CoUninitialize();
}

TEST(StandinServer, QuitEndsTheProcess) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    StartedServer server = StartServer();
    ASSERT_TRUE(server.session->Started());
    ASSERT_TRUE(server.process.Found());
    ComPtr<IDispatch> books = Get(server.session->App(), L"Workbooks").Object();
    EXPECT_EQ(S_OK, server.session->Quit()) << "the answer to Quit"; // Workbooks still held
    EXPECT_TRUE(server.process.Ends());
    EXPECT_FALSE(Get(books, L"Count").ok());
    books.Reset();
    server.session.reset();
    CoUninitialize();
}

// Quit from another client ends the application although this one still holds objects
// of it, and a call on them afterwards fails at once. Both are bounded by far more than
// they take (tens of milliseconds, and the server's half second for its clients to let
// go), and by far less than a server that waits for its clients does.
TEST(StandinServer, QuitFromAnotherClientEndsTheApplicationWhoeverHoldsIt) {
    using Clock = std::chrono::steady_clock;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    StartedServer server = StartServer();
    ASSERT_TRUE(server.session->Started());
    ASSERT_TRUE(server.process.Found());
    auto sheet = server.session->Sheet(server.session->AddWorkbook());
    auto cell = server.session->Range(sheet, L"A1");
    ASSERT_EQ(S_OK, Put(cell, L"Value", L"held"));

    Probe probe("quit");
    EXPECT_EQ(0, probe.Finish()) << probe.output;
    EXPECT_NE(std::string::npos, probe.output.find("quit answered 0x00000000")) << probe.output;
    EXPECT_TRUE(server.process.Ends(5000)) << "a quit application waited for its clients";

    const auto before = Clock::now();
    EXPECT_FALSE(Get(cell, L"Value").ok());
    EXPECT_FALSE(Get(sheet, L"Name").ok());
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(3)) << "the calls waited";
    cell.Reset();
    sheet.Reset();
    server.session->Detach();
    server.session.reset();
    CoUninitialize();
}

// A quit stand-in ends within moments of its half second for the clients, even when its
// thread never comes back to its message loop: here it is stopped from outside right
// after answering Quit, while this client still holds it.
TEST(StandinServer, AQuitApplicationEndsEvenWhenItsThreadIsHeldUp) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    StartedServer server = StartServer();
    ASSERT_TRUE(server.session->Started());
    ASSERT_TRUE(server.process.Found());
    ComPtr<IDispatch> books = Get(server.session->App(), L"Workbooks").Object();
    const DWORD loopThread = WindowThreadOf(server.process.Id());
    ASSERT_NE(loopThread, 0u);
    HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, loopThread);
    ASSERT_TRUE(thread);

    EXPECT_EQ(S_OK, Call(server.session->App(), L"Quit").hr) << "the answer to Quit";
    EXPECT_NE(SuspendThread(thread), static_cast<DWORD>(-1));
    EXPECT_TRUE(server.process.Ends(5000)) << "the quit application waited for its thread";
    if (server.process.Running())
        ResumeThread(thread);
    CloseHandle(thread);

    books.Reset();
    server.session->Detach();
    server.session.reset();
    CoUninitialize();
}
