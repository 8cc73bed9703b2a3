// The cell and range operations against the stand-in in its own process: the calls
// each one makes, and what the sheet holds afterwards.
#include "standin_session.h"

#include "automation/cell_operations.h"

namespace {

using Names = std::vector<std::string>;

// Also built for an empty or meaningless address, because the operations still look up that Range
// before they find nothing to use.
std::vector<std::string> Chain(const char* address) {
    return RangeChainCalls(1, "Range", address);
}

// Cells(), then Rows() or Columns(), then Item(line) of sheet 1.
std::vector<std::string> LineChain(const char* lines, const std::string& line) {
    // The line is logged with the variant type the caller passed: BSTR for a column letter or a
    // row given as text, I4 for a row number.
    return {"get Item(I4 1)", "get Cells()", std::string("get ") + lines + "()",
            "get Item(" + line + ")"};
}

void Fill(StandinSession& s, std::initializer_list<std::pair<const char*, const char*>> cells) {
    for (const auto& [address, value] : cells)
        s.PutCell(1, address, value);
}

std::function<void(StandinSession&)>
Holds(std::initializer_list<std::pair<const char*, const char*>> cells) {
    // The list is copied into a vector because an initializer_list's elements live only until the
    // call returns, while the returned lambda runs later.
    std::vector<std::pair<const char*, const char*>> expected(cells);
    return [expected](StandinSession& s) {
        for (const auto& [address, value] : expected)
            EXPECT_EQ(s.CellText(1, address), value) << address;
    };
}

// The block A1:B2 that the cut, copy and delete cases move about, and a cell below it.
void FillBlock(StandinSession& s) {
    // A6 lies below the block, so it shows whether an operation shifted, cleared or kept cells
    // outside A1:B2.
    Fill(s, {{"A1", "a1"}, {"B1", "b1"}, {"A2", "a2"}, {"B2", "b2"}, {"A6", "below"}});
}

using CellOperations = StandinSession;

TEST_F(CellOperations, ValueFormulaAndCountOperationsMakeTheirCallsAndTouchTheSheet) {
    // Each case gives a name, the value 1, an optional setup, the action, the calls it must log
    // and an optional check of the sheet afterwards.
    RunCases({
        {"WriteCellValue of 11111111", 1, nullptr, [] { WriteCellValue(1, "A1", "11111111"); },
         Calls({Chain("A1"), {"put Value(BSTR 11111111)"}}), Holds({{"A1", "11111111"}})},
        {"ReadCellValue gives the number as its text", 1,
         [](StandinSession&) { WriteCellValue(1, "A1", "11111111"); },
         [] { EXPECT_EQ(ReadCellValue(1, "A1"), "11111111"); },
         Calls({Chain("A1"), {"get Value()"}}), nullptr},
        {"ReadCellValue of an empty cell", 1, nullptr,
         [] { EXPECT_EQ(ReadCellValue(1, "C3"), ""); }, Calls({Chain("C3"), {"get Value()"}}),
         nullptr},
        {"ReadCellValue of a range of several cells", 1,
         [](StandinSession& s) {
             // A1 holds a value, yet reading the multi-cell range A1:B5 gives empty text rather
             // than the first cell.
             Fill(s, {{"A1", "x"}, {"B5", "y"}});
         },
         [] { EXPECT_EQ(ReadCellValue(1, "A1:B5"), ""); }, Calls({Chain("A1:B5"), {"get Value()"}}),
         nullptr},
        {"WriteCellValue of the empty text", 1,
         [](StandinSession& s) {
             Fill(s, {{"A1", "x"}});
         },
         [] { WriteCellValue(1, "A1", ""); }, Calls({Chain("A1"), {"put Value(BSTR )"}}),
         Holds({{"A1", ""}})},
        {"SetFormula", 1,
         [](StandinSession& s) {
             // 1 + 2 + 3 + 4 makes 10, the value A1 shows once the formula is set. The expected
             // chain spells the member RANGE, as SetFormula asks for it.
             Fill(s, {{"C1", "1"}, {"C2", "2"}, {"C3", "3"}, {"C4", "4"}});
         },
         [] { SetFormula(1, "A1", "=SUM(C1:C4)"); },
         Calls({RangeChainCalls(1, "RANGE", "A1"), {"put Formula(BSTR =SUM(C1:C4))"}}),
         [](StandinSession& s) {
             EXPECT_EQ(s.RangeMember(1, "A1", "Formula"), "=SUM(C1:C4)");
             EXPECT_EQ(s.CellText(1, "A1"), "10");
         }},
        {"GetUsedRowCount of data in rows 3 to 5",
         1,
         [](StandinSession& s) {
             // The used range spans rows 3 to 5, so the count is 3.
             Fill(s, {{"B3", "x"}, {"B5", "y"}});
         },
         [] { EXPECT_EQ(GetUsedRowCount(1), 3); },
         {"get Item(I4 1)", "get UsedRange()", "get Rows()", "get Count()"},
         nullptr},
        {"GetUsedColumnCount of data in columns C to E",
         1,
         [](StandinSession& s) {
             // Columns C to E give 3; the empty columns A and B are not counted.
             Fill(s, {{"C2", "x"}, {"E2", "y"}});
         },
         [] { EXPECT_EQ(GetUsedColumnCount(1), 3); },
         {"get Item(I4 1)", "get UsedRange()", "get Columns()", "get Count()"},
         nullptr},
        {"CountFilledInColumn over a column with gaps", 1,
         [](StandinSession& s) {
             // A1, A3 and A7 count and the gaps between them do not; B2 lies in another column.
             // The result is 3.
             Fill(s, {{"A1", "x"}, {"A3", "y"}, {"A7", "z"}, {"B2", "w"}});
         },
         [] { EXPECT_EQ(CountFilledInColumn(1, "A"), 3); },
         Calls({LineChain("Columns", "BSTR A"), {"get CountA(DISPATCH <object>)"}}), nullptr},
        {"CountFilledInRow passes the row as a text", 1,
         [](StandinSession& s) {
             // A2 and C2 give 2; A3 lies in another row.
             Fill(s, {{"A2", "x"}, {"C2", "y"}, {"A3", "z"}});
         },
         [] { EXPECT_EQ(CountFilledInRow(1, "2"), 2); },
         Calls({LineChain("Rows", "BSTR 2"), {"get CountA(DISPATCH <object>)"}}), nullptr},
    });
}

// MergeCells reads back as -1, the text of a true variant boolean. DeleteColumn of A moves column
// B into A, so A1 holds b1 and A6 becomes empty.
TEST_F(CellOperations, MovingDeletingAndClearingOperationsMakeTheirCallsAndTouchTheSheet) {
    // Held as a std::string so the expected lines can be joined to it with +.
    const std::string missing = MissingArgument;
    // Cut or Copy to an empty or meaningless destination logs the call with an omitted argument,
    // and the Cut cases then find A1:B2 unchanged. DeleteRange removes the rows of A1:B5, so A6
    // rises to A1. ClearRange empties the cells in place, so A6 keeps its text. Row 0 still logs
    // Delete or Clear but changes nothing.
    RunCases({
        {"CutRange within the sheet", 1, FillBlock, [] { CutRange(1, "A1:B2", "D1:E2"); },
         Calls({Chain("A1:B2"), Chain("D1:E2"), {"call Cut(DISPATCH <object>)"}}),
         Holds({{"A1", ""}, {"B2", ""}, {"D1", "a1"}, {"E2", "b2"}})},
        {"CopyRange within the sheet", 1, FillBlock, [] { CopyRange(1, "A1:B2", "D1:E2"); },
         Calls({Chain("A1:B2"), Chain("D1:E2"), {"call Copy(DISPATCH <object>)"}}),
         Holds({{"A1", "a1"}, {"B2", "b2"}, {"D1", "a1"}, {"E2", "b2"}})},
        {"CopyRange with an empty destination, then PasteRange", 1, FillBlock,
         [] {
             // With no destination, Copy is called with an omitted argument, and the block waits
             // for PasteRange. Pasted at D4 it fills D4:E5, so a1 lands in D4 and b2 in E5.
             CopyRange(1, "A1:B2", "");
             PasteRange(1, "D4");
         },
         Calls({Chain("A1:B2"),
                Chain(""),
                {"call Copy(" + missing + ")"},
                Chain("D4"),
                {"call PasteSpecial()"}}),
         Holds({{"A1", "a1"}, {"D4", "a1"}, {"E5", "b2"}})},
        {"CutRange with an empty destination leaves the sheet as it is", 1, FillBlock,
         [] { CutRange(1, "A1:B2", ""); },
         Calls({Chain("A1:B2"), Chain(""), {"call Cut(" + missing + ")"}}),
         Holds({{"A1", "a1"}, {"B2", "b2"}})},
        {"CutRange to a destination that names no range", 1, FillBlock,
         [] { CutRange(1, "A1:B2", "nonsense!"); },
         Calls({Chain("A1:B2"), Chain("nonsense!"), {"call Cut(" + missing + ")"}}),
         Holds({{"A1", "a1"}, {"B2", "b2"}})},
        {"MergeRange", 1, FillBlock, [] { MergeRange(1, "A1:B2", false); },
         Calls({Chain("A1:B2"), {"call Merge(BOOL 0)"}}),
         [](StandinSession& s) { EXPECT_EQ(s.RangeMember(1, "A1:B2", "MergeCells"), "-1"); }},
        {"DeleteColumn", 1, FillBlock, [] { DeleteColumn(1, "A"); },
         Calls({LineChain("Columns", "BSTR A"), {"call Delete()"}}),
         Holds({{"A1", "b1"}, {"A2", "b2"}, {"A6", ""}})},
        {"DeleteRow", 1, FillBlock, [] { DeleteRow(1, 1); },
         Calls({LineChain("Rows", "I4 1"), {"call Delete()"}}),
         Holds({{"A1", "a2"}, {"B1", "b2"}, {"A5", "below"}})},
        {"DeleteRow with row 0 changes nothing", 1, FillBlock, [] { DeleteRow(1, 0); },
         Calls({LineChain("Rows", "I4 0"), {"call Delete()"}}),
         Holds({{"A1", "a1"}, {"A2", "a2"}, {"A6", "below"}})},
        {"DeleteRange shifts the cells below up",
         1,
         FillBlock,
         [] { DeleteRange(1, "A1:B5"); },
         {"get Item(I4 1)", "get Cells()", "get Rows()", "get Range(BSTR A1:B5)",
          "call Delete(I4 -4162)"},
         Holds({{"A1", "below"}, {"B1", ""}, {"A6", ""}})},
        {"ClearRow", 1, FillBlock, [] { ClearRow(1, 2); },
         Calls({LineChain("Rows", "I4 2"), {"call Clear()"}}),
         Holds({{"A1", "a1"}, {"A2", ""}, {"B2", ""}, {"A6", "below"}})},
        {"ClearRow with row 0 changes nothing", 1, FillBlock, [] { ClearRow(1, 0); },
         Calls({LineChain("Rows", "I4 0"), {"call Clear()"}}),
         Holds({{"A1", "a1"}, {"A2", "a2"}, {"B2", "b2"}})},
        {"ClearColumn", 1, FillBlock, [] { ClearColumn(1, "A"); },
         Calls({LineChain("Columns", "BSTR A"), {"call Clear()"}}),
         Holds({{"A1", ""}, {"A6", ""}, {"B1", "b1"}})},
        {"ClearRange moves no cell",
         1,
         FillBlock,
         [] { ClearRange(1, "A1:B5"); },
         {"get Item(I4 1)", "get Cells()", "get Rows()", "get Range(BSTR A1:B5)", "call Clear()"},
         Holds({{"A1", ""}, {"B2", ""}, {"A6", "below"}})},
    });
}

TEST_F(CellOperations, GetRangeAsVariantHoldsTheRangeOrNothing) {
    CallLog log;
    // A range that exists comes back as a non-empty variant, reached through the same logged chain
    // as any other Range lookup.
    VariantCell range = GetRangeAsVariant(1, "A1");
    EXPECT_EQ(log.Lines(), Chain("A1"));
    EXPECT_FALSE(IsVariantEmpty(range));

    // The log is cleared so each check sees only the calls that follow it.
    log.Clear();
    // An address that names no range still logs its lookup but yields an empty variant.
    VariantCell nothing = GetRangeAsVariant(1, "nonsense!");
    EXPECT_EQ(log.Lines(), Chain("nonsense!"));
    EXPECT_TRUE(IsVariantEmpty(nothing));

    // Handed on, the range is a destination and the empty one an omitted argument.
    PutCell(1, "C1", "copied");
    ObjectCell source = ComGetObject(Sheet(1), "Range", {arg::Text("C1")});
    log.Clear();
    // The range variant goes across as the destination object, so C1's text reaches A1. The empty
    // variant is logged as an omitted argument, as in the Cut and Copy cases.
    ComCallVoid(source, "Copy", {arg::Var(range)});
    ComCallVoid(source, "Copy", {arg::Var(nothing)});
    EXPECT_EQ(log.Lines(), (Names{"call Copy(DISPATCH <object>)",
                                  std::string("call Copy(") + MissingArgument + ")"}));
    EXPECT_EQ(CellText(1, "A1"), "copied");

    // The object and both variants belong to the test, which gives them back here.
    ReleaseObject(source);
    ClearVariant(range);
    ClearVariant(nothing);
}

} // namespace
