// Cell formats across processes: defaults, writes and reads, Null for ranges whose cells
// disagree, and refused values.
#include <limits>
#include <string>
#include <vector>

#include "support/standin_fixture.h"

using namespace standin_test;

namespace {

class StandinFormats : public StandinTest {};

TEST_F(StandinFormats, UnformattedCellsHaveTheDefaultFormat) {
    auto cell = Range(FirstSheet(NewBook()), L"A1");
    auto font = Get(cell, L"Font").Object();
    EXPECT_EQ(L"宋体", Get(font, L"Name").Text());
    EXPECT_EQ(11, Get(font, L"Size").Number());
    EXPECT_EQ(0, Get(font, L"Color").Number());
    EXPECT_FALSE(Get(font, L"Bold").Bool());
    EXPECT_EQ(16777215, Get(Get(cell, L"Interior").Object(), L"Color").Number());
    EXPECT_EQ(1, Get(cell, L"HorizontalAlignment").Number());
    EXPECT_EQ(L"General", Get(cell, L"NumberFormat").Text());
}

TEST_F(StandinFormats, FormatsWrittenReadBackAndMixedRangesAnswerNull) {
    auto sheet = FirstSheet(NewBook());
    auto a1 = Range(sheet, L"A1");
    auto font = Get(a1, L"Font").Object();
    EXPECT_EQ(S_OK, Put(font, L"Size", 10.5));
    EXPECT_EQ(10.5, Get(font, L"Size").Number());
    EXPECT_EQ(S_OK, Put(font, L"Color", 255));
    EXPECT_EQ(255, Get(font, L"Color").Number());
    EXPECT_EQ(S_OK, Put(font, L"name", L"黑体"));
    EXPECT_EQ(L"黑体", Get(font, L"Name").Text());
    EXPECT_EQ(S_OK, Put(Get(a1, L"Interior").Object(), L"Color", 15773696));
    EXPECT_EQ(15773696, Get(Get(a1, L"Interior").Object(), L"Color").Number());
    const std::wstring currency = L"￥* #,##0.00 ;￥* -#,##0.00 ;￥* －?? ;@";
    EXPECT_EQ(S_OK, Put(a1, L"NumberFormat", currency));
    EXPECT_EQ(currency, Get(a1, L"NumberFormat").Text());
    auto both = Range(sheet, L"A1:A2");
    EXPECT_TRUE(Get(Get(both, L"Font").Object(), L"Size").IsNull());
    EXPECT_TRUE(Get(Get(both, L"Font").Object(), L"Name").IsNull());
    EXPECT_TRUE(Get(Get(both, L"Interior").Object(), L"Color").IsNull());
    EXPECT_TRUE(Get(both, L"NumberFormat").IsNull());
    EXPECT_EQ(1, Get(Range(sheet, L"B1:B9"), L"HorizontalAlignment").Number());
}

TEST_F(StandinFormats, HorizontalAlignmentTakesTheSixValuesOnly) {
    auto sheet = FirstSheet(NewBook());
    auto cell = Get(Get(sheet, L"Cells").Object(), L"RANGE", {L"B2"}).Object();
    for (int value : {1, -4131, -4108, -4152, -4130, -4117}) {
        EXPECT_EQ(S_OK, Put(cell, L"HorizontalAlignment", value)) << value;
        EXPECT_EQ(value, Get(cell, L"HorizontalAlignment").Number()) << value;
    }
    for (int value : {0, 2, 7, -4160}) {
        EXPECT_FALSE(SUCCEEDED(Put(cell, L"HorizontalAlignment", value))) << value;
        EXPECT_EQ(-4117, Get(cell, L"HorizontalAlignment").Number()) << value;
    }
    Put(Range(sheet, L"C2"), L"HorizontalAlignment", -4152);
    EXPECT_TRUE(Get(Range(sheet, L"B2:C2"), L"HorizontalAlignment").IsNull());
}

TEST_F(StandinFormats, NumberFormatsOfTheFormatGrammarAreKeptAndBrokenOnesRefused) {
    auto cell = Range(FirstSheet(NewBook()), L"A1");
    for (const wchar_t* format : {L"General", L"0.00", L"￥#,##0.00", L"m/d/yyyy", L"mmmm d, yyyy",
                                  L"h:mm:ss AM/PM", L"0.00%", L"# ?/?", L"0.00E+00", L"@"}) {
        EXPECT_EQ(S_OK, Put(cell, L"NumberFormat", format)) << format;
        EXPECT_EQ(format, Get(cell, L"NumberFormat").Text()) << format;
    }
    EXPECT_EQ(S_OK, Put(cell, L"NumberFormat", L""));
    EXPECT_EQ(L"General", Get(cell, L"NumberFormat").Text());
    EXPECT_FALSE(SUCCEEDED(Put(cell, L"NumberFormat", L"\"open")));
    EXPECT_FALSE(SUCCEEDED(Put(cell, L"NumberFormat", L"0;0;0;0;0")));
}

TEST_F(StandinFormats, SizesAndColoursOutsideTheirRangesOrNotFiniteAreRefusedAndTheBookSaves) {
    auto book = NewBook();
    auto cell = Range(FirstSheet(book), L"B2");
    auto font = Get(cell, L"Font").Object();
    auto interior = Get(cell, L"Interior").Object();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        ComPtr<IDispatch> object;
        const wchar_t* member;
        double kept;
        std::vector<double> refused;
    } cases[] = {
        {cell, L"ColumnWidth", 12, {nan, infinity, -infinity, -1, 256}},
        {cell, L"RowHeight", 20, {nan, infinity, -infinity, -1, 410}},
        {font, L"Size", 14, {nan, infinity, -infinity, 0.5, 410}},
        {font, L"Color", 255, {nan, infinity, -infinity, -1, 16777216}},
        {interior, L"Color", 15773696, {nan, infinity, -infinity, -1, 16777216}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(S_OK, Put(c.object, c.member, c.kept)) << c.member;
        for (double value : c.refused) {
            EXPECT_FALSE(SUCCEEDED(Put(c.object, c.member, value))) << c.member << " " << value;
            EXPECT_EQ(c.kept, Get(c.object, c.member).Number()) << c.member << " " << value;
        }
    }
    // Nothing refused reached the sheet, so its file can be written.
    wchar_t directory[MAX_PATH];
    GetTempPathW(MAX_PATH, directory);
    const std::wstring path = std::wstring(directory) + L"standin_" +
                              std::to_wstring(GetCurrentProcessId()) + L"_refused_sizes.xlsx";
    EXPECT_TRUE(Call(book, L"SaveAs", {path}).ok());
    DeleteFileW(path.c_str());
}

} // namespace
