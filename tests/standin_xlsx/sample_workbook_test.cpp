// The checked-in sample workbook opens, and holds what the workbench's buttons use
// with their default texts.
#include <gtest/gtest.h>

#include <set>

#include "xlsx/xlsx_document.h"

namespace {

// A copy under an ASCII name, made by the build: the real name is Chinese, and not
// every host lets Wine create or open Chinese file names.
const wchar_t* const kSample = L"" SAMPLE_WORKBOOK_COPY;

XlsxValue ValueAt(const XlsxSheet& sheet, int row, int column) {
    auto found = sheet.cells.find({row, column});
    return found == sheet.cells.end() ? XlsxValue{} : found->second.value;
}

class XlsxSampleWorkbook : public ::testing::Test {
  protected:
    void SetUp() override {
        std::wstring error;
        ASSERT_TRUE(ReadXlsx(kSample, book_, error)) << std::string(error.begin(), error.end());
    }
    XlsxWorkbook book_;
};

TEST_F(XlsxSampleWorkbook, PutsTheAccountSheetsFirstThenTheMergeSheets) {
    std::vector<std::wstring> names;
    for (const XlsxSheet& sheet : book_.sheets)
        names.push_back(sheet.name);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"账号", L"密码", L"邮箱密码", L"一月", L"二月",
                                                L"三月"}));
    EXPECT_EQ(book_.activeSheet, 0u);
    // The account sheets have one row per account, all of equal length.
    std::size_t rows = book_.sheets[0].cells.rbegin()->first.row;
    EXPECT_GT(rows, 2u);
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(static_cast<std::size_t>(book_.sheets[i].cells.rbegin()->first.row), rows);
}

TEST_F(XlsxSampleWorkbook, GivesTheFindAndFilterDefaultsSomethingToFind) {
    const XlsxSheet& first = book_.sheets[0];
    int found = 0;
    for (int row = 1; row <= 5; ++row)
        for (int column = 1; column <= 2; ++column) {
            XlsxValue v = ValueAt(first, row, column);
            if ((v.kind == XlsxValueKind::Number && v.number == 6666666) ||
                v == XlsxValue::Text(L"6666666"))
                ++found;
        }
    EXPECT_EQ(found, 1);
    EXPECT_EQ(ValueAt(first, 1, 2).kind, XlsxValueKind::Text); // the filter's header
    int between = 0, outside = 0;
    for (int row = 2; row <= 5; ++row) {
        XlsxValue v = ValueAt(first, row, 2);
        ASSERT_EQ(v.kind, XlsxValueKind::Number);
        (v.number > 10 && v.number < 15 ? between : outside)++;
    }
    EXPECT_GT(between, 0);
    EXPECT_GT(outside, 0);
}

TEST_F(XlsxSampleWorkbook, GivesTheMergesNamesSexesAndCountsWithRepeatedNames) {
    std::set<std::wstring> seen, repeated;
    for (std::size_t i = 3; i < book_.sheets.size(); ++i) {
        const XlsxSheet& sheet = book_.sheets[i];
        EXPECT_TRUE(ValueAt(sheet, 1, 1) == XlsxValue::Text(L"姓名"));
        EXPECT_TRUE(ValueAt(sheet, 1, 2) == XlsxValue::Text(L"性别"));
        EXPECT_TRUE(ValueAt(sheet, 1, 3) == XlsxValue::Text(L"个数"));
        std::set<std::wstring> here;
        for (int row = 2; ValueAt(sheet, row, 1).kind != XlsxValueKind::Empty; ++row) {
            std::wstring name = ValueAt(sheet, row, 1).text;
            EXPECT_EQ(ValueAt(sheet, row, 3).kind, XlsxValueKind::Number);
            here.insert(name);
        }
        EXPECT_GE(here.size(), 3u);
        for (const std::wstring& name : here)
            if (!seen.insert(name).second)
                repeated.insert(name);
    }
    EXPECT_GE(repeated.size(), 2u);
}

} // namespace
