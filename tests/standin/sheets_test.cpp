// Workbooks and worksheets across processes: adding, naming, moving, deleting, and
// protection of sheets and workbooks.
#include "support/standin_fixture.h"

#include <cmath>

using namespace standin_test;

namespace {

class StandinSheets : public StandinTest {};

// Names come in Index order, 1 to Count, so the vectors compared below give the tab order.
std::vector<std::wstring> SheetNames(const ComPtr<IDispatch>& book) {
    auto sheets = Get(book, L"Worksheets").Object();
    std::vector<std::wstring> names;
    long count = static_cast<long>(Get(sheets, L"Count").Number());
    for (long i = 1; i <= count; ++i)
        names.push_back(Get(Get(sheets, L"Item", {i}).Object(), L"Name").Text());
    return names;
}

TEST_F(StandinSheets, AddPlacesNewSheetsBeforeTheActiveOneUnlessToldWhere) {
    auto book = NewBook();
    auto sheets = Get(book, L"Worksheets").Object();
    // Add with no arguments makes Sheet2, puts it before the active Sheet1 and makes it active.
    auto second = Call(sheets, L"Add").Object();
    EXPECT_EQ(L"Sheet2", Get(second, L"Name").Text());
    EXPECT_EQ((std::vector<std::wstring>{L"Sheet2", L"Sheet1"}), SheetNames(book));
    EXPECT_EQ(L"Sheet2", Get(Get(App(), L"ActiveSheet").Object(), L"Name").Text());
    // Kept as a Value, so Arg(last.get()) passes the VARIANT holding the sheet object.
    auto last = Get(sheets, L"Item", {2});
    // After the last sheet (position 2), Sheet3 is appended at Index 3.
    auto third = Call(sheets, L"Add", {Missing(), Arg(last.get())}).Object();
    EXPECT_EQ((std::vector<std::wstring>{L"Sheet2", L"Sheet1", L"Sheet3"}), SheetNames(book));
    EXPECT_EQ(3, Get(third, L"Index").Number());
    // Move(Before omitted, After the last sheet), as the workbench's new-sheet button does.
    auto first = Get(sheets, L"Item", {1}).Object();
    auto lastNow = Get(sheets, L"Item", {3});
    // Sheet2 moves from first to after Sheet3, giving Sheet1, Sheet3, Sheet2.
    EXPECT_TRUE(Call(first, L"Move", {Missing(), Arg(lastNow.get())}).ok());
    EXPECT_EQ((std::vector<std::wstring>{L"Sheet1", L"Sheet3", L"Sheet2"}), SheetNames(book));
    // Add with five arguments is refused by its argument count.
    EXPECT_EQ(DISP_E_BADPARAMCOUNT,
              Call(sheets, L"Add", {Missing(), Missing(), 1, Missing(), 1}).hr);
}

TEST_F(StandinSheets, ItemFindsSheetsByPositionOrNameAndRefusesOthers) {
    auto book = NewBook();
    auto sheets = Get(book, L"Worksheets").Object();
    // A non-ASCII name must also work for lookup by name.
    Put(Get(sheets, L"Item", {1}).Object(), L"Name", L"账号");
    EXPECT_EQ(1, Get(Get(sheets, L"Item", {L"账号"}).Object(), L"Index").Number());
    // Position 0, position 2 when only one sheet exists, an unknown name, NaN and infinity are all
    // refused.
    EXPECT_FALSE(Get(sheets, L"Item", {0}).ok());
    EXPECT_FALSE(Get(sheets, L"Item", {2}).ok());
    EXPECT_FALSE(Get(sheets, L"Item", {L"nope"}).ok());
    EXPECT_FALSE(Get(sheets, L"Item", {std::nan("")}).ok());
    EXPECT_FALSE(Get(sheets, L"Item", {HUGE_VAL}).ok());
    EXPECT_FALSE(Get(Get(App(), L"Workbooks").Object(), L"Item", {0}).ok());
}

TEST_F(StandinSheets, SheetNamesFollowTheRules) {
    auto book = NewBook();
    auto sheets = Get(book, L"Worksheets").Object();
    Call(sheets, L"Add");
    // The added Sheet2 went before Sheet1, so it is at position 1.
    auto sheet = Get(sheets, L"Item", {1}).Object(); // the new Sheet2
    struct NameCase {
        const wchar_t* name;
        bool accepted;
    } cases[] = {
        {L"Data", true},
        {L"合并的表", true},
        {L"", false},
        {L"a:b", false},
        {L"a\\b", false},
        {L"a/b", false},
        {L"a?b", false},
        {L"a*b", false},
        {L"a[b", false},
        {L"a]b", false},
        {L"'quoted", false},
        {L"1234567890123456789012345678901", true},
        {L"12345678901234567890123456789012", false},
        {L"sheet1", false}, // the other sheet's name, in another case
    };
    // Each case is tried on the same sheet. An accepted name stays in place for the next case, so
    // the name is read before each attempt.
    for (const NameCase& c : cases) {
        std::wstring before = Get(sheet, L"Name").Text();
        HRESULT hr = Put(sheet, L"Name", c.name);
        EXPECT_EQ(c.accepted, SUCCEEDED(hr)) << c.name;
        EXPECT_EQ(c.accepted ? std::wstring(c.name) : before, Get(sheet, L"Name").Text()) << c.name;
    }
}

TEST_F(StandinSheets, DeleteRemovesASheetButNeverTheLast) {
    auto book = NewBook();
    auto sheets = Get(book, L"Worksheets").Object();
    auto added = Call(sheets, L"Add").Object();
    // Deleting the added sheet leaves only Sheet1, which then refuses its own Delete.
    EXPECT_TRUE(Call(added, L"Delete").ok());
    EXPECT_EQ(1, Get(sheets, L"Count").Number());
    EXPECT_FALSE(Get(added, L"Name").ok()); // a deleted sheet answers nothing
    EXPECT_FALSE(Call(Get(sheets, L"Item", {1}).Object(), L"Delete").ok());
}

TEST_F(StandinSheets, ProtectedSheetRefusesWritesUntilUnprotectedWithItsPassword) {
    auto sheet = FirstSheet(NewBook());
    Write(sheet, L"A1", L"before");
    // Sixteen arguments: the password and fifteen flags, all false.
    EXPECT_EQ(S_OK, Call(sheet, L"Protect",
                         {L"pw", false, false, false, false, false, false, false, false, false,
                          false, false, false, false, false, false})
                        .hr);
    // The same password with sixteen flags, seventeen arguments, is refused by count.
    EXPECT_EQ(DISP_E_BADPARAMCOUNT,
              Call(sheet, L"Protect",
                   {L"pw", false, false, false, false, false, false, false, false, false, false,
                    false, false, false, false, false, false})
                  .hr);
    EXPECT_TRUE(Get(sheet, L"ProtectContents").Bool());
    // While protected, a write, ClearContents and Delete all fail, and A1 keeps "before".
    EXPECT_FALSE(SUCCEEDED(Write(sheet, L"A1", L"after")));
    EXPECT_FALSE(Call(Range(sheet, L"A1"), L"ClearContents").ok());
    EXPECT_FALSE(Call(Range(sheet, L"A1"), L"Delete").ok());
    EXPECT_EQ(L"before", Read(sheet, L"A1"));
    // A wrong password and no password both fail, and the sheet stays protected.
    EXPECT_FALSE(Call(sheet, L"Unprotect", {L"wrong"}).ok());
    EXPECT_FALSE(Call(sheet, L"Unprotect").ok());
    EXPECT_TRUE(Get(sheet, L"ProtectContents").Bool());
    EXPECT_TRUE(Call(sheet, L"Unprotect", {L"pw"}).ok());
    EXPECT_EQ(S_OK, Write(sheet, L"A1", L"after"));
    EXPECT_EQ(L"after", Read(sheet, L"A1"));
}

TEST_F(StandinSheets, WorkbookProtectedForStructureRefusesSheetChanges) {
    auto book = NewBook();
    auto sheets = Get(book, L"Worksheets").Object();
    Call(sheets, L"Add");
    // Workbook Protect takes at most three arguments here; four are refused.
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, Call(book, L"Protect", {L"pw", true, false, true}).hr);
    EXPECT_EQ(S_OK, Call(book, L"Protect", {L"pw", true, false}).hr);
    EXPECT_TRUE(Get(book, L"ProtectStructure").Bool());
    auto sheet = Get(sheets, L"Item", {1}).Object();
    auto other = Get(sheets, L"Item", {2});
    // With the structure protected, adding, deleting, renaming and moving sheets all fail, and the
    // count stays 2.
    EXPECT_FALSE(Call(sheets, L"Add").ok());
    EXPECT_FALSE(Call(sheet, L"Delete").ok());
    EXPECT_FALSE(SUCCEEDED(Put(sheet, L"Name", L"Renamed")));
    EXPECT_FALSE(Call(sheet, L"Move", {Missing(), Arg(other.get())}).ok());
    EXPECT_EQ(2, Get(sheets, L"Count").Number());
    // Cells stay writable: structure protection is about the sheets.
    EXPECT_EQ(S_OK, Write(sheet, L"A1", L"x"));
    EXPECT_FALSE(Call(book, L"Unprotect", {L"bad"}).ok());
    EXPECT_TRUE(Call(book, L"Unprotect", {L"pw"}).ok());
    EXPECT_FALSE(Get(book, L"ProtectStructure").Bool());
    EXPECT_TRUE(Call(sheets, L"Add").ok());
}

