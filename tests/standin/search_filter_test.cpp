// Find, FindNext, FindPrevious, AutoFilter and SpecialCells across processes.
#include "support/standin_fixture.h"

using namespace standin_test;

namespace {

class StandinSearch : public StandinTest {};

// Address is read with both arguments false so the results compare as plain texts such as B2.
std::wstring AddressOf(const Value& found) {
    return Get(found.Object(), L"Address", {false, false}).Text();
}

// Four cells hold text, three of which contain "apple", so each step of the walk lands on a
// different cell.
TEST_F(StandinSearch, FindWalksForwardsAndBackwardsAndWrapsAround) {
    auto sheet = FirstSheet(NewBook());
    Write(sheet, L"B2", L"apple");
    Write(sheet, L"C3", L"pineapple");
    Write(sheet, L"A4", L"APPLE");
    Write(sheet, L"D4", L"pear");
    auto cells = Get(sheet, L"Cells").Object();
    auto range = Get(cells, L"RANGE", {L"A1:D5"}).Object();
    Value start = Get(cells, L"RANGE", {L"A1"});
    // Searching starts after A1 and goes row by row: B2 in row 2, then C3, then A4. "pineapple"
    // counts, because matching takes part of the cell here.
    Value found = Call(range, L"Find", {L"apple", Arg(start.get()), -4163});
    ASSERT_TRUE(found.Object());
    EXPECT_EQ(L"B2", AddressOf(found));
    Value next = Call(range, L"FindNext", {Arg(found.get())});
    EXPECT_EQ(L"C3", AddressOf(next));
    next = Call(range, L"FindNext", {Arg(next.get())});
    EXPECT_EQ(L"A4", AddressOf(next)); // case ignored by default
    next = Call(range, L"FindNext", {Arg(next.get())});
    EXPECT_EQ(L"B2", AddressOf(next)); // wrapped around
    // FindPrevious steps back from B2 and wraps past the start of the range to the last match, A4.
    Value previous = Call(range, L"FindPrevious", {Arg(next.get())});
    EXPECT_EQ(L"A4", AddressOf(previous));
    // Nothing when no cell matches.
    Value none = Call(range, L"Find", {L"cherry", Arg(start.get()), -4163});
    // No match is not an error: the call succeeds and returns no object.
    EXPECT_TRUE(none.ok());
    EXPECT_FALSE(none.Object());
}

// A1 "ab", A2 "abc" and A3 "Abc" are told apart only by which LookAt and MatchCase settings apply.
TEST_F(StandinSearch, FindTakesLeftOutSettingsFromTheLastFind) {
    auto sheet = FirstSheet(NewBook());
    Write(sheet, L"A1", L"ab");
    Write(sheet, L"A2", L"abc");
    Write(sheet, L"A3", L"Abc");
    auto range = Range(sheet, L"A1:A5");
    // xlWhole, case matching: only A2.
    Value found = Call(range, L"Find", {L"abc", Missing(), -4163, 1, 1, 1, true});
    EXPECT_EQ(L"A2", AddressOf(found));
    // Left out, LookAt and MatchCase stay as the last Find set them.
    found = Call(range, L"Find", {L"Abc", Range(sheet, L"A1"), -4163});
    EXPECT_EQ(L"A3", AddressOf(found));
    // "b" is never a whole cell, so nothing is found.
    found = Call(range, L"Find", {L"b", Range(sheet, L"A1"), -4163});
    EXPECT_FALSE(found.Object());
    // Back to part of the cell, case ignored.
    found = Call(range, L"Find", {L"b", Range(sheet, L"A1"), -4163, 2, 1, 1, false});
    EXPECT_EQ(L"A2", AddressOf(found));
    // Case is now ignored, so "B" after A2 finds the "b" in A3.
    found = Call(range, L"Find", {L"B", Range(sheet, L"A2"), -4163});
    EXPECT_EQ(L"A3", AddressOf(found));
    // Ten arguments are refused with DISP_E_BADPARAMCOUNT, even when every one is left out.
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, Call(range, L"Find",
                                         {L"b", Missing(), Missing(), Missing(), Missing(),
                                          Missing(), Missing(), Missing(), Missing(), Missing()})
                                        .hr);
}

class StandinFilter : public StandinTest {
  protected:
    // Header "n" and the numbers 5, 10, 12, 14, 15, 20 in A1:A7, names in B.
    static ComPtr<IDispatch> NumberSheet() {
        auto sheet = FirstSheet(NewBook());
        Write(sheet, L"A1", L"n");
        Write(sheet, L"B1", L"name");
        const int numbers[] = {5, 10, 12, 14, 15, 20};
        const wchar_t* names[] = {L"ann", L"bob", L"cat", L"dan", L"eve", L"fay"};
        for (int i = 0; i < 6; ++i) {
            std::wstring row = std::to_wstring(i + 2);
            Write(sheet, (L"A" + row).c_str(), numbers[i]);
            Write(sheet, (L"B" + row).c_str(), names[i]);
        }
        return sheet;
    }
    // Rows 1 to 8 are checked, so the header row and one row past the data would show up too if a
    // filter hid them.
    static std::vector<int> HiddenRows(const ComPtr<IDispatch>& sheet) {
        std::vector<int> hidden;
        auto rows = Get(Get(sheet, L"Cells").Object(), L"Rows").Object();
        for (int row = 1; row <= 8; ++row)
            if (Get(Get(rows, L"Item", {row}).Object(), L"Hidden").Bool())
                hidden.push_back(row);
        return hidden;
    }
};

