// The workbook and sheet operations against the stand-in in its own process: the
// calls each one makes, and what the workbook holds afterwards.
#include "standin_session.h"

#include <windows.h>

#include <cstdio>

#include "automation/app_references.h"
#include "automation/workbook_operations.h"

namespace {

using Names = std::vector<std::string>;

// Renders the flags as they follow the password in an expected Protect call line, in array order:
// each true as ", BOOL -1" and each false as ", BOOL 0". Bools({}) gives the all-false list, which
// is also what an omitted flags argument must produce.
std::string Bools(const SheetProtectionFlags& flags) {
    std::string text;
    for (bool flag : flags)
        text += flag ? ", BOOL -1" : ", BOOL 0";
    return text;
}

// Flags two to four, counted from one, are indices 1, 2 and 3; the value-initialised rest stay
// false.
SheetProtectionFlags FlagsTwoToFour() {
    SheetProtectionFlags flags{};
    flags[1] = flags[2] = flags[3] = true;
    return flags;
}

// A file in the temporary directory, removed when the test ends.
class TemporaryBook {
  public:
    // TemporaryFilePath has already deleted any file left at the path, and the destructor deletes
    // whatever the test saved there.
    explicit TemporaryBook(const char* name) : path(TemporaryFilePath(name)) {}
    ~TemporaryBook() { DeleteFileA(path.c_str()); }
    std::string path;
};

using WorkbookOperations = StandinSession;

TEST_F(WorkbookOperations, SheetOperationsMakeTheirCallsAndChangeTheWorkbook) {
    // Copied into a std::string so it can be joined to the expected Move line with +.
    const std::string missing = MissingArgument;
    // Each case gets a fresh workbook with the given sheet count. Index 0 and an unknown name
    // still make their calls, and they give an empty name and index 0. Only AddSheet with a
    // move-to-end of 1 reads Count and moves the new sheet after Item(Count); 0, 2 and an omitted
    // value make just the Add and the rename. ProtectWorkbook with its flags omitted sends BOOL 0
    // twice and leaves the structure unprotected.
    RunCases({
        {"GetSheetCount on three sheets",
         3,
         nullptr,
         [] { EXPECT_EQ(GetSheetCount(), 3); },
         {"get Count()"},
         nullptr},
        {"GetSheetName of the second sheet",
         3,
         nullptr,
         [] { EXPECT_EQ(GetSheetName(2), "Sheet2"); },
         {"get Item(I4 2)", "get name()"},
         nullptr},
        {"GetSheetName(0)",
         3,
         nullptr,
         [] { EXPECT_EQ(GetSheetName(0), ""); },
         {"get Item(I4 0)", "get name()"},
         nullptr},
        {"GetSheetIndex by name",
         3,
         nullptr,
         [] { EXPECT_EQ(GetSheetIndex("Sheet3"), 3); },
         {"get Item(BSTR Sheet3)", "get Index()"},
         nullptr},
        {"GetSheetIndex of an unknown name",
         3,
         nullptr,
         [] { EXPECT_EQ(GetSheetIndex("NoSuchSheet"), 0); },
         {"get Item(BSTR NoSuchSheet)", "get Index()"},
         nullptr},
        {"AddSheet with move to end omitted",
         3,
         nullptr,
         [] { AddSheet("新表"); },
         {"call Add()", "put name(BSTR 新表)"},
         [](StandinSession& s) {
             EXPECT_EQ(s.SheetCount(), 4);
             // Without the move, the new sheet is not placed last.
             EXPECT_NE(s.SheetNames().back(), "新表");
         }},
        {"AddSheet with move to end 0",
         3,
         nullptr,
         [] { AddSheet("New", 0); },
         {"call Add()", "put name(BSTR New)"},
         [](StandinSession& s) { EXPECT_EQ(s.SheetCount(), 4); }},
        {"AddSheet with move to end 2",
         3,
         nullptr,
         [] { AddSheet("New", 2); },
         {"call Add()", "put name(BSTR New)"},
         [](StandinSession& s) { EXPECT_EQ(s.SheetCount(), 4); }},
        {"AddSheet with move to end 1 on three sheets",
         3,
         nullptr,
         [] { AddSheet("New", 1); },
         {"call Add()", "put name(BSTR New)", "get Count()", "get Item(I4 4)",
          "call Move(" + missing + ", DISPATCH <object>)"},
         [](StandinSession& s) {
             EXPECT_EQ(s.SheetCount(), 4);
             // After Add the count is 4, so Item(4) is the last sheet. Move with an omitted first
             // argument puts the new sheet after it.
             EXPECT_EQ(s.SheetNames().back(), "New");
         }},
        {"SetSheetName",
         3,
         nullptr,
         [] { SetSheetName(2, "改名"); },
         {"get Item(I4 2)", "put name(BSTR 改名)"},
         [](StandinSession& s) {
             // Renaming leaves the sheet in its place.
             EXPECT_EQ(s.SheetNames(), (Names{"Sheet1", "改名", "Sheet3"}));
         }},
        {"DeleteSheet",
         3,
         nullptr,
         [] { DeleteSheet(2); },
         {"get Item(I4 2)", "call Delete()"},
         [](StandinSession& s) {
             // After the deletion, the former third sheet is second.
             EXPECT_EQ(s.SheetNames(), (Names{"Sheet1", "Sheet3"}));
         }},
        {"ProtectSheet with every flag omitted",
         1,
         nullptr,
         [] { ProtectSheet(1, "pw"); },
         {"get Item(I4 1)", "call Protect(BSTR pw" + Bools({}) + ")"},
         [](StandinSession& s) { EXPECT_TRUE(s.SheetProtected(1)); }},
        {"ProtectSheet with flags 2 to 4",
         1,
         nullptr,
         [] { ProtectSheet(1, "pw", FlagsTwoToFour()); },
         {"get Item(I4 1)", "call Protect(BSTR pw" + Bools(FlagsTwoToFour()) + ")"},
         [](StandinSession& s) { EXPECT_TRUE(s.SheetProtected(1)); }},
        {"ProtectSheet with an empty password",
         1,
         nullptr,
         [] { ProtectSheet(1, ""); },
         {"get Item(I4 1)", "call Protect(BSTR " + Bools({}) + ")"},
         [](StandinSession& s) { EXPECT_TRUE(s.SheetProtected(1)); }},
        {"UnprotectSheet with the password",
         1,
         [](StandinSession&) { ProtectSheet(1, "pw"); },
         [] { UnprotectSheet(1, "pw"); },
         {"get Item(I4 1)", "call Unprotect(BSTR pw)"},
         [](StandinSession& s) { EXPECT_FALSE(s.SheetProtected(1)); }},
        {"UnprotectSheet with a wrong password",
         1,
         [](StandinSession&) { ProtectSheet(1, "pw"); },
         [] { UnprotectSheet(1, "wrong"); },
         {"get Item(I4 1)", "call Unprotect(BSTR wrong)"},
         [](StandinSession& s) { EXPECT_TRUE(s.SheetProtected(1)); }},
        {"ProtectWorkbook with both flags omitted",
         1,
         nullptr,
         [] { ProtectWorkbook("pw"); },
         {"call Protect(BSTR pw, BOOL 0, BOOL 0)"},
         [](StandinSession& s) { EXPECT_FALSE(s.WorkbookStructureProtected()); }},
        {"ProtectWorkbook with both flags",
         1,
         nullptr,
         [] { ProtectWorkbook("pw", true, true); },
         {"call Protect(BSTR pw, BOOL -1, BOOL -1)"},
         [](StandinSession& s) { EXPECT_TRUE(s.WorkbookStructureProtected()); }},
        {"UnprotectWorkbook",
         1,
         [](StandinSession&) { ProtectWorkbook("pw", true, true); },
         [] { UnprotectWorkbook("pw"); },
         {"call Unprotect(BSTR pw)"},
         [](StandinSession& s) { EXPECT_FALSE(s.WorkbookStructureProtected()); }},
    });
}

// ComCallVoid gives no result, so success is read from ComLastResult, with the path printed on
// failure.
void SaveAs(const ObjectCell& book, const std::string& path) {
    ComCallVoid(book, "SaveAs", {arg::Text(path)});
    ASSERT_EQ(ComLastResult(), S_OK) << path;
}

TEST_F(WorkbookOperations, SaveWorkbookSavesTheActiveWorkbookOfTheLastBind) {
    TemporaryBook file("ops_save.xlsx");
    // Saving under a file name first gives the later Save a target; the changed cell then makes
    // the workbook unsaved.
    SaveAs(ActiveWorkbookRef, file.path);
    PutCell(1, "A1", "saved");
    {
        CallLog log;
        SaveWorkbook();
        EXPECT_EQ(log.Lines(), (Names{"call Save()"}));
    }
    // Saved reads -1, automation true, once Save has written the change.
    EXPECT_EQ(ComGetNumber(ActiveWorkbookRef, "Saved"), -1.0);
}

TEST_F(WorkbookOperations, SaveAndCloseWorkbooksSavesTheActiveOneAndClosesEvery) {
    TemporaryBook other("ops_other.xlsx");
    SaveAs(ActiveWorkbookRef, other.path);
    PutCell(1, "A1", "dropped");

    TemporaryBook active("ops_active.xlsx");
    // The second workbook becomes the active one and the one the references are bound to; the
    // first stays open.
    FreshWorkbook();
    SaveAs(ActiveWorkbookRef, active.path);
    PutCell(1, "A1", "kept");
    ASSERT_EQ(OpenWorkbookCount(), 2);

    {
        CallLog log;
        SaveAndCloseWorkbooks();
        // The log holds one Save and one Close, yet both workbooks go, as the count of zero below
        // shows.
        EXPECT_EQ(log.Lines(), (Names{"call Save()", "call Close()"}));
    }
    EXPECT_EQ(OpenWorkbookCount(), 0);

    // Reopened, only the workbook that was active kept its change.
    for (const auto& [path, value] : {std::pair{active.path, "kept"}, {other.path, ""}}) {
        // Opened straight through the workbooks collection rather than through the operations, and
        // released in the reverse order of fetching.
        ObjectCell book = ComCallObject(WorkbookCollection, "Open", {arg::Text(path)});
        ASSERT_FALSE(IsObjectEmpty(book)) << path;
        ObjectCell sheets = ComGetObject(book, "Worksheets");
        ObjectCell sheet = ComGetObject(sheets, "Item", {arg::Int(1)});
        ObjectCell cell = ComGetObject(sheet, "Range", {arg::Text("A1")});
        EXPECT_EQ(ComGetText(cell, "Value"), value) << path;
        ReleaseObject(cell);
        ReleaseObject(sheet);
        ReleaseObject(sheets);
        ReleaseObject(book);
    }
}

TEST_F(WorkbookOperations, OpenWorkbookLeavesTheSheetOperationsOnTheWorkbookOfTheLastBind) {
    TemporaryBook file("ops_three.xlsx");
    // A three-sheet workbook is saved and closed, then a one-sheet workbook is bound, so the two
    // are told apart by their sheet counts.
    FreshWorkbook(3);
    SaveAs(ActiveWorkbookRef, file.path);
    ComCallVoid(ActiveWorkbookRef, "Close");
    FreshWorkbook(1);
    const int before = OpenWorkbookCount();

    {
        CallLog log;
        OpenWorkbook(file.path);
        // The observer shows this member in upper case.
        EXPECT_EQ(log.Lines(), (Names{"call OPEN(BSTR " + file.path + ")"}));
    }
    EXPECT_EQ(OpenWorkbookCount(), before + 1);
    // The sheet operations still read the bound one-sheet workbook, not the file just opened.
    EXPECT_EQ(GetSheetCount(), 1);

    // The opened file is the application's active workbook, with its three sheets.
    ObjectCell opened = ComGetObject(SpreadsheetApp, "ActiveWorkbook");
    ObjectCell sheets = ComGetObject(opened, "Worksheets");
    EXPECT_EQ(ComGetNumber(sheets, "Count"), 3.0);
    ReleaseObject(sheets);
    ReleaseObject(opened);
}

} // namespace
