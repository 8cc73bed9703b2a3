// A workbook written to a real file and read back keeps everything the stand-in
// saves: values of every kind, formulas, formats, merges, protection, sheet order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "temp_directory.h"
#include "xlsx/xlsx_document.h"
#include "xlsx/xlsx_password.h"

namespace {

// Builds a valid workbook with one named sheet and no cells; the save-failure cases start from it,
// so each case's single change is the only thing wrong.
XlsxWorkbook OneSheet(const std::wstring& name = L"Sheet1") {
    XlsxWorkbook book;
    book.sheets.emplace_back();
    book.sheets.back().name = name;
    return book;
}

// Saves into a fresh temporary directory and reads the file back. A failed write or read is
// recorded but does not stop the test, and whatever was read is returned. The directory is cleaned
// up only after the read.
XlsxWorkbook RoundTrip(const XlsxWorkbook& book) {
    TempDirectory dir;
    std::wstring path = dir.File(L"book.xlsx");
    std::wstring error;
    // The error text is narrowed one wchar_t at a time, so only ASCII messages print readably.
    EXPECT_TRUE(WriteXlsx(path, book, error)) << std::string(error.begin(), error.end());
    XlsxWorkbook back;
    EXPECT_TRUE(ReadXlsx(path, back, error)) << std::string(error.begin(), error.end());
    return back;
}

// A missing cell comes back as a shared default cell, so a dropped cell shows up as a mismatch
// instead of undefined behaviour.
const XlsxCell& CellAt(const XlsxSheet& sheet, int row, int column) {
    static const XlsxCell none;
    auto found = sheet.cells.find({row, column});
    return found == sheet.cells.end() ? none : found->second;
}

TEST(XlsxRoundTrip, KeepsEveryValueKind) {
    struct Case {
        XlsxValue value;
    };
    // Numbers that need full precision to survive (0.1, 1/3, 18 digits), extreme magnitudes,
    // numeric-looking and empty text, surrounding spaces, XML special and control characters, a
    // literal _xHHHH_ sequence the reader must not decode, a surrogate pair, both booleans and two
    // error codes.
    const std::vector<XlsxValue> values = {
        XlsxValue::Number(0),
        XlsxValue::Number(11111111),
        XlsxValue::Number(-3.5),
        XlsxValue::Number(0.1),
        XlsxValue::Number(1.0 / 3.0),
        XlsxValue::Number(1e300),
        XlsxValue::Number(-2.2250738585072014e-308),
        XlsxValue::Number(123456789012345678.0),
        XlsxValue::Text(L"6666666"),
        XlsxValue::Text(L"姓名"),
        XlsxValue::Text(L""),
        XlsxValue::Text(L"  leading and trailing  "),
        XlsxValue::Text(L"a<b>&\"c'\r\nline"),
        XlsxValue::Text(L"tab\tand bell\x07 and \x01"),
        XlsxValue::Text(L"literal _x0041_ stays"),
        XlsxValue::Text(L"\xD83D\xDE00 outside the basic plane"),
        XlsxValue::Boolean(true),
        XlsxValue::Boolean(false),
        XlsxValue::Error(L"#DIV/0!"),
        XlsxValue::Error(L"#N/A"),
    };
    XlsxWorkbook book = OneSheet();
    for (std::size_t i = 0; i < values.size(); ++i)
        book.sheets[0].cells[{static_cast<int>(i) + 1, 2}].value = values[i];
    XlsxWorkbook back = RoundTrip(book);
    ASSERT_EQ(back.sheets.size(), 1u);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const XlsxValue& v = CellAt(back.sheets[0], static_cast<int>(i) + 1, 2).value;
        // The row number in the message points to the value that failed.
        EXPECT_TRUE(v == values[i]) << "row " << i + 1;
    }
}

// Infinity and NaN have no form as a stored number, so the writer saves them as the #NUM! error,
// and that error is what is read back.
TEST(XlsxRoundTrip, WritesNumbersThatCannotBeStoredAsNumError) {
    XlsxWorkbook book = OneSheet();
    book.sheets[0].cells[{1, 1}].value = XlsxValue::Number(std::numeric_limits<double>::infinity());
    book.sheets[0].cells[{2, 1}].value = XlsxValue::Number(std::nan(""));
    XlsxWorkbook back = RoundTrip(book);
    EXPECT_TRUE(CellAt(back.sheets[0], 1, 1).value == XlsxValue::Error(L"#NUM!"));
    EXPECT_TRUE(CellAt(back.sheets[0], 2, 1).value == XlsxValue::Error(L"#NUM!"));
}