TEST_F(StandinFilter, CriteriaHideTheRowsThatFailAndVisibleCellsCopyToAnotherSheet) {
    auto sheet = NumberSheet();
    auto range = Get(Get(sheet, L"Cells").Object(), L"RANGE", {L"A1:B7"}).Object();
    // Field 1 must be >10 and <15, so only 12 (row 4) and 14 (row 5) stay. Rows 2, 3, 6 and 7,
    // holding 5, 10, 15 and 20, are hidden and the header row stays.
    EXPECT_TRUE(Call(range, L"AutoFilter", {1, L">10", 1, L"<15"}).ok());
    EXPECT_EQ((std::vector<int>{2, 3, 6, 7}), HiddenRows(sheet));
    EXPECT_TRUE(Get(sheet, L"AutoFilterMode").Bool());
    // With argument 12, SpecialCells gives the visible cells: header row 1 and rows 4 to 5 form
    // two separate areas.
    auto visible = Call(range, L"SpecialCells", {12}).Object();
    ASSERT_TRUE(visible);
    auto areas = Get(visible, L"Areas").Object();
    EXPECT_EQ(2, Get(areas, L"Count").Number());
    EXPECT_EQ(L"A1:B1,A4:B5", Get(visible, L"Address", {false, false}).Text());
    // Copied, the visible rows land one after another.
    auto book = Get(sheet, L"Parent").Object();
    auto target = Call(Get(book, L"Worksheets").Object(), L"Add").Object();
    // The two areas land without a gap: row 4 becomes target row 2, row 5 becomes row 3, and row 4
    // of the target stays empty.
    EXPECT_TRUE(Call(visible, L"Copy", {Range(target, L"A1")}).ok());
    EXPECT_EQ(L"n", Read(target, L"A1"));
    EXPECT_EQ(L"12", Read(target, L"A2"));
    EXPECT_EQ(L"dan", Read(target, L"B3"));
    EXPECT_EQ(L"", Read(target, L"A4"));
    // Called bare, AutoFilter removes the filter and every row shows again.
    EXPECT_TRUE(Call(range, L"AutoFilter").ok());
    EXPECT_TRUE(HiddenRows(sheet).empty());
    EXPECT_FALSE(Get(sheet, L"AutoFilterMode").Bool());
}

TEST_F(StandinFilter, OrWildcardsAndValueListsSelectRows) {
    auto sheet = NumberSheet();
    auto range = Range(sheet, L"A1:B7");
    // Either condition keeps a row: 5 (<10) and 20 (>=20) stay and rows 3 to 6 are hidden.
    EXPECT_TRUE(Call(range, L"AutoFilter", {1, L"<10", 2, L">=20"}).ok());
    EXPECT_EQ((std::vector<int>{3, 4, 5, 6}), HiddenRows(sheet));
    EXPECT_TRUE(Call(range, L"AutoFilter", {1}).ok()); // field 1's condition goes
    // "?" stands for one character and "*" for any run, so names with "a" second stay: cat, dan
    // and fay. Rows 2, 3 and 6 are hidden.
    EXPECT_TRUE(Call(range, L"AutoFilter", {2, L"?a*"}).ok());
    EXPECT_EQ((std::vector<int>{2, 3, 6}), HiddenRows(sheet));
    // With 7 the array is a list of values; "EVE" keeps row 6 ("eve"), so the list ignores case,
    // and only rows 2 and 6 stay.
    EXPECT_TRUE(Call(range, L"AutoFilter", {2, TextArray({L"ann", L"EVE"}), 7}).ok());
    EXPECT_EQ((std::vector<int>{3, 4, 5, 7}), HiddenRows(sheet));
    // The new condition on field 2 replaces the list, so only bob's row 3 is hidden.
    EXPECT_TRUE(Call(range, L"AutoFilter", {2, L"<>bob"}).ok());
    EXPECT_EQ((std::vector<int>{3}), HiddenRows(sheet));
    EXPECT_FALSE(Call(range, L"AutoFilter", {3, L"x"}).ok()); // no third column
}

TEST_F(StandinFilter, SpecialCellsFailsWhenNoCellIsVisible) {
    auto sheet = NumberSheet();
    auto data = Range(sheet, L"A2:B7");
    // No number exceeds 100, so every data row is hidden while the header stays.
    EXPECT_TRUE(Call(Range(sheet, L"A1:B7"), L"AutoFilter", {1, L">100"}).ok());
    EXPECT_FALSE(Call(data, L"SpecialCells", {12}).ok());
    // Type code 99 is refused as well.
    EXPECT_FALSE(Call(data, L"SpecialCells", {99}).ok());
}

} // namespace
