// Writes the sample workbook 例子.xlsx, the workbook the workbench opens by default,
// with data that gives every button something visible to work on.
//
// Sheet order, and why:
//   1 账号, 2 密码, 3 邮箱密码   The account export reads column A of the sheets at
//                                 positions 1, 2 and 3, and the account import writes
//                                 the sheets found by these names; only with these three
//                                 first and in this order are the two each other's
//                                 inverse. Row 1 of each holds its own name, so the list
//                                 view gets a header-like first item.
//   4 一月, 5 二月, 6 三月        The merge data: header 姓名/性别/个数, then names,
//                                 sexes and counts, with names repeated across sheets
//                                 so that adding, skipping and appending differ.
// Sheet 1 also serves the buttons whose defaults name sheet 1: the find button looks
// for "6666666" in A1:B5 (an account in A3), and the filter button filters A1:B5 on
// field 2 with ">10" and "<15" (a header in row 1 and levels around 10 to 15 in
// column B, so rows 3 and 4 stay visible). The merges read every sheet but "合并的表",
// so they also take in the three account sheets' rows (with counts of 0); no order
// avoids that, and keeping the account exchange right matters more.
//
// Usage: make_sample [output path]   (default: 例子.xlsx in the current directory)
#include <cstdio>
#include <string>
#include <vector>

#include "xlsx/xlsx_document.h"

namespace {

struct Account {
    const wchar_t* account;
    const wchar_t* password;
    const wchar_t* mailPassword;
    double level;
};

const Account kAccounts[] = {
    {L"zhangsan01", L"Zs#2024", L"mailZs01", 9}, {L"6666666", L"six6666", L"mail6666", 12},
    {L"lisi_2023", L"Ls@pass", L"mailLs23", 14}, {L"wangwu88", L"ww8888!", L"mailWw88", 16},
    {L"zhaoliu", L"zl-0101", L"mailZl01", 11},   {L"qianqi7", L"qq7777", L"mailQq07", 20},
};

struct Person {
    const wchar_t* name;
    const wchar_t* sex;
    double count;
};

struct MergeSheet {
    const wchar_t* name;
    std::vector<Person> people;
};

const MergeSheet kMergeSheets[] = {
    {L"一月", {{L"张三", L"男", 3}, {L"李四", L"女", 5}, {L"王五", L"男", 2}, {L"赵六", L"女", 7}}},
    {L"二月", {{L"李四", L"女", 4}, {L"孙七", L"男", 6}, {L"张三", L"男", 1}}},
    {L"三月",
     {{L"周八", L"女", 8}, {L"张三", L"男", 2}, {L"王五", L"男", 10}, {L"吴九", L"男", 3}}},
};

// Style indexes into the workbook's table.
constexpr std::uint32_t kHeaderStyle = 1;

XlsxSheet Sheet(const wchar_t* name) {
    XlsxSheet sheet;
    sheet.name = name;
    return sheet;
}

void Put(XlsxSheet& sheet, int row, int column, XlsxValue value, std::uint32_t style = 0) {
    XlsxCell& cell = sheet.cells[{row, column}];
    cell.value = std::move(value);
    cell.style = style;
}

XlsxWorkbook SampleWorkbook() {
    XlsxWorkbook book;
    XlsxStyle header;
    header.bold = true;
    header.fillColor = 15773696; // light blue, the workbench's default background colour
    header.horizontalAlignment = kXlCenter;
    book.styles.push_back(header);

    XlsxSheet accounts = Sheet(L"账号");
    XlsxSheet passwords = Sheet(L"密码");
    XlsxSheet mailPasswords = Sheet(L"邮箱密码");
    Put(accounts, 1, 1, XlsxValue::Text(L"账号"), kHeaderStyle);
    Put(accounts, 1, 2, XlsxValue::Text(L"等级"), kHeaderStyle);
    Put(passwords, 1, 1, XlsxValue::Text(L"密码"), kHeaderStyle);
    Put(mailPasswords, 1, 1, XlsxValue::Text(L"邮箱密码"), kHeaderStyle);
    int row = 2;
    for (const Account& a : kAccounts) {
        // An account of digits only is what a user would have typed: a number.
        std::wstring account = a.account;
        bool digits = account.find_first_not_of(L"0123456789") == std::wstring::npos;
        Put(accounts, row, 1,
            digits ? XlsxValue::Number(std::stod(account)) : XlsxValue::Text(account));
        Put(accounts, row, 2, XlsxValue::Number(a.level));
        Put(passwords, row, 1, XlsxValue::Text(a.password));
        Put(mailPasswords, row, 1, XlsxValue::Text(a.mailPassword));
        ++row;
    }
    for (XlsxSheet* s : {&accounts, &passwords, &mailPasswords})
        s->columnWidths[1] = 14;
    book.sheets.push_back(std::move(accounts));
    book.sheets.push_back(std::move(passwords));
    book.sheets.push_back(std::move(mailPasswords));

    for (const MergeSheet& m : kMergeSheets) {
        XlsxSheet sheet = Sheet(m.name);
        Put(sheet, 1, 1, XlsxValue::Text(L"姓名"), kHeaderStyle);
        Put(sheet, 1, 2, XlsxValue::Text(L"性别"), kHeaderStyle);
        Put(sheet, 1, 3, XlsxValue::Text(L"个数"), kHeaderStyle);
        int r = 2;
        for (const Person& p : m.people) {
            Put(sheet, r, 1, XlsxValue::Text(p.name));
            Put(sheet, r, 2, XlsxValue::Text(p.sex));
            Put(sheet, r, 3, XlsxValue::Number(p.count));
            ++r;
        }
        book.sheets.push_back(std::move(sheet));
    }
    return book;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring path = argc > 1 ? argv[1] : L"例子.xlsx";
    std::wstring error;
    if (!WriteXlsx(path, SampleWorkbook(), error)) {
        std::fwprintf(stderr, L"make_sample: %ls\n", error.c_str());
        return 1;
    }
    return 0;
}