TEST(XlsxRoundTrip, KeepsFormulasWithTheirCachedValues) {
    XlsxWorkbook book = OneSheet();
    auto& cells = book.sheets[0].cells;
    cells[{1, 1}].value = XlsxValue::Number(2);
    // A cell is {cached value, formula, style index}; the cached value must be kept beside the
    // formula, not recalculated.
    cells[{1, 2}] = {XlsxValue::Number(4), L"A1*2", 0};
    cells[{1, 3}] = {XlsxValue::Text(L"合并"), L"\"合\"&\"并\"", 0};
    cells[{1, 4}] = {XlsxValue::Boolean(true), L"A1>1", 0};
    cells[{1, 5}] = {XlsxValue::Error(L"#DIV/0!"), L"1/0", 0};
    // A formula whose cached value is empty must read back as empty, not as zero or empty text.
    cells[{1, 6}] = {XlsxValue{}, L"SUM(A1:B1)", 0};
    cells[{1, 7}] = {XlsxValue::Number(3), L"COUNTA(A1:C1)", 0};
    XlsxWorkbook back = RoundTrip(book);
    // Goes through the cells as written and checks each one's formula text and cached value,
    // column by column.
    for (const auto& entry : cells) {
        const XlsxCell& read = CellAt(back.sheets[0], entry.first.row, entry.first.column);
        EXPECT_EQ(read.formula, entry.second.formula);
        EXPECT_TRUE(read.value == entry.second.value) << entry.first.column;
    }
}

TEST(XlsxRoundTrip, KeepsEveryStyleAttribute) {
    XlsxWorkbook book = OneSheet();
    std::vector<XlsxStyle> styles;
    XlsxStyle s;
    s.fontName = L"黑体";
    s.fontSize = 10.5;
    // 255 is the red shown in the comment, so these colors keep red in the low byte.
    s.fontColor = 255; // red
    s.bold = true;
    s.fillColor = 15773696;
    styles.push_back(s);
    for (int alignment : {kXlLeft, kXlCenter, kXlRight, kXlJustify, kXlDistributed}) {
        XlsxStyle a;
        a.horizontalAlignment = alignment;
        styles.push_back(a);
    }
    // White and black are the two ends of the color range, and 72 is a large font size; each must
    // come back exactly.
    XlsxStyle white;
    white.fillColor = 0xFFFFFF;
    white.fontColor = 0x123456;
    white.fontSize = 72;
    styles.push_back(white);
    XlsxStyle black;
    black.fillColor = 0;
    styles.push_back(black);
    // Built-in and custom number formats, including full-width characters, quoted literals,
    // underscores and color sections.
    for (const wchar_t* format :
         {L"General", L"0.00", L"￥#,##0.00", L"￥* #,##0.00 ;￥* -#,##0.00 ;￥* －?? ;@",
          L"m/d/yyyy", L"mmmm d, yyyy", L"h:mm:ss AM/PM", L"0.00%", L"# ?/?", L"0.00E+00", L"@",
          L"yyyy\"年\"m\"月\"d\"日\"", L"0.000_ ", L"[Red]0;\"<neg>\"0"}) {
        XlsxStyle f;
        f.numberFormat = format;
        styles.push_back(f);
    }
    for (const XlsxStyle& style : styles) {
        book.styles.push_back(style);
        // Row r holds the value r and uses style r - 1: the first style pushed goes to row 1 with
        // index 0.
        int row = static_cast<int>(book.styles.size());
        book.sheets[0].cells[{row, 1}] = {XlsxValue::Number(row), L"",
                                          static_cast<std::uint32_t>(book.styles.size() - 1)};
    }
    XlsxWorkbook back = RoundTrip(book);
    for (const auto& entry : book.sheets[0].cells) {
        const XlsxCell& read = CellAt(back.sheets[0], entry.first.row, entry.first.column);
        // The reader may number its styles differently, so each cell's style is looked up in its
        // own workbook's table and compared attribute by attribute.
        ASSERT_LT(read.style, back.styles.size());
        const XlsxStyle& want = book.styles[entry.second.style];
        const XlsxStyle& got = back.styles[read.style];
        EXPECT_EQ(got.fontName, want.fontName);
        EXPECT_EQ(got.fontSize, want.fontSize);
        EXPECT_EQ(got.fontColor, want.fontColor);
        EXPECT_EQ(got.bold, want.bold);
        EXPECT_EQ(got.fillColor, want.fillColor);
        EXPECT_EQ(got.horizontalAlignment, want.horizontalAlignment);
        EXPECT_EQ(got.numberFormat, want.numberFormat) << entry.first.row;
    }
}

