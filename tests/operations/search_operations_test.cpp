// The search, filter and picture operations against the stand-in in its own process:
// the calls each one makes, and what they leave in the workbook or on disk.
#include "standin_session.h"

#include <windows.h>

#include <fstream>
#include <iterator>

#include "automation/picture_operations.h"
#include "automation/search_operations.h"

namespace {

using Names = std::vector<std::string>;

// Address with both arguments false, the form that lets FindInRange answer a plain "B3".
const std::string address = "get Address(BOOL 0, BOOL 0)";

// A call that never reached the application shows no arguments.
const std::string addressOfNothing = "get Address()";

// Expected log for a search: the chain to the searched range, the chain to the start cell, and
// Find with the start cell passed as an object and the fixed -4163. When nothing is found, the
// Address get that ends the chain shows no arguments.
std::vector<std::string> FindCalls(const char* sought, const char* range, const char* start,
                                   bool found) {
    return Calls({RangeChainCalls(1, "RANGE", range),
                  RangeChainCalls(1, "RANGE", start),
                  {std::string("call Find(BSTR ") + sought + ", DISPATCH <object>, I4 -4163)",
                   found ? address : addressOfNothing}});
}

// FindNext and FindPrevious reach their range with the "Range" spelling, unlike Find's "RANGE".
// Their one argument is the start cell.
std::vector<std::string> ContinueCalls(const char* direction, const char* range,
                                       const char* start) {
    return Calls({RangeChainCalls(1, "Range", range),
                  RangeChainCalls(1, "Range", start),
                  {std::string("call ") + direction + "(DISPATCH <object>)", address}});
}

// Reads the whole file. A missing or shorter file yields a head that cannot match the eight-byte
// PNG signature, so the answer is false.
bool IsPngFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string head(std::istreambuf_iterator<char>(file), {});
    return head.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

using SearchOperations = StandinSession;

// The log is created only after the cell is written, so its lines hold just the calls FindInRange
// makes.
TEST_F(SearchOperations, FindReturnsTheRelativeAddressOfTheCellFound) {
    PutCell(1, "B3", "目标");
    CallLog log;
    EXPECT_EQ(FindInRange(1, "目标", -4163, "A1:C5", "A1"), "B3");
    EXPECT_EQ(log.Lines(), FindCalls("目标", "A1:C5", "A1", true));
}

TEST_F(SearchOperations, FindOfATextThatDoesNotOccurReturnsTheEmptyText) {
    PutCell(1, "B3", "目标");
    CallLog log;
    EXPECT_EQ(FindInRange(1, "没有", -4163, "A1:C5", "A1"), "");
    EXPECT_EQ(log.Lines(), FindCalls("没有", "A1:C5", "A1", false));
    // The final call is the Address get on the failed search result, and it must not have reached
    // the application.
    EXPECT_FALSE(log.calls.back().reached);
}

TEST_F(SearchOperations, NextAndPreviousMoveOverTheHitsAndWrapAround) {
    for (const char* cell : {"A2", "A4", "A5"})
        PutCell(1, cell, "hit");
    // Hits sit at A2, A4 and A5 within A1:A6, so a search starting at A1 finds A2 first.
    ASSERT_EQ(FindInRange(1, "hit", -4163, "A1:A6", "A1"), "A2");

    struct Step {
        bool forward;
        const char* start;
        const char* found;
    };
    // Each step starts from the cell given, not from the previous result. Forward from A5 wraps
    // round to A2, and backward from A2 wraps round to A5.
    const Step steps[] = {{true, "A2", "A4"},  {true, "A4", "A5"},  {true, "A5", "A2"},
                          {false, "A4", "A2"}, {false, "A2", "A5"}, {false, "A5", "A4"}};
    for (const Step& step : steps) {
        const char* direction = step.forward ? "FindNext" : "FindPrevious";
        CallLog log;
        const HeapText found = step.forward ? FindNextInRange(1, "A1:A6", step.start)
                                            : FindPreviousInRange(1, "A1:A6", step.start);
        EXPECT_EQ(found, step.found) << direction << " from " << step.start;
        EXPECT_EQ(log.Lines(), ContinueCalls(direction, "A1:A6", step.start));
    }
}

// Names in column A, numbers in column B under a header row.
void FillFilterData(StandinSession& s) {
    // A header row and five data rows, read as column A and column B for rows 1 to 6.
    const char* rows[][2] = {{"名", "数"}, {"甲", "5"},  {"乙", "11"},
                             {"丙", "12"}, {"丁", "20"}, {"戊", "14"}};
    for (int row = 0; row < 6; ++row) {
        s.PutCell(1, ("A" + std::to_string(row + 1)).c_str(), rows[row][0]);
        s.PutCell(1, ("B" + std::to_string(row + 1)).c_str(), rows[row][1]);
    }
}

// field is the column number within the filtered range. criteria holds the first criterion, or
// every value in the array form. second is the second criterion, and op is passed through
// unchanged.
struct FilterCase {
    const char* what;
    int field;
    TextArray criteria;
    const char* second;
    int op;
    std::string filterCall;
    double visibleCells; // the header row included
};

TEST_F(SearchOperations, AutoFilterTakesItsFormFromTheSecondCriterionAndGivesTheVisibleCells) {
    // Two criteria on column B keep 11, 12 and 14, so with the header that is 4 rows of 2 cells,
    // giving 8. The array of two names on column A keeps 2 rows, so with the header that is 3
    // rows, giving 6. An empty second criterion selects the array call.
    const FilterCase cases[] = {
        {"two criteria",
         2,
         {">10"},
         "<15",
         1,
         "call AutoFilter(I4 2, BSTR >10, I4 1, BSTR <15)",
         8},
        {"array form", 1, {"甲", "丙"}, "", 7, "call AutoFilter(I4 1, ARRAY <array>, I4 7)", 6},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh workbook, so the previous case's filter is not still
        // applied.
        FreshWorkbook();
        FillFilterData(*this);
        CallLog log;
        ObjectCell visible = AutoFilterRange(1, "A1:B6", c.field, c.criteria, c.second, c.op);
        // The range is reached twice: once to filter it and once to take its visible cells through
        // SpecialCells.
        EXPECT_EQ(log.Lines(), Calls({RangeChainCalls(1, "RANGE", "A1:B6"),
                                      {c.filterCall},
                                      RangeChainCalls(1, "RANGE", "A1:B6"),
                                      {"call SpecialCells(I4 12)"}}));
        EXPECT_EQ(ComGetNumber(visible, "Count"), c.visibleCells);
        // -1 is the COM boolean true, showing the filter is still on after the call.
        EXPECT_EQ(ComGetNumber(Sheet(1), "AutoFilterMode"), -1.0);
        ReleaseObject(visible);
    }
}

// The range's position and size are read before the log starts. They are formatted as R8
// arguments, so the Add call must pass these four numbers in this order.
TEST_F(SearchOperations, ExportRangeAsPictureWritesAPngAndLeavesNoChartBehind) {
    PutCell(1, "A1", "图");
    PutCell(1, "B2", "片");
    const std::string path = TemporaryFilePath("ops_export.png");
    const int chartsBefore = ChartObjectCount(1);
    std::string geometry;
    for (const char* side : {"Left", "Top", "Width", "Height"})
        geometry +=
            std::string(geometry.empty() ? "" : ", ") + "R8 " + RangeMember(1, "A1:B2", side);

    CallLog log;
    ExportRangeAsPicture(1, "A1:B2", 1, 2, path);
    EXPECT_EQ(log.Lines(),
              Calls({RangeChainCalls(1, "RANGE", "A1:B2"),
                     {"call CopyPicture(I4 1, I4 2)", "get Item(I4 1)", "call ChartObjects()",
                      "get Left()", "get Top()", "get Width()", "get Height()",
                      "call Add(" + geometry + ")", "get Chart()", "call Paste()", "get Chart()",
                      "call Export(BSTR " + path + ")", "call Delete()"}}));
    // Every call in the export chain must have reached the application.
    for (const CallRecord& call : log.calls)
        EXPECT_TRUE(call.reached) << call.member;

    // An unchanged chart count shows the chart object created for the export was deleted again.
    EXPECT_EQ(ChartObjectCount(1), chartsBefore);
    EXPECT_TRUE(IsPngFile(path)) << path;
    DeleteFileA(path.c_str());
}

std::vector<std::string> InsertCalls(const std::string& path) {
    return {"get Item(I4 1)", "get Shapes()",
            "call AddPicture(BSTR " + path + ", I4 -1, I4 0, I4 0, I4 0, I4 -1, I4 -1)"};
}

// A missing file logs the same calls as an existing one; only the shape count tells the two apart.
TEST_F(SearchOperations, InsertPictureOfAMissingFileChangesNothing) {
    const std::string path = TemporaryFilePath("ops_missing.png");
    CallLog log;
    InsertPicture(1, path, -1, 0, 0, 0, -1, -1);
    EXPECT_EQ(log.Lines(), InsertCalls(path));
    EXPECT_EQ(ShapeCount(1), 0);
}

TEST_F(SearchOperations, InsertPicturePutsAnExistingFileOnTheSheet) {
    PutCell(1, "A1", "x");
    const std::string path = TemporaryFilePath("ops_inserted.png");
    // A real PNG is made with the export operation first, so this test depends on export working.
    // The assertion stops the test if it does not.
    ExportRangeAsPicture(1, "A1", 1, 2, path);
    ASSERT_TRUE(IsPngFile(path));
    CallLog log;
    InsertPicture(1, path, -1, 0, 0, 0, -1, -1);
    EXPECT_EQ(log.Lines(), InsertCalls(path));
    EXPECT_EQ(ShapeCount(1), 1);
    DeleteFileA(path.c_str());
}

} // namespace
