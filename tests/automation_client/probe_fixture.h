// A COM apartment, one probe held by an ObjectCell, and a recorder of the calls
// the client makes.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/automation/automation_client.h"
#include "probe_object.h"

class CallRecorder : public CallObserver {
  public:
    void OnCall(const CallRecord& call) override { calls.push_back(call); }
    std::vector<CallRecord> calls;
};

class ClientCalls : public ::testing::Test {
  protected:
    // How the probe describes itself.
    virtual Described Description() const { return Described::AsInterface; }

    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        ASSERT_EQ(GetACP(), 936u) << "the tests compare GBK texts";
        probe = ProbeObject::Create(Description());
        cell.Adopt(static_cast<IProbe*>(probe)); // the cell owns the one reference
        SetCallObserver(&recorder);
    }
    void TearDown() override {
        SetCallObserver(nullptr);
        ReleaseObject(cell);
        CoUninitialize();
    }

    // The one invocation that reached the probe.
    const Arrival& OnlyArrival() const {
        EXPECT_EQ(probe->arrivals.size(), 1u);
        return probe->arrivals.back();
    }

    ProbeObject* probe = nullptr; // alive while `cell` holds it
    ObjectCell cell;
    CallRecorder recorder;
};
