/*
 * Tests number and text conversions for GBK text. ToInteger reads optional white space, a sign and
 * the leading digits, treats full-width forms as half-width and clamps to the int range. ToText
 * writes integers in plain decimal and doubles with thirteen significant digits. ToHalfWidth turns
 * the full-width row and the ideographic space into ASCII, and it is checked against the code page
 * for every character of the symbol rows.
 */
#include "platform/text/number_text.h"

#include <windows.h>

#include <climits>

#include <gtest/gtest.h>

namespace {

struct IntegerCase {
    const char* text;
    int value;
};

// Full-width forms are GBK A3xx once compiled: "２" is A3 B2, "－" A3 AD, "　" A1 A1.
const IntegerCase IntegerCases[] = {
    {"", 0},
    {"0", 0},
    {"42", 42},
    {"-3", -3},
    {"+4", 4},
    {"  \t\r\n7", 7},
    {"2.5", 2},
    {"7 pcs", 7},
    {"12abc34", 12},
    {"abc", 0},
    {"- 3", 0},
    {"+-3", 0},
    {"--3", 0},
    {"x5", 0},
    {"007", 7},
    {"２", 2},
    {"１２３", 123},
    {"１2３", 123},
    {"－３", -3},
    {"＋４", 4},
    {"　　５", 5},
    {"　-6", -6},
    {"３．５", 3},
    {"９ 个", 9},
    {"个9", 0},
    {"2147483647", INT_MAX},
    {"2147483648", INT_MAX},
    {"99999999999999999999999", INT_MAX},
    {"-2147483648", INT_MIN},
    {"-2147483649", INT_MIN},
    {"-99999999999999999999999", INT_MIN},
    {"２１４７４８３６４８", INT_MAX},
};

struct DoubleCase {
    double value;
    const char* text;
};

// 1234567890123 has exactly thirteen digits and stays plain. 1e13 would need fourteen and switches
// to exponent form. 1/3 stops after thirteen 3s.
const DoubleCase DoubleCases[] = {
    {0, "0"},
    {2, "2"},
    {-7, "-7"},
    {1048576, "1048576"},
    {2.5, "2.5"},
    {1234567890123.0, "1234567890123"},
    {1e13, "1e+13"},
    {0.1, "0.1"},
    {1.0 / 3, "0.3333333333333"},
};

} // namespace

TEST(ToInteger, ReadsSignAndDigitsAfterWhiteSpaceWithFullWidthFormsAsHalfWidth) {
    for (const IntegerCase& c : IntegerCases)
        EXPECT_EQ(ToInteger(c.text), c.value) << "text: " << c.text;
}

TEST(ToText, WritesIntegersInPlainDecimal) {
    EXPECT_EQ(ToText(0), "0");
    EXPECT_EQ(ToText(42), "42");
    EXPECT_EQ(ToText(-3), "-3");
    EXPECT_EQ(ToText(INT_MAX), "2147483647");
    EXPECT_EQ(ToText(INT_MIN), "-2147483648");
}

TEST(ToText, WritesDoublesWithThirteenSignificantDigits) {
    for (const DoubleCase& c : DoubleCases)
        EXPECT_EQ(ToText(c.value), c.text) << "value: " << c.value;
}

TEST(ToHalfWidth, TurnsTheFullWidthRowAndTheIdeographicSpaceIntoAscii) {
    EXPECT_EQ(ToHalfWidth("ＡＢｃ！～＄"), "ABc!~$");
    EXPECT_EQ(ToHalfWidth("￥￣"), "￥￣");
    EXPECT_EQ(ToHalfWidth("　"), " ");
    // Other two-byte characters stay, including those whose second byte is ASCII.
    EXPECT_EQ(ToHalfWidth("表格"), "表格");
    EXPECT_EQ(ToHalfWidth("\x81\x30x"), "\x81\x30x");
}

TEST(ToHalfWidth, AgreesWithTheCodePageOnEveryCharacterOfTheSymbolRows) {
    ASSERT_EQ(GetACP(), 936u);
    // Leads A1 to A9 with trails A1 to FE span the symbol rows. Pairs for which
    // MultiByteToWideChar does not give exactly one UTF-16 unit are skipped.
    for (int lead = 0xA1; lead <= 0xA9; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const char gbk[] = {static_cast<char>(lead), static_cast<char>(trail), 0};
            WCHAR wide[2] = {};
            if (MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, gbk, 2, wide, 2) != 1)
                continue;
            std::string expected = gbk;
            // The full-width block FF01 to FF5E maps to ASCII by subtracting 0xFEE0: FF01 minus
            // FEE0 is 0x21, which is '!'.
            if (wide[0] >= 0xFF01 && wide[0] <= 0xFF5E)
                expected = std::string(1, static_cast<char>(wide[0] - 0xFEE0));
            else if (wide[0] == 0x3000)
                expected = " ";
            EXPECT_EQ(ToHalfWidth(gbk), expected) << std::hex << lead << " " << trail;
        }
    }
}
