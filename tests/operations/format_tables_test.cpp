// The fixed tables behind the alignment and number-format operations, byte for byte
// in GBK, and the way the application's doubles become integers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "automation/format_operations.h"
#include "automation/sheet_chain.h"

namespace {

// One row of the alignment table: the code an operation accepts, the value it writes to
// HorizontalAlignment, and the text the getter gives back for that value.
struct AlignmentCase {
    int code;
    int value;
    const char* text;
};

// The texts as GBK bytes, so that the test does not depend on the compiler's own
// conversion agreeing with the one under test.
const AlignmentCase alignmentCases[] = {
    {1, -4108, "\xCB\xAE\xC6\xBD\xBE\xD3\xD6\xD0"}, // 水平居中
    {2, -4131, "\xBF\xBF\xD7\xF3\xB6\xD4\xC6\xEB"}, // 靠左对齐
    {3, -4152, "\xBF\xBF\xD3\xD2\xB6\xD4\xC6\xEB"}, // 靠右对齐
    {4, -4130, "\xC1\xBD\xB6\xCB\xB6\xD4\xC6\xEB"}, // 两端对齐
    {5, -4117, "\xB7\xD6\xC9\xA2\xB6\xD4\xC6\xEB"}, // 分散对齐
};

// Expected for every value that is not one of the five in the table.
const char* const notAligned = "\xCE\xB4\xC9\xE8\xD6\xC3\xB6\xD4\xC6\xEB"; // 未设置对齐

// Both directions are checked, so a code mapped to the wrong value, or a value mapped to the wrong
// text, fails here.
TEST(AlignmentTables, EachCodeWritesItsValueAndReadsBackAsItsText) {
    for (const AlignmentCase& c : alignmentCases) {
        EXPECT_EQ(AlignmentValueOfCode(c.code), c.value) << c.code;
        EXPECT_EQ(AlignmentTextOfValue(c.value), c.text) << c.value;
    }
}

TEST(AlignmentTables, AnyOtherCodeWritesZero) {
    // -4108 is a written value, not a code; it is included to show that a value passed as a code
    // still writes 0.
    for (int code : {0, 6, -1, 100, -4108})
        EXPECT_EQ(AlignmentValueOfCode(code), 0) << code;
}

TEST(AlignmentTables, AnyOtherValueReadsAsNotAligned) {
    // 1 and 3 are codes rather than values, and -4107 and -4160 sit next to table values; all of
    // them read as not aligned.
    for (int value : {0, 1, 3, -4107, -4160, 1000})
        EXPECT_EQ(AlignmentTextOfValue(value), notAligned) << value;
}

struct NumberFormatCase {
    int code;
    std::string text;
};

const std::string yen = "\xA3\xA4";       // ￥, full width
const std::string fullMinus = "\xA3\xAD"; // －, full width

// Codes 1 to 11; the second argument is ignored for each of them.
const NumberFormatCase numberFormatCases[] = {
    {1, "General"},
    {2, "0.00"},
    {3, yen + "#,##0.00"},
    {4, yen + "* #,##0.00 ;" + yen + "* -#,##0.00 ;" + yen + "* " + fullMinus + "?? ;@"},
    {5, "m/d/yyyy"},
    {6, "mmmm d, yyyy"},
    {7, "h:mm:ss AM/PM"},
    {8, "0.00%"},
    {9, "# ?/?"},
    {10, "0.00E+00"},
    {11, "@"},
};

TEST(NumberFormatTable, EachCodeGivesItsFormatTextByteForByte) {
    for (const NumberFormatCase& c : numberFormatCases)
        EXPECT_EQ(NumberFormatOfCode(c.code, "ignored"), c.text) << c.code;
}

// Byte counts pin the encoding. Code 3 is the 2-byte prefix plus "#,##0.00" (8 bytes), giving 10.
// Code 4 is 14 + 15 + 11 = 40, counting the three 2-byte prefixes and the 2-byte minus.
TEST(NumberFormatTable, TheAccountingFormatIsFortyBytesAndTheCurrencyFormatTen) {
    EXPECT_EQ(NumberFormatOfCode(4, "").size(), 40u);
    EXPECT_EQ(NumberFormatOfCode(3, "").size(), 10u);
}

TEST(NumberFormatTable, CodeZeroGivesTheCustomFormatAndAnyOtherCodeTheEmptyText) {
    // The custom format is used only for code 0, and an empty custom format gives empty text.
    EXPECT_EQ(NumberFormatOfCode(0, "0.000"), "0.000");
    EXPECT_EQ(NumberFormatOfCode(0, ""), "");
    for (int code : {12, -1, 100})
        EXPECT_EQ(NumberFormatOfCode(code, "0.000"), "") << code;
}

struct TruncationCase {
    double number;
    int expected;
};

// Fractions are cut toward zero, so -10.9 gives -10. Anything beyond int's range, infinities
// included, clamps to the nearer limit, and NaN gives 0.
TEST(TruncateToInt, CutsTowardZeroAndSaturatesWhatNoIntegerHolds) {
    using Limits = std::numeric_limits<int>;
    const TruncationCase cases[] = {
        {10.5, 10},
        {72.0, 72},
        {-10.9, -10},
        {0.99, 0},
        {15773696.0, 15773696},
        {2147483647.0, Limits::max()},
        {1e12, Limits::max()},
        {-2147483648.0, Limits::min()},
        {-1e12, Limits::min()},
        {std::numeric_limits<double>::infinity(), Limits::max()},
        {-std::numeric_limits<double>::infinity(), Limits::min()},
        {std::nan(""), 0},
    };
    for (const TruncationCase& c : cases)
        EXPECT_EQ(TruncateToInt(c.number), c.expected) << c.number;
}

} // namespace