TEST_F(StandinSheets, ActivateAndTheApplicationsActiveObjects) {
    auto first = NewBook();
    auto second = NewBook();
    // The newest workbook becomes active.
    EXPECT_EQ(Get(second, L"Name").Text(),
              Get(Get(App(), L"ActiveWorkbook").Object(), L"Name").Text());
    EXPECT_TRUE(Call(first, L"Activate").ok());
    EXPECT_EQ(Get(first, L"Name").Text(),
              Get(Get(App(), L"ActiveWorkbook").Object(), L"Name").Text());
    auto appSheets = Get(App(), L"Worksheets").Object();
    // The application's Worksheets follow the active workbook, so its count matches the first
    // book's.
    EXPECT_EQ(Get(Get(first, L"Worksheets").Object(), L"Count").Number(),
              Get(appSheets, L"Count").Number());
    // DisplayAlerts is set and read back, then restored to true.
    EXPECT_TRUE(Put(App(), L"DisplayAlerts", false) == S_OK);
    EXPECT_FALSE(Get(App(), L"DisplayAlerts").Bool());
    EXPECT_TRUE(Put(App(), L"DisplayAlerts", true) == S_OK);
    // Close(false) closes the second workbook, and its object answers nothing afterwards.
    EXPECT_TRUE(Call(second, L"Close", {false}).ok());
    EXPECT_FALSE(Get(second, L"Name").ok());
}

} // namespace
