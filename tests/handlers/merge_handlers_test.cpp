// The three merge buttons of page 3, clicked in the real window against workbooks in
// the stand-in: what "合并的表" holds afterwards.
#include <gtest/gtest.h>

#include "call_log.h"
#include "handler_session.h"

namespace {

using Rows = std::vector<std::vector<HeapText>>;

const char* const AddCounts = "按钮_合并表格数据1";
const char* const SkipDuplicates = "按钮_合并表格数据2";
const char* const AppendAll = "按钮_合并表格数据3";
const char* const Target = "合并的表";

const std::vector<std::wstring> Header = {L"姓名", L"性别", L"个数"};
const std::vector<HeapText> TargetHeader = {"姓名", "性别", "个数"};

struct MergeCase {
    const char* behaviour;
    std::vector<TestSheet> sheets;
    const char* button;
    int clicks;
    Rows expected; // the target's rows after the header
};

Rows WithHeader(const Rows& rows) {
    Rows all = {TargetHeader};
    all.insert(all.end(), rows.begin(), rows.end());
    return all;
}

const std::vector<TestSheet> TwoMonths = {
    {L"一月", {Header, {L"张三", L"男", L"3"}, {L"李四", L"女", L"5"}}},
    {L"二月", {Header, {L"张三", L"女", L"1"}, {L"王五", L"男", L"2"}}},
};

const std::vector<TestSheet> TargetWithRows = {
    {L"合并的表", {{L"旧", L"旧", L"旧"}, {L"李四", L"女", L"10"}}},
    {L"一月", {Header, {L"张三", L"男", L"3"}, {L"李四", L"男", L"5"}}},
};

const std::vector<TestSheet> CountTexts = {
    {L"一月",
     {Header,
      {L"甲", L"男", L"2.5"},
      {L"乙", L"女", L"7 pcs"},
      {L"丙", L"男", L"-3"},
      {L"丁", L"女", L"３"},
      {L"戊", L"男", L""}}},
};

const std::vector<TestSheet> EmptySources = {
    {L"空表", {}},
    {L"表头", {Header}},
    {L"一月", {Header, {L"张三", L"男", L"3"}}},
};

const std::vector<TestSheet> BeyondInt32 = {
    {L"一月", {Header, {L"张三", L"男", L"2147483647"}}},
    {L"二月", {Header, {L"张三", L"男", L"2147483647"}}},
};

const std::vector<TestSheet> HeaderTextAsName = {
    {L"一月", {Header, {L"姓名", L"男", L"3"}, {L"张三", L"男", L"1"}}},
    {L"二月", {Header, {L"姓名", L"女", L"2"}}},
};

// The name to add to stands in row 11 of the target, so its row number has two digits.
const std::vector<TestSheet> FoundBelowRow9 = {
    {L"合并的表",
     {Header,
      {L"甲", L"男", L"1"},
      {L"乙", L"女", L"1"},
      {L"丙", L"男", L"1"},
      {L"丁", L"女", L"1"},
      {L"戊", L"男", L"1"},
      {L"己", L"女", L"1"},
      {L"庚", L"男", L"1"},
      {L"辛", L"女", L"1"},
      {L"壬", L"男", L"1"},
      {L"癸", L"女", L"20"}}},
    {L"一月", {Header, {L"癸", L"男", L"5"}}},
};

const MergeCase MergeCases[] = {
    {"AppendAllWritesEveryRowInSheetOrder",
     TwoMonths,
     AppendAll,
     1,
     {{"张三", "男", "3"}, {"李四", "女", "5"}, {"张三", "女", "1"}, {"王五", "男", "2"}}},
    {"AppendAllTwiceWritesEveryRowTwice",
     TwoMonths,
     AppendAll,
     2,
     {{"张三", "男", "3"},
      {"李四", "女", "5"},
      {"张三", "女", "1"},
      {"王五", "男", "2"},
      {"张三", "男", "3"},
      {"李四", "女", "5"},
      {"张三", "女", "1"},
      {"王五", "男", "2"}}},
    {"SkipDuplicatesKeepsTheFirstRowOfEachName",
     TwoMonths,
     SkipDuplicates,
     1,
     {{"张三", "男", "3"}, {"李四", "女", "5"}, {"王五", "男", "2"}}},
    {"SkipDuplicatesTwiceAddsNothingTheSecondTime",
     TwoMonths,
     SkipDuplicates,
     2,
     {{"张三", "男", "3"}, {"李四", "女", "5"}, {"王五", "男", "2"}}},
    {"AddCountsSumsTheCountsOfEachNameWithTheFirstSex",
     TwoMonths,
     AddCounts,
     1,
     {{"张三", "男", "4"}, {"李四", "女", "5"}, {"王五", "男", "2"}}},
    {"AddCountsTwiceAddsEveryCountAgain",
     TwoMonths,
     AddCounts,
     2,
     {{"张三", "男", "8"}, {"李四", "女", "10"}, {"王五", "男", "4"}}},
    {"AppendAllGoesAfterTheRowsTheTargetHolds",
     TargetWithRows,
     AppendAll,
     1,
     {{"李四", "女", "10"}, {"张三", "男", "3"}, {"李四", "男", "5"}}},
    {"SkipDuplicatesTreatsTheTargetsNamesAsPresent",
     TargetWithRows,
     SkipDuplicates,
     1,
     {{"李四", "女", "10"}, {"张三", "男", "3"}}},
    {"AddCountsAddsToTheTargetsOwnRows",
     TargetWithRows,
     AddCounts,
     1,
     {{"李四", "女", "15"}, {"张三", "男", "3"}}},
    {"CountsAreTheLeadingIntegerOfTheirText",
     CountTexts,
     AppendAll,
     1,
     {{"甲", "男", "2"},
      {"乙", "女", "7"},
      {"丙", "男", "-3"},
      {"丁", "女", "3"},
      {"戊", "男", "0"}}},
    {"EmptyAndHeaderOnlySheetsGiveNoRows", EmptySources, AppendAll, 1, {{"张三", "男", "3"}}},
    {"AddCountsWritesASumBeyondThe32BitRangeInPlainDigits",
     BeyondInt32,
     AddCounts,
     1,
     {{"张三", "男", "4294967294"}}},
    {"AHeaderTextAsNameIsNotMatchedAgainstTheHeader",
     HeaderTextAsName,
     AddCounts,
     1,
     {{"姓名", "男", "5"}, {"张三", "男", "1"}}},
    {"AddCountsAddsToAFoundRowWithATwoDigitNumber",
     FoundBelowRow9,
     AddCounts,
     1,
     {{"甲", "男", "1"},
      {"乙", "女", "1"},
      {"丙", "男", "1"},
      {"丁", "女", "1"},
      {"戊", "男", "1"},
      {"己", "女", "1"},
      {"庚", "男", "1"},
      {"辛", "女", "1"},
      {"壬", "男", "1"},
      {"癸", "女", "25"}}},
    {"AHeaderTextAsNameIsAppendedBySkipDuplicates",
     HeaderTextAsName,
     SkipDuplicates,
     1,
     {{"姓名", "男", "3"}, {"张三", "男", "1"}}},
};

// The case's name stands for it in CTest's list.
void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.behaviour;
}

