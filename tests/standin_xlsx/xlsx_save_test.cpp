// A save replaces the file only once the new one is complete; a failed save leaves
// the old file as it was and no temporary file behind.
#include <gtest/gtest.h>

#include "temp_directory.h"
#include "xlsx/xlsx_document.h"

namespace {

XlsxWorkbook BookWith(double value) {
    XlsxWorkbook book;
    book.sheets.emplace_back();
    book.sheets[0].name = L"Sheet1";
    book.sheets[0].cells[{1, 1}].value = XlsxValue::Number(value);
    return book;
}

std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (wchar_t c : text)
        narrow += c < 128 ? static_cast<char>(c) : '?';
    return narrow;
}

double FirstValue(const std::wstring& path) {
    XlsxWorkbook book;
    std::wstring error;
    if (!ReadXlsx(path, book, error))
        return -1;
    return book.sheets[0].cells[{1, 1}].value.number;
}

void ExpectReplaced(const std::wstring& name) {
    TempDirectory dir;
    std::wstring path = dir.File(name);
    std::wstring error;
    ASSERT_TRUE(WriteXlsx(path, BookWith(1), error)) << Narrow(error);
    ASSERT_TRUE(WriteXlsx(path, BookWith(2), error)) << Narrow(error);
    EXPECT_EQ(FirstValue(path), 2);
    EXPECT_EQ(dir.Files(), std::vector<std::wstring>{name});
}

TEST(XlsxSave, ReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    ExpectReplaced(L"book.xlsx");
}

TEST(XlsxSave, ReplacesAFileWithAChineseName) {
    // Wine maps such names to the host's file names through the host's locale; where
    // that locale is not installed no program can create them at all.
    TempDirectory dir;
    HANDLE probe = CreateFileW(dir.File(L"探针").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        GTEST_SKIP() << "this file system cannot hold Chinese file names (host locale missing)";
    CloseHandle(probe);
    ExpectReplaced(L"例子.xlsx");
}

TEST(XlsxSave, FailedReplaceLeavesTheOldFileIntact) {
    TempDirectory dir;
    std::wstring path = dir.File(L"book.xlsx");
    std::wstring error;
    ASSERT_TRUE(WriteXlsx(path, BookWith(1), error));
    std::string before = ReadBytes(path);
    // Held open with no sharing, the file cannot be replaced.
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(WriteXlsx(path, BookWith(2), error));
    EXPECT_FALSE(error.empty());
    CloseHandle(held);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(FirstValue(path), 1);
    EXPECT_EQ(dir.Files(), std::vector<std::wstring>{L"book.xlsx"});
}

TEST(XlsxSave, FailsInAMissingDirectory) {
    TempDirectory dir;
    std::wstring error;
    EXPECT_FALSE(WriteXlsx(dir.File(L"absent\\book.xlsx"), BookWith(1), error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(dir.Files().empty());
}

TEST(XlsxSave, FailsWhenTheTargetIsADirectory) {
    TempDirectory dir;
    std::wstring target = dir.File(L"folder.xlsx");
    ASSERT_TRUE(CreateDirectoryW(target.c_str(), nullptr));
    std::wstring error;
    EXPECT_FALSE(WriteXlsx(target, BookWith(1), error));
    EXPECT_EQ(dir.Files(), std::vector<std::wstring>{L"folder.xlsx"});
}

TEST(XlsxSave, TwoSavesOfOneWorkbookAreByteIdentical) {
    TempDirectory dir;
    std::wstring error;
    ASSERT_TRUE(WriteXlsx(dir.File(L"a.xlsx"), BookWith(5), error));
    ASSERT_TRUE(WriteXlsx(dir.File(L"b.xlsx"), BookWith(5), error));
    EXPECT_EQ(ReadBytes(dir.File(L"a.xlsx")), ReadBytes(dir.File(L"b.xlsx")));
}

} // namespace
