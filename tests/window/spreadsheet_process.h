// The stand-in spreadsheet application's processes as the tests see them: started by
// hand under a chosen file name, found, and waited for.
#pragma once

#include <atomic>
#include <string>

#include <windows.h>

#include "platform/automation/automation_client.h"

// A stand-in wps.exe started by hand (it opens a workbook and shows its window), from a
// copy under `fileName` in a folder of its own. Ended at the end of the test if still
// running.
class HandStartedSpreadsheet {
  public:
    explicit HandStartedSpreadsheet(const std::string& fileName = "wps.exe");
    ~HandStartedSpreadsheet();
    DWORD Id() const { return process_.dwProcessId; }
    bool Running() const;
    // Waits (with a generous limit) until the process has ended.
    bool WaitUntilEnded() const;

  private:
    std::string folder_;
    std::string program_;
    PROCESS_INFORMATION process_{};
};

// Whether any process of the prefix runs the executable of that name (case ignored).
bool AnySpreadsheetRunning();
// Waits until no stand-in runs any more; ends those left over from earlier tests first
// when asked.
bool WaitUntilNoSpreadsheetRuns(bool endLeftovers = false);
// Whether a process has a visible top-level window.
bool HasVisibleWindow(DWORD processId);

// Counts the Quit calls that reached an application (the automation client's observer).
class QuitCounter final : public CallObserver {
  public:
    QuitCounter() { SetCallObserver(this); }
    ~QuitCounter() override { SetCallObserver(nullptr); }
    void OnCall(const CallRecord& call) override {
        if (call.member == "Quit" && call.reached)
            ++reached;
    }
    std::atomic<int> reached{0};
};

// Puts the stand-in's registration back at the end of a test that removed it.
void RegisterSpreadsheet(bool registered);