class MergeButtons : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeButtons, FillTheMergedSheet) {
    const MergeCase& c = GetParam();
    HandlerSession session(c.sheets);
    session.bench.SelectPage(3);
    for (int i = 0; i < c.clicks; ++i)
        session.ClickAndWait(c.button);
    EXPECT_TRUE(session.bench.MessageBoxes().empty()) << "a merge shows nothing";
    EXPECT_EQ(session.Probe().Rows(Target, 3), WithHeader(c.expected));
}

INSTANTIATE_TEST_SUITE_P(HandlerMerges, MergeButtons, testing::ValuesIn(MergeCases),
                         [](const testing::TestParamInfo<MergeCase>& info) {
                             return std::string(info.param.behaviour);
                         });

// ---- The calls of one source row, as the application receives them ----

using Calls = std::vector<std::string>;

Calls Join(std::initializer_list<Calls> parts) {
    Calls joined;
    for (const Calls& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

Calls RangeOf(int sheet, const char* member, const std::string& address) {
    return {"get Item(I4 " + std::to_string(sheet) + ")", "get Cells()",
            std::string("get ") + member + "(BSTR " + address + ")"};
}

Calls UsedRows(int sheet) {
    return {"get Item(I4 " + std::to_string(sheet) + ")", "get UsedRange()", "get Rows()",
            "get Count()"};
}

Calls Read(int sheet, const std::string& address) {
    return Join({RangeOf(sheet, "Range", address), {"get Value()"}});
}

Calls Write(int sheet, const std::string& address, const std::string& value) {
    return Join({RangeOf(sheet, "Range", address), {"put Value(BSTR " + value + ")"}});
}

// The look-up in column A of the target from row 2 to `end`, after A2; a miss reads the
// address of nothing, which reaches no application and so shows no arguments.
Calls LookUp(const std::string& name, int end, bool found) {
    return Join({RangeOf(1, "RANGE", "A2:A" + std::to_string(end)),
                 RangeOf(1, "RANGE", "A2"),
                 {"call Find(BSTR " + name + ", DISPATCH <object>, I4 -4163)",
                  found ? "get Address(BOOL 0, BOOL 0)" : "get Address()"}});
}

// The row number taken out of the found address by the matcher, options omitted.
Calls RowNumberOf(const std::string& address) {
    return {"put IgnoreCase(BOOL -1)",
            "put Multiline(BOOL -1)",
            "put Global(BOOL -1)",
            "put Pattern(BSTR \\d+)",
            "call Execute(BSTR " + address + ")",
            "get Item(R8 0)",
            "get Value()"};
}

// The target stands first with one row, 李四 in row 2; the source sheet second.
std::vector<TestSheet> OneSourceRow(const wchar_t* name) {
    return {{L"合并的表", {Header, {L"李四", L"女", L"10"}}},
            {L"一月", {Header, {name, L"男", L"3"}}}};
}

struct RowCallsCase {
    const char* behaviour;
    const wchar_t* name;
    const char* button;
    Calls rowCalls; // from the source sheet's used-row count on, to the end of the click
};

const Calls ReadSourceRow = Join({UsedRows(2), Read(2, "A2"), Read(2, "B2"), Read(2, "C2")});

const RowCallsCase RowCallsCases[] = {
    {"AppendAllAppendsAfterTheUsedRows", L"张三", AppendAll,
     Join({ReadSourceRow, UsedRows(1), Write(1, "A3", "张三"), Write(1, "B3", "男"),
           Write(1, "C3", "3")})},
    {"SkipDuplicatesLooksUpAndAppendsAnAbsentName", L"张三", SkipDuplicates,
     Join({ReadSourceRow, UsedRows(1), LookUp("张三", 4, false), UsedRows(1),
           Write(1, "A3", "张三"), Write(1, "B3", "男"), Write(1, "C3", "3")})},
    {"SkipDuplicatesWritesNothingForAPresentName", L"李四", SkipDuplicates,
     Join({ReadSourceRow, UsedRows(1), LookUp("李四", 4, true)})},
    {"AddCountsAddsToTheFoundRow", L"李四", AddCounts,
     Join({ReadSourceRow, UsedRows(1), LookUp("李四", 4, true), RowNumberOf("A2"), Read(1, "C2"),
           Write(1, "C2", "13")})},
};

TEST(HandlerMerges, OneSourceRowMakesItsCallsInOrder) {
    for (const RowCallsCase& c : RowCallsCases) {
        SCOPED_TRACE(c.behaviour);
        HandlerSession session(OneSourceRow(c.name));
        session.bench.SelectPage(3);
        Calls sent;
        {
            CallLog log;
            session.ClickAndWait(c.button);
            sent = log.Lines();
        }
        ASSERT_GT(sent.size(), c.rowCalls.size());
        // Just before the row: the sheet count that the walk reads once.
        EXPECT_EQ(sent[sent.size() - c.rowCalls.size() - 1], "get Count()");
        EXPECT_EQ(Calls(sent.end() - static_cast<std::ptrdiff_t>(c.rowCalls.size()), sent.end()),
                  c.rowCalls);
    }
}

// A sheet whose name differs from the target's by a trailing blank is a source: a
// target of the exact name is added and the look-alike keeps what it held.
TEST(HandlerMerges, ALookAlikeTargetNameIsASourceSheet) {
    HandlerSession session({{L"合并的表 ", {Header, {L"赵六", L"女", L"2"}}},
                            {L"一月", {Header, {L"张三", L"男", L"3"}}}});
    session.bench.SelectPage(3);
    session.ClickAndWait(AppendAll);

    const std::vector<HeapText> names = session.Probe().SheetNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), HeapText(Target)), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), HeapText("合并的表 ")), 1);
    EXPECT_EQ(session.Probe().Rows(Target, 3),
              WithHeader({{"赵六", "女", "2"}, {"张三", "男", "3"}}));
    EXPECT_EQ(session.Probe().Rows("合并的表 ", 3),
              (Rows{{"姓名", "性别", "个数"}, {"赵六", "女", "2"}}));
}

int SourceDataRows(WorkbookProbe& probe) {
    int rows = 0;
    for (const HeapText& name : probe.SheetNames())
        if (name != Target)
            rows += std::max(probe.UsedRowCount(name) - 1, 0);
    return rows;
}

// The sample workbook, appended twice: every source row of every sheet, twice. (The
// other two merges are clicked twice on smaller workbooks above: on the sample each
// of their clicks makes about a thousand cross-process calls, more than a click may
// take under Wine on a busy machine.)
TEST(HandlerMerges, SampleWorkbookAppendAllTwice) {
    HandlerSession session(SampleWorkbookPath());
    const int sourceRows = SourceDataRows(session.Probe());
    ASSERT_GT(sourceRows, 0);
    session.bench.SelectPage(3);
    session.ClickAndWait(AppendAll);
    EXPECT_EQ(session.Probe().UsedRowCount(Target), 1 + sourceRows);
    session.ClickAndWait(AppendAll);
    EXPECT_EQ(session.Probe().UsedRowCount(Target), 1 + 2 * sourceRows);
}

} // namespace
