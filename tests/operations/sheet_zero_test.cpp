// Sheet index 0 names no sheet: Item fails in the application, and every later step
// of the chain fails without reaching it. Writes change nothing, queries give their
// failure values.
#include "standin_session.h"

#include "operation_catalogue.h"

namespace {

// Everything an operation on a sheet could have changed, as text. Each object is read
// once and kept for the reads on it: every call crosses to the other process.
std::vector<std::string> Snapshot(const StandinSession& s) {
    std::vector<std::string> state = s.SheetNames();
    ObjectCell sheet = s.Sheet(1);
    for (const char* cell : {"A1", "B1", "A2", "B2", "C3", "D1", "F1"}) {
        ObjectCell range = ComGetObject(sheet, "Range", {arg::Text(cell)});
        state.push_back(std::string(cell) + "=" + ComGetText(range, "Value"));
        ReleaseObject(range);
    }
    ObjectCell first = ComGetObject(sheet, "Range", {arg::Text("A1")});
    ObjectCell font = ComGetObject(first, "Font");
    for (const char* member : {"Color", "Size", "Name"})
        state.push_back(std::string("font ") + member + "=" + ComGetText(font, member));
    ReleaseObject(font);
    state.push_back("format " + ComGetText(first, "NumberFormat"));
    state.push_back("alignment " + ComGetText(first, "HorizontalAlignment"));
    ReleaseObject(first);
    state.push_back("protected " + ComGetText(sheet, "ProtectContents"));
    ReleaseObject(sheet);
    state.push_back("charts " + std::to_string(s.ChartObjectCount(1)));
    state.push_back("shapes " + std::to_string(s.ShapeCount(1)));
    return state;
}

bool ReachesOnlyTheSheetLookUpOrCountA(const CallRecord& call) {
    return call.member == "Item" || call.member == "CountA";
}

using SheetIndexZero = StandinSession;

TEST_F(SheetIndexZero, ReachesNothingBeyondTheSheetAndChangesNothing) {
    FreshWorkbook(2);
    for (const char* cell : {"A1", "B1", "A2", "B2", "C3"})
        PutCell(1, cell, cell);
    const std::vector<std::string> before = Snapshot(*this);

    for (const OperationCase& operation : AllOperations()) {
        if (!operation.takesSheet)
            continue;
        SCOPED_TRACE(operation.name);
        CallLog log;
        EXPECT_EQ(operation.run(0), operation.failureValue);
        SetCallObserver(nullptr);
        ASSERT_FALSE(log.calls.empty());
        EXPECT_EQ(log.calls.front().member, "Item");
        EXPECT_TRUE(log.calls.front().reached);
        for (const CallRecord& call : log.calls)
            EXPECT_TRUE(!call.reached || ReachesOnlyTheSheetLookUpOrCountA(call))
                << DescribeCall(call);
    }
    // Once for all of them: each state read crosses to the other process, and a change
    // that one operation made would still be there at the end.
    EXPECT_EQ(Snapshot(*this), before);
}

} // namespace
