/*
 * Table-driven checks of FormatForDisplay on numbers. Each NumberCase pairs a format code and a
 * number with the exact text expected. The cases cover General's width limit and exponent form,
 * rounding, yen currency, dates from serial numbers, times, percentages, fractions and scientific
 * form. Two more tests cover an accounting format that splits its text at a fill point, and values
 * whose kind makes the format irrelevant.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "number_format_display.h"

namespace {

const wchar_t* const kYenCurrency = L"\uFFE5#,##0.00";
// Four sections: positive, negative, zero, text. "* " repeats a space to fill the cell between the
// yen sign and the figure, and the zero section shows a fullwidth minus.
const wchar_t* const kYenAccounting = L"\uFFE5* #,##0.00 ;\uFFE5* -#,##0.00 ;\uFFE5* \uFF0D?? ;@";

struct NumberCase {
    const wchar_t* format;
    double number;
    const wchar_t* shown;
};

// Readable test names: the format with its non-ASCII characters as '?', then the number.
void PrintTo(const NumberCase& c, std::ostream* os) {
    // Characters at or above 128 become '?', so a format holding the yen sign still names its test
    // in plain bytes.
    for (const wchar_t* p = c.format; *p; ++p)
        *os << (*p < 128 ? static_cast<char>(*p) : '?');
    *os << " of " << c.number;
}

class NumberFormatDisplay : public testing::TestWithParam<NumberCase> {};

// The text must match exactly, spaces included, since fraction formats pad the whole-number cases.
TEST_P(NumberFormatDisplay, ShowsTheNumberAsASpreadsheetDoes) {
    const NumberCase& c = GetParam();
    CellValueView value;
    value.kind = CellValueKind::Number;
    value.number = c.number;
    const DisplayText display = FormatForDisplay(value, c.format);
    EXPECT_EQ(display.text, c.shown);
    // None of the table's formats holds a '*', so none may report a fill point.
    EXPECT_FALSE(display.HasFill());
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberFormatDisplay,
    testing::Values(
        NumberCase{L"General", 11111111, L"11111111"}, NumberCase{L"General", 0, L"0"},
        NumberCase{L"General", 1.5, L"1.5"}, NumberCase{L"General", -2.25, L"-2.25"},
        NumberCase{L"General", 1.0 / 3, L"0.333333333"},
        NumberCase{L"General", 123456.7890123, L"123456.789"},
        NumberCase{L"General", 12345678901, L"12345678901"},
        NumberCase{L"General", 123456789012, L"1.23457E+11"},
        NumberCase{L"General", 1e11, L"1E+11"}, NumberCase{L"General", 0.1 + 0.2, L"0.3"},
        NumberCase{L"General", 1.5e-10, L"1.5E-10"}, NumberCase{L"GENERAL", 7, L"7"},
        NumberCase{L"0.00", 3.14159, L"3.14"}, NumberCase{L"0.00", 2.675, L"2.68"},
        NumberCase{L"0.00", -1.005, L"-1.01"}, NumberCase{L"0.00", 0, L"0.00"},
        NumberCase{L"0.00", -0.001, L"0.00"}, NumberCase{L"0.00", 9.999, L"10.00"},
        NumberCase{kYenCurrency, 1234567.891, L"\uFFE51,234,567.89"},
        NumberCase{kYenCurrency, 0, L"\uFFE50.00"},
        NumberCase{kYenCurrency, -1234.5, L"-\uFFE51,234.50"},
        NumberCase{kYenCurrency, 999.999, L"\uFFE51,000.00"},
        NumberCase{L"m/d/yyyy", 45365, L"3/14/2024"}, NumberCase{L"m/d/yyyy", 1, L"1/1/1900"},
        NumberCase{L"m/d/yyyy", 59, L"2/28/1900"}, NumberCase{L"m/d/yyyy", 60, L"2/29/1900"},
        NumberCase{L"m/d/yyyy", 61, L"3/1/1900"}, NumberCase{L"m/d/yyyy", 0, L"1/0/1900"},
        NumberCase{L"m/d/yyyy", 36526.75, L"1/1/2000"},
        NumberCase{L"m/d/yyyy", 2958465, L"12/31/9999"}, NumberCase{L"m/d/yyyy", -1, L"-1"},
        NumberCase{L"mmmm d, yyyy", 45365, L"March 14, 2024"},
        NumberCase{L"mmmm d, yyyy", 44927, L"January 1, 2023"},
        NumberCase{L"h:mm:ss AM/PM", 0.5, L"12:00:00 PM"},
        NumberCase{L"h:mm:ss AM/PM", 0, L"12:00:00 AM"},
        NumberCase{L"h:mm:ss AM/PM", 45365.5625, L"1:30:00 PM"},
        NumberCase{L"h:mm:ss AM/PM", 0.25 + 5.0 / 86400, L"6:00:05 AM"},
        NumberCase{L"h:mm:ss AM/PM", 0.9999, L"11:59:51 PM"},
        NumberCase{L"0.00%", 0.1234, L"12.34%"}, NumberCase{L"0.00%", 1, L"100.00%"},
        NumberCase{L"0.00%", -0.00555, L"-0.56%"}, NumberCase{L"# ?/?", 1.5, L"1 1/2"},
        NumberCase{L"# ?/?", 0.75, L" 3/4"}, NumberCase{L"# ?/?", 3, L"3    "},
        NumberCase{L"# ?/?", 2.333, L"2 1/3"}, NumberCase{L"# ?/?", 0.98, L"1    "},
        NumberCase{L"# ?/?", -1.25, L"-1 1/4"}, NumberCase{L"# ?/?", 0, L"0    "},
        NumberCase{L"0.00E+00", 12345, L"1.23E+04"},
        NumberCase{L"0.00E+00", 0.000123456, L"1.23E-04"},
        NumberCase{L"0.00E+00", -99999, L"-1.00E+05"}, NumberCase{L"0.00E+00", 0, L"0.00E+00"},
        NumberCase{L"@", 42, L"42"}, NumberCase{L"#,##0", 1234.5, L"1234.5"},
        NumberCase{L"", 2.5, L"2.5"}));

TEST(NumberFormatDisplayAccounting, PutsTheYenSignLeftAndTheFigureRight) {
    struct Case {
        double number;
        const wchar_t* figure;
    } const cases[] = {
        {1234.5, L"1,234.50 "},
        {-1234.5, L"-1,234.50 "},
        {0, L"\uFF0D   "},
        {0.001, L"0.00 "},
    };
    for (const auto& c : cases) {
        CellValueView value;
        value.kind = CellValueKind::Number;
        value.number = c.number;
        const DisplayText display = FormatForDisplay(value, kYenAccounting);
        ASSERT_TRUE(display.HasFill()) << c.number;
        // fillAt splits the text: everything before it is the yen sign, and everything from it on
        // is the figure, which carries the format's trailing space.
        EXPECT_EQ(display.text.substr(0, display.fillAt), L"\uFFE5") << c.number;
        EXPECT_EQ(display.text.substr(display.fillAt), c.figure) << c.number;
    }
}

TEST(NumberFormatDisplayOtherKinds, TextsLogicalsErrorsAndEmptyCellsIgnoreTheFormat) {
    CellValueView text;
    text.kind = CellValueKind::Text;
    text.text = L"\u59D3\u540D";
    // The list includes the accounting format, so a text value gets no fill point even when the
    // format has one.
    for (const wchar_t* format : {L"General", L"0.00", kYenAccounting, L"@", L"m/d/yyyy"}) {
        EXPECT_EQ(FormatForDisplay(text, format).text, L"\u59D3\u540D") << format;
        EXPECT_FALSE(FormatForDisplay(text, format).HasFill()) << format;
    }
    CellValueView logical;
    logical.kind = CellValueKind::Logical;
    logical.logical = true;
    EXPECT_EQ(FormatForDisplay(logical, L"0.00").text, L"TRUE");
    logical.logical = false;
    EXPECT_EQ(FormatForDisplay(logical, L"General").text, L"FALSE");
    CellValueView error;
    error.kind = CellValueKind::Error;
    error.text = L"#DIV/0!";
    EXPECT_EQ(FormatForDisplay(error, L"0.00%").text, L"#DIV/0!");
    // A default CellValueView shows empty text even under a number format.
    EXPECT_EQ(FormatForDisplay(CellValueView{}, L"0.00").text, L"");
}

} // namespace
