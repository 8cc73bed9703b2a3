#include "standin_session.h"

#include <tlhelp32.h>

namespace {

// Cuts the executable's path at its last backslash, so C:\t\tests.exe gives C:\t, with no trailing
// separator.
std::string OwnDirectory() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path, length);
    return directory.substr(0, directory.find_last_of('\\'));
}

// Collects the ids of processes whose name matches wps.exe in any case; if no snapshot can be
// taken, the list is empty.
std::vector<DWORD> StandinProcesses() {
    std::vector<DWORD> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return found;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        if (lstrcmpiA(entry.szExeFile, "wps.exe") == 0)
            found.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return found;
}

} // namespace

void WaitForNoStandin() {
    for (DWORD id : StandinProcesses()) {
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
        if (process == nullptr)
            continue;
        // Each process gets up to 30 seconds; one still running afterwards is left and the loop
        // moves on.
        WaitForSingleObject(process, 30000);
        CloseHandle(process);
    }
}

void AppReferencesOnStandin::SetUp() {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_EQ(GetACP(), 936u);
    RoundTripCounter::Install();
    WaitForNoStandin();
    InitGlobals();
}

void AppReferencesOnStandin::TearDown() {
    // Drops the observer first, so the quit calls below reach no observer a test installed.
    SetCallObserver(nullptr);
    if (!IsObjectEmpty(SpreadsheetApp)) {
        SuppressAlerts(1);
        QuitApp();
    }
    ReleaseGlobals();
    if (handStarted_.hProcess != nullptr) {
        ObjectCell attached;
        if (HandStartedIsRunning() && ComAttachActiveObject(attached, SpreadsheetProgId)) {
            ComPutProperty(attached, "DisplayAlerts", arg::Bool(false));
            ComCallVoid(attached, "Quit");
            ReleaseObject(attached);
        }
        if (WaitForSingleObject(handStarted_.hProcess, 30000) != WAIT_OBJECT_0)
            TerminateProcess(handStarted_.hProcess, 1);
        CloseHandle(handStarted_.hProcess);
        CloseHandle(handStarted_.hThread);
        // Zeroing makes HandStartedIsRunning false and keeps a second close of the handles from
        // happening.
        handStarted_ = {};
    }
    WaitForNoStandin();
    CoUninitialize();
}

void AppReferencesOnStandin::StartByHand() {
    // The quotes keep a folder with spaces as one program name; CreateProcessA may write into the
    // buffer, so the string is not const.
    std::string command = "\"" + OwnDirectory() + "\\wps.exe\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &handStarted_));
    WaitForInputIdle(handStarted_.hProcess, 30000);
    // Registration in the running object table follows start-up; give it a while.
    for (int i = 0; i < 300; ++i) {
        // 300 tries 100 ms apart allow about 30 seconds.
        ObjectCell probe;
        if (ComAttachActiveObject(probe, SpreadsheetProgId))
            return;
        Sleep(100);
    }
    FAIL() << "the stand-in started by hand never became attachable";
}

bool AppReferencesOnStandin::HandStartedIsRunning() const {
    // A zero-timeout wait that times out means the process has not ended.
    return handStarted_.hProcess != nullptr &&
           WaitForSingleObject(handStarted_.hProcess, 0) == WAIT_TIMEOUT;
}
