// Test support: the wps.exe process behind a stand-in session, for the tests of when
// the server ends.
//
//   StartedServer server = StartServer();        // a new session and its own process
//   ASSERT_TRUE(server.session->Started());
//   ASSERT_TRUE(server.process.Found());
//   server.session->Detach();                    // or reset it: Quit, then let go
//   EXPECT_TRUE(server.process.Ends());
//
// The process is the one wps.exe that was not running before the session started; it
// is held apart from the session, so a test can wait for its end after the session has
// gone. Waiting never measures: a wait gives up only after a generous limit, so that a
// server that never ends fails its test instead of hanging the run.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include <memory>
#include <set>

#include "support/standin_session.h"

namespace standin_test {

// Generous: the server ends within moments; this only keeps a broken one from hanging.
constexpr DWORD kEndWait = 60000;

inline std::set<DWORD> ServerProcessIds() {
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

// A top-level window of the process, a visible one when asked; null when it has none.
inline HWND TopLevelWindowOf(DWORD processId, bool visible) {
    struct Search {
        DWORD id;
        bool visible;
        HWND found;
    } search{processId, visible, nullptr};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto* s = reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != s->id || (s->visible && !IsWindowVisible(window)))
                return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Whether a process shows a top-level window.
inline bool ShowsWindow(DWORD processId) {
    return TopLevelWindowOf(processId, true) != nullptr;
}

// The thread that runs a stand-in's windows, and so its message loop; 0 when none.
inline DWORD WindowThreadOf(DWORD processId) {
    const HWND window = TopLevelWindowOf(processId, false);
    return window ? GetWindowThreadProcessId(window, nullptr) : 0;
}

// A server process, owned; empty when none was found.
class ServerProcess {
  public:
    ServerProcess() = default;
    // The one process that runs now and was not among `before`.
    explicit ServerProcess(const std::set<DWORD>& before) {
        for (DWORD id : ServerProcessIds())
            if (!before.count(id)) {
                handle_ = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
                break;
            }
    }
    ~ServerProcess() {
        if (handle_)
            CloseHandle(handle_);
    }
    ServerProcess(ServerProcess&& other) noexcept : handle_(other.handle_) {
        other.handle_ = nullptr;
    }
    ServerProcess& operator=(ServerProcess&& other) noexcept {
        if (this != &other) {
            if (handle_)
                CloseHandle(handle_);
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }

    bool Found() const { return handle_ != nullptr; }
    DWORD Id() const { return handle_ ? GetProcessId(handle_) : 0; }
    bool Running() const { return handle_ && WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT; }
    // Waits until the process has ended; true when it did within the limit.
    bool Ends(DWORD limit = kEndWait) const {
        return handle_ && WaitForSingleObject(handle_, limit) == WAIT_OBJECT_0;
    }

  private:
    HANDLE handle_ = nullptr;
};

struct StartedServer {
    std::unique_ptr<StandinSession> session;
    ServerProcess process;
};

// A new session, and the server process it started.
inline StartedServer StartServer() {
    const std::set<DWORD> before = ServerProcessIds();
    auto session = std::make_unique<StandinSession>();
    return StartedServer{std::move(session), ServerProcess(before)};
}

} // namespace standin_test
