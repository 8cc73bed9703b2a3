// Records every call the automation client makes while it lives, in a form that a
// test can compare with a table: "get Item(I4 1)", "put Value(BSTR 11111111)".
#pragma once

#include <string>
#include <vector>

#include "platform/automation/automation_client.h"

class CallLog : public CallObserver {
  public:
    CallLog() { SetCallObserver(this); }
    ~CallLog() override { SetCallObserver(nullptr); }
    CallLog(const CallLog&) = delete;
    CallLog& operator=(const CallLog&) = delete;

    void OnCall(const CallRecord& call) override { calls.push_back(call); }

    // Each call as kind, member as sent and arguments with their automation types.
    std::vector<std::string> Lines() const;
    // Only the calls that reached the application.
    std::vector<std::string> ReachedLines() const;
    bool AnyReached() const;
    void Clear() { calls.clear(); }

    std::vector<CallRecord> calls;
};

std::string DescribeCall(const CallRecord& call);
