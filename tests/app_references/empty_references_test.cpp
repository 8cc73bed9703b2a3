// Before any application is started or attached, every operation on the
// application references fails at once and sends nothing to any process.
#include <gtest/gtest.h>

#include "automation/app_references.h"
#include "round_trip_counter.h"

namespace {

// Keeps every call record the observer receives, so the test can also see calls that were
// attempted but never sent.
class Recorder : public CallObserver {
  public:
    void OnCall(const CallRecord& call) override { calls.push_back(call); }
    std::vector<CallRecord> calls;
};

TEST(AppReferencesEmpty, OperationsSendNothingAndLeaveEveryReferenceEmpty) {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    RoundTripCounter::Install();
    InitGlobals();
    Recorder recorder;
    SetCallObserver(&recorder);
    // Taken after the hook is installed and setup is done, so only the calls below are counted.
    const long before = RoundTripCounter::Count();

    SetAppVisible(true);
    SuppressAlerts(1);
    BindAppObjects();
    QuitApp();
    QuitApp();
    // Reading through an empty reference gives an empty cell, and reads from that cell give empty
    // text and zero.
    ObjectCell sheet = ComGetObject(ActiveWorksheets, "Item", {arg::Int(1)});
    EXPECT_EQ(ComGetText(sheet, "Name"), "");
    EXPECT_EQ(ComGetNumber(WorkbookCollection, "Count"), 0);

    EXPECT_EQ(RoundTripCounter::Count(), before);
    SetCallObserver(nullptr);
    // Each call above is still reported to the observer, and every one is marked as not reached.
    EXPECT_EQ(recorder.calls.size(), 10u);
    for (const CallRecord& call : recorder.calls)
        EXPECT_FALSE(call.reached) << call.member;
    for (const ObjectCell* reference : {&SpreadsheetApp, &WorkbookCollection, &ActiveWorkbookRef,
                                        &ActiveWorksheets, &WorksheetFunctionRef})
        EXPECT_TRUE(IsObjectEmpty(*reference));
    ReleaseGlobals();
    CoUninitialize();
}

} // namespace