TEST(XlsxRoundTrip, KeepsTheFullWidthCurrencyFormatCharacterForCharacter) {
    const std::wstring format = L"￥* #,##0.00 ;￥* -#,##0.00 ;￥* －?? ;@";
    // 36 wide characters confirms the literal reached the program intact through the source
    // encoding before the file is tested.
    ASSERT_EQ(format.size(), 36u);
    XlsxWorkbook book = OneSheet();
    XlsxStyle style;
    style.numberFormat = format;
    book.styles.push_back(style);
    book.sheets[0].cells[{1, 1}].style = 1;
    XlsxWorkbook back = RoundTrip(book);
    EXPECT_EQ(back.styles[CellAt(back.sheets[0], 1, 1).style].numberFormat, format);
    // The yen sign must stay the full-width U+FFE5 and the minus the full-width U+FF0D, not their
    // narrow forms.
    EXPECT_EQ(format[0], L'\xFFE5');
    EXPECT_EQ(format[format.find(L"－")], L'\xFF0D');
}

// A cell with a style and no value must be written and read back as a styled empty cell, not
// dropped.
TEST(XlsxRoundTrip, KeepsFormattedEmptyCells) {
    XlsxWorkbook book = OneSheet();
    XlsxStyle bold;
    bold.bold = true;
    book.styles.push_back(bold);
    book.sheets[0].cells[{4, 3}].style = 1;
    XlsxWorkbook back = RoundTrip(book);
    const XlsxCell& cell = CellAt(back.sheets[0], 4, 3);
    EXPECT_EQ(cell.value.kind, XlsxValueKind::Empty);
    EXPECT_TRUE(back.styles[cell.style].bold);
}

TEST(XlsxRoundTrip, KeepsMergesWidthsHeightsHiddenRowsAndTheFilter) {
    XlsxWorkbook book = OneSheet();
    XlsxSheet& sheet = book.sheets[0];
    sheet.cells[{1, 1}].value = XlsxValue::Text(L"top left");
    // A merge is {first row, first column, last row, last column}: the first spans rows 1–2 and
    // columns 1–3, the second rows 5–9 of column 2.
    sheet.merges = {{1, 1, 2, 3}, {5, 2, 9, 2}};
    // Columns 4 to 6 have no entry and must stay without one after the read.
    sheet.columnWidths = {{1, 20}, {2, 8.43}, {3, 8.43}, {7, 30.5}};
    // Row 100 has a height but no cells, so heights are not tied to rows with content.
    sheet.rowHeights = {{1, 27}, {100, 13.5}};
    sheet.hiddenRows = {3, 4, 200};
    sheet.autoFilter = L"A1:B5";
    XlsxWorkbook back = RoundTrip(book);
    const XlsxSheet& read = back.sheets[0];
    EXPECT_EQ(read.merges, sheet.merges);
    EXPECT_EQ(read.columnWidths, sheet.columnWidths);
    EXPECT_EQ(read.rowHeights, sheet.rowHeights);
    EXPECT_EQ(read.hiddenRows, sheet.hiddenRows);
    EXPECT_EQ(read.autoFilter, L"A1:B5");
}

TEST(XlsxRoundTrip, KeepsSheetProtectionFlagsAndHash) {
    XlsxWorkbook book = OneSheet();
    XlsxSheetProtection& p = book.sheets[0].protection;
    p.sheet = true;
    p.objects = true;
    p.scenarios = true;
    p.formatCells = false;
    p.sort = false;
    p.selectUnlockedCells = true;
    // Both the hash and the legacy hash are set; == compares the whole protection including them,
    // and the matching checks accept the right password and refuse one differing in its last
    // character.
    p.password = XlsxHashPassword(L"密码123");
    p.password.legacy = XlsxLegacyPasswordHash(L"abc");
    XlsxWorkbook back = RoundTrip(book);
    EXPECT_TRUE(back.sheets[0].protection == p);
    EXPECT_TRUE(XlsxPasswordMatches(back.sheets[0].protection.password, L"密码123"));
    EXPECT_FALSE(XlsxPasswordMatches(back.sheets[0].protection.password, L"密码124"));
}

TEST(XlsxRoundTrip, KeepsWorkbookProtection) {
    struct Case {
        bool structure, windows;
        std::wstring password;
    };
    // All four combinations of the two locks, two of them with an empty password.
    for (const Case& c : {Case{true, false, L"pw"}, Case{true, true, L""}, Case{false, true, L"x"},
                          Case{false, false, L""}}) {
        XlsxWorkbook book = OneSheet();
        book.protection.lockStructure = c.structure;
        book.protection.lockWindows = c.windows;
        book.protection.password = XlsxHashPassword(c.password);
        XlsxWorkbook back = RoundTrip(book);
        EXPECT_TRUE(back.protection == book.protection);
        EXPECT_TRUE(XlsxPasswordMatches(back.protection.password, c.password));
    }
}

