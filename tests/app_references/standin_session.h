// What the tests against the stand-in spreadsheet application share: a COM
// apartment with empty application references, the stand-in started by hand when
// a test needs one that COM did not start, and a clean prefix afterwards (every
// wps.exe gone) so that the next test finds nothing running.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "automation/app_references.h"
#include "round_trip_counter.h"

class Recorder : public CallObserver {
  public:
    void OnCall(const CallRecord& call) override { calls.push_back(call); }
    std::vector<CallRecord> calls;
};

class AppReferencesOnStandin : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts wps.exe as a user would and waits until it can be attached to.
    void StartByHand();
    // True while the stand-in started by hand is still running.
    bool HandStartedIsRunning() const;

    PROCESS_INFORMATION handStarted_ = {};
};

// Waits for every process named wps.exe to end (each for a bounded while).
void WaitForNoStandin();
