// Workbook files across processes: SaveAs and Open keep everything, bad files fail
// cleanly, an open workbook is activated rather than opened twice, and the sample opens.
#include <string>

#include "support/standin_fixture.h"

using namespace standin_test;

namespace {

// Static helpers for the workbook file tests; each one works through the application from App().
class StandinFiles : public StandinTest {
  protected:
    // Each name is made unique to this process inside the temp folder, and any leftover file is
    // deleted so every test starts without it. GetTempPathW's result ends in a backslash, so the
    // name is appended directly.
    static std::wstring TempPath(const wchar_t* name) {
        wchar_t directory[MAX_PATH];
        GetTempPathW(MAX_PATH, directory);
        std::wstring path = std::wstring(directory) + L"standin_" +
                            std::to_wstring(GetCurrentProcessId()) + L"_" + name;
        DeleteFileW(path.c_str());
        return path;
    }
    static void WriteBytes(const std::wstring& path, const std::string& bytes) {
        // CREATE_ALWAYS creates or truncates the file, so the written bytes are its whole content.
        HANDLE file =
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    static double BookCount() { return Get(Get(App(), L"Workbooks").Object(), L"Count").Number(); }
    static ComPtr<IDispatch> Open(const std::wstring& path, HRESULT* hr = nullptr) {
        // Returns the opened workbook, or null when the call failed. The HRESULT is copied out
        // only when hr is given.
        Value opened = Call(Get(App(), L"Workbooks").Object(), L"OPEN", {path});
        if (hr)
            *hr = opened.hr;
        return opened.Object();
    }
};

TEST_F(StandinFiles, SavedWorkbookOpensWithItsValuesFormulasFormatsMergesAndProtection) {
    auto book = NewBook();
    auto sheet = FirstSheet(book);
    // The first sheet gets a Chinese name, so reopening must find it by that name.
    Put(sheet, L"Name", L"账号");
    Write(sheet, L"A1", 11111111);
    Write(sheet, L"A2", L"文字");
    Write(sheet, L"A3", true);
    Put(Range(sheet, L"A4"), L"Formula", L"=SUM(A1:A1)");
    auto font = Get(Range(sheet, L"B1"), L"Font").Object();
    Put(font, L"Size", 10.5);
    Put(font, L"Bold", true);
    Put(font, L"Color", 255);
    Put(font, L"Name", L"黑体");
    Put(Get(Range(sheet, L"B1"), L"Interior").Object(), L"Color", 15773696);
    Put(Range(sheet, L"B1"), L"HorizontalAlignment", -4108);
    Put(Range(sheet, L"B1"), L"NumberFormat", L"0.00%");
    Call(Range(sheet, L"C1:D2"), L"Merge");
    // A missing Before with sheet as After places the new sheet second, which the later Item 2
    // lookup relies on.
    auto second = Call(Get(book, L"Worksheets").Object(), L"Add", {Missing(), sheet}).Object();
    Write(second, L"A1", L"second");
    Call(second, L"Protect", {L"secret"});
    // The second argument, true, protects the structure, which ProtectStructure must report after
    // reopening.
    Call(book, L"Protect", {L"book", true});

    const std::wstring path = TempPath(L"round_trip.xlsx");
    ASSERT_TRUE(Call(book, L"SaveAs", {path}).ok());
    // SaveAs must set FullName to the given path and mark the book saved.
    EXPECT_EQ(path, Get(book, L"FullName").Text());
    EXPECT_TRUE(Get(book, L"Saved").Bool());
    // The book is closed first, so the Open below reads the file instead of activating a book that
    // is already open.
    ASSERT_TRUE(Call(book, L"Close").ok());

    auto opened = Open(path);
    ASSERT_TRUE(opened);
    auto sheets = Get(opened, L"Worksheets").Object();
    ASSERT_EQ(2, Get(sheets, L"Count").Number());
    auto first = Get(sheets, L"Item", {L"账号"}).Object();
    EXPECT_EQ(L"11111111", Read(first, L"A1"));
    EXPECT_EQ(L"文字", Read(first, L"A2"));
    EXPECT_EQ(VT_BOOL, Get(Range(first, L"A3"), L"Value").type());
    EXPECT_EQ(L"=SUM(A1:A1)", Get(Range(first, L"A4"), L"Formula").Text());
    // After reopening, the formula's value equals A1: 11111111.
    EXPECT_EQ(11111111, Get(Range(first, L"A4"), L"Value").Number());
    auto reopenedFont = Get(Range(first, L"B1"), L"Font").Object();
    EXPECT_EQ(10.5, Get(reopenedFont, L"Size").Number());
    EXPECT_TRUE(Get(reopenedFont, L"Bold").Bool());
    EXPECT_EQ(255, Get(reopenedFont, L"Color").Number());
    EXPECT_EQ(L"黑体", Get(reopenedFont, L"Name").Text());
    EXPECT_EQ(15773696, Get(Get(Range(first, L"B1"), L"Interior").Object(), L"Color").Number());
    EXPECT_EQ(-4108, Get(Range(first, L"B1"), L"HorizontalAlignment").Number());
    EXPECT_EQ(L"0.00%", Get(Range(first, L"B1"), L"NumberFormat").Text());
    EXPECT_TRUE(Get(Range(first, L"C1:D2"), L"MergeCells").Bool());
    auto protectedSheet = Get(sheets, L"Item", {2}).Object();
    EXPECT_TRUE(Get(protectedSheet, L"ProtectContents").Bool());
    // Writing to the protected sheet must fail, and a wrong password must leave it protected until
    // the right one is given.
    EXPECT_FALSE(SUCCEEDED(Write(protectedSheet, L"A1", L"x")));
    EXPECT_FALSE(Call(protectedSheet, L"Unprotect", {L"wrong"}).ok());
    EXPECT_TRUE(Call(protectedSheet, L"Unprotect", {L"secret"}).ok());
    EXPECT_TRUE(Get(opened, L"ProtectStructure").Bool());
    EXPECT_TRUE(Call(opened, L"Unprotect", {L"book"}).ok());
    Call(opened, L"Close");
    DeleteFileW(path.c_str());
}

TEST_F(StandinFiles, FilesThatAreNoWorkbookFailToOpenAndOpenNothing) {
    NewBook();
    double before = BookCount();
    HRESULT hr = S_OK;
    EXPECT_FALSE(Open(TempPath(L"missing.xlsx"), &hr));
    EXPECT_FALSE(SUCCEEDED(hr));
    const std::wstring text = TempPath(L"text.xlsx");
    // Bytes that are not a zip archive, under an .xlsx name.
    WriteBytes(text, "this is not a zip file at all");
    EXPECT_FALSE(Open(text, &hr));
    EXPECT_FALSE(SUCCEEDED(hr));
    // A real workbook cut in half.
    auto book = NewBook();
    Write(FirstSheet(book), L"A1", L"whole");
    const std::wstring whole = TempPath(L"whole.xlsx");
    ASSERT_TRUE(Call(book, L"SaveAs", {whole}).ok());
    Call(book, L"Close");
    // Counted again after the whole book is closed, so the final comparison covers the failed open
    // of the truncated file.
    before = BookCount();
    // The saved file is read back whole, so its first half can be written as a truncated copy.
    HANDLE file = CreateFileW(whole.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD size = GetFileSize(file, nullptr);
    std::string bytes(size, '\0');
    DWORD got = 0;
    ReadFile(file, bytes.data(), size, &got, nullptr);
    CloseHandle(file);
    const std::wstring truncated = TempPath(L"truncated.xlsx");
    WriteBytes(truncated, bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(Open(truncated, &hr));
    EXPECT_FALSE(SUCCEEDED(hr));
    EXPECT_EQ(before, BookCount());
    // missing.xlsx was never created, so only these three files are removed.
    for (const std::wstring& path : {text, whole, truncated})
        DeleteFileW(path.c_str());
}

TEST_F(StandinFiles, OpeningAnOpenWorkbookActivatesIt) {
    auto book = NewBook();
    const std::wstring path = TempPath(L"twice.xlsx");
    ASSERT_TRUE(Call(book, L"SaveAs", {path}).ok());
    // A second new book becomes the active one, so activation of the first book can be observed.
    NewBook();
    double before = BookCount();
    auto again = Open(path);
    ASSERT_TRUE(again);
    // Opening the saved path again must add no book and must make the first one active.
    EXPECT_EQ(before, BookCount());
    EXPECT_EQ(Get(book, L"Name").Text(),
              Get(Get(App(), L"ActiveWorkbook").Object(), L"Name").Text());
    // Save writes to the same file again.
    Write(FirstSheet(book), L"A1", L"changed");
    EXPECT_FALSE(Get(book, L"Saved").Bool());
    EXPECT_TRUE(Call(book, L"Save").ok());
    EXPECT_TRUE(Get(book, L"Saved").Bool());
    Call(book, L"Close");
    // The book was closed first, so this value comes from the file that Save wrote.
    auto reopened = Open(path);
    EXPECT_EQ(L"changed", Read(FirstSheet(reopened), L"A1"));
    Call(reopened, L"Close");
    DeleteFileW(path.c_str());
}

TEST_F(StandinFiles, TheSampleWorkbookOpensWithTheAccountSheets) {
    // Beside the test, under a plain name (see CMakeLists.txt).
    auto sample = Open(L"standin_sample.xlsx");
    ASSERT_TRUE(sample);
    auto sheets = Get(sample, L"Worksheets").Object();
    // Each sheet name must be found through Item.
    for (const wchar_t* name : {L"账号", L"密码", L"邮箱密码"})
        EXPECT_TRUE(Get(sheets, L"Item", {name}).ok()) << name;
    Call(sample, L"Close");
}

} // namespace