TEST(XlsxRoundTrip, KeepsSheetOrderCjkNamesAndTheActiveSheet) {
    XlsxWorkbook book;
    const std::vector<std::wstring> names = {L"账号",     L"密码",         L"邮箱密码",
                                             L"合并的表", L"It's & <odd>", L"Sheet 10"};
    for (const std::wstring& name : names) {
        book.sheets.emplace_back();
        book.sheets.back().name = name;
        book.sheets.back().cells[{1, 1}].value = XlsxValue::Text(name);
    }
    // activeSheet is an index into sheets, so 3 is the fourth sheet.
    book.activeSheet = 3;
    XlsxWorkbook back = RoundTrip(book);
    ASSERT_EQ(back.sheets.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(back.sheets[i].name, names[i]);
        EXPECT_TRUE(CellAt(back.sheets[i], 1, 1).value == XlsxValue::Text(names[i]));
    }
    EXPECT_EQ(back.activeSheet, 3u);
}

TEST(XlsxRoundTrip, KeepsTheGridCorners) {
    XlsxWorkbook book = OneSheet();
    book.sheets[0].cells[{1, 1}].value = XlsxValue::Number(1);
    // The last row and last column together mark the far corner of the grid.
    book.sheets[0].cells[{kXlsxMaxRows, kXlsxMaxColumns}].value = XlsxValue::Number(2);
    XlsxWorkbook back = RoundTrip(book);
    EXPECT_TRUE(CellAt(back.sheets[0], kXlsxMaxRows, kXlsxMaxColumns).value ==
                XlsxValue::Number(2));
}

TEST(XlsxSave, RefusesWorkbooksTheFileCannotHold) {
    struct Case {
        const char* what;
        void (*spoil)(XlsxWorkbook&);
    };
    // Each case breaks one rule; the save must then fail, give an error text and leave no file in
    // the directory.
    const Case cases[] = {
        {"no sheets", [](XlsxWorkbook& b) { b.sheets.clear(); }},
        {"empty name", [](XlsxWorkbook& b) { b.sheets[0].name.clear(); }},
        {"name too long", [](XlsxWorkbook& b) { b.sheets[0].name.assign(32, L'x'); }},
        {"name with a colon", [](XlsxWorkbook& b) { b.sheets[0].name = L"a:b"; }},
        {"names equal but for case",
         [](XlsxWorkbook& b) {
             b.sheets.push_back(b.sheets[0]);
             // Sheet names must differ by more than letter case.
             b.sheets[1].name = L"SHEET1";
         }},
        {"unknown style",
         [](XlsxWorkbook& b) {
             b.sheets[0].cells[{1, 1}].style = 7;
         }},
        {"cell outside the grid",
         [](XlsxWorkbook& b) {
             // operator[] alone adds a default cell at row 0, which is outside the grid because
             // rows start at 1.
             b.sheets[0].cells[{0, 1}];
         }},
        {"column outside the grid",
         [](XlsxWorkbook& b) {
             b.sheets[0].cells[{1, kXlsxMaxColumns + 1}];
         }},
        {"active sheet missing", [](XlsxWorkbook& b) { b.activeSheet = 1; }},
        {"bad filter range", [](XlsxWorkbook& b) { b.sheets[0].autoFilter = L"A1:"; }},
        {"column width out of range", [](XlsxWorkbook& b) { b.sheets[0].columnWidths[2] = 256; }},
        {"column width not a number",
         [](XlsxWorkbook& b) { b.sheets[0].columnWidths[2] = std::nan(""); }},
        {"width of column 0", [](XlsxWorkbook& b) { b.sheets[0].columnWidths[0] = 8; }},
        {"row height out of range", [](XlsxWorkbook& b) { b.sheets[0].rowHeights[1] = 410; }},
        {"negative row height", [](XlsxWorkbook& b) { b.sheets[0].rowHeights[1] = -1; }},
        {"height of a row past the grid",
         [](XlsxWorkbook& b) { b.sheets[0].rowHeights[kXlsxMaxRows + 1] = 10; }},
        {"hidden row 0", [](XlsxWorkbook& b) { b.sheets[0].hiddenRows.insert(0); }},
        {"inverted merge",
         [](XlsxWorkbook& b) {
             // The first row is after the last row, so the range is inverted.
             b.sheets[0].merges.push_back({3, 1, 1, 1});
         }},
    };
    for (const Case& c : cases) {
        // A new directory for each case, so Files() shows only what this save left behind.
        TempDirectory dir;
        XlsxWorkbook book = OneSheet();
        c.spoil(book);
        std::wstring error;
        EXPECT_FALSE(WriteXlsx(dir.File(L"x.xlsx"), book, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(dir.Files().empty()) << c.what;
    }
}

} // namespace
