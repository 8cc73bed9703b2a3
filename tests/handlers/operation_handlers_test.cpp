// The sheet, count, cell, format, protection and formula buttons of page 1, clicked
// in the real window: the answer box each query shows, and what each write did to
// the workbook in the stand-in.
#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "call_log.h"
#include "handler_session.h"

namespace {

// One edit box, named as in the window, and the text to type into it.
struct Typed {
    const char* unit;
    const char* text;
};

// Sheet1 holds a small block; Sheet2 and Sheet3 one cell each.
const std::vector<TestSheet> ThreeSheets = {
    {L"Sheet1",
     {{L"甲", L"1", L"x"},
      {L"乙", L"2", L"y"},
      {L"丙", L"3", L"z"},
      {L"丁", L"4"},
      {L"r5a", L"r5b"},
      {L"r6a", L"r6b"},
      {L"r7a"}}},
    {L"Sheet2", {{L"二"}}},
    {L"Sheet3", {{L"三"}}},
};

// Types in order, so a later entry for the same box replaces an earlier one.
void TypeAll(WorkbenchDriver& bench, const std::vector<Typed>& boxes) {
    for (const Typed& box : boxes)
        bench.Type(box.unit, box.text);
}

// ---- Queries: the text and title of the answer box ----

struct QueryCase {
    const char* behaviour;
    std::vector<Typed> boxes;
    const char* button;
    const char* text;
    const char* title;
};

// The title of the answer box for the font, colour, alignment and format queries.
const char* const DefaultTitle = "信息：";

// Sheet1 uses 7 rows and 3 columns. Column C has 3 filled cells (x, y, z), and row 4 has 2 (丁, 4).
// A full-width ２ selects sheet 2, while letters or an empty index give an empty name. An unknown
// name gives 0 for every count. UsedRows types index 2 yet answers 7, so the name box picks the
// sheet.
const QueryCase SheetAndCountQueries[] = {
    {"SheetCountOfThreeSheets", {}, "按钮_取工作表数量", "3", "工作表数"},
    {"SheetNameByIndex", {{"编辑框_工作表索引", "2"}}, "按钮_取工组表名称", "Sheet2", "工作表名称"},
    {"SheetNameByFullWidthIndex",
     {{"编辑框_工作表索引", "２"}},
     "按钮_取工组表名称",
     "Sheet2",
     "工作表名称"},
    {"SheetNameByLettersIsEmpty",
     {{"编辑框_工作表索引", "abc"}},
     "按钮_取工组表名称",
     "",
     "工作表名称"},
    {"SheetNameByEmptyIndexIsEmpty",
     {{"编辑框_工作表索引", ""}},
     "按钮_取工组表名称",
     "",
     "工作表名称"},
    {"SheetIndexByName", {{"编辑框_工作表名称", "Sheet3"}}, "按钮_取工组表索引", "3", "工作表索引"},
    {"SheetIndexOfAnUnknownName",
     {{"编辑框_工作表名称", "无此表"}},
     "按钮_取工组表索引",
     "0",
     "工作表索引"},
    {"UsedRowsOfTheNamedSheet",
     {{"编辑框_工作表名称", "Sheet1"}, {"编辑框_工作表索引", "2"}},
     "按钮_取已用行数",
     "7",
     "已用行数"},
    {"UsedColumnsOfTheNamedSheet",
     {{"编辑框_工作表名称", "Sheet1"}},
     "按钮_取已用列数",
     "3",
     "已用列数"},
    {"FilledCellsOfTheColumnInTheBox",
     {{"编辑框_工作表名称", "Sheet1"}, {"编辑框_列号", "C"}},
     "按钮_取已用真实行数",
     "3",
     "已用行数"},
    {"FilledCellsOfTheRowInTheBox",
     {{"编辑框_工作表名称", "Sheet1"}, {"编辑框_列号", "4"}},
     "按钮_取已用真实列数",
     "2",
     "已用列数"},
    {"UsedRowsOfAnUnknownName",
     {{"编辑框_工作表名称", "无此表"}},
     "按钮_取已用行数",
     "0",
     "已用行数"},
    {"UsedColumnsOfAnUnknownName",
     {{"编辑框_工作表名称", "无此表"}},
     "按钮_取已用列数",
     "0",
     "已用列数"},
    {"FilledRowsOfAnUnknownName",
     {{"编辑框_工作表名称", "无此表"}, {"编辑框_列号", "A"}},
     "按钮_取已用真实行数",
     "0",
     "已用行数"},
    {"FilledColumnsOfAnUnknownName",
     {{"编辑框_工作表名称", "无此表"}, {"编辑框_列号", "1"}},
     "按钮_取已用真实列数",
     "0",
     "已用列数"},
    {"FontNameOnNoSheetIsEmpty", {{"编辑框_工作表索引", "abc"}}, "按钮_取字体", "", DefaultTitle},
    {"FontColourOnNoSheetIsZero",
     {{"编辑框_工作表索引", "abc"}},
     "按钮_取字体颜色",
     "0",
     DefaultTitle},
    {"AlignmentOnNoSheetIsNotSet",
     {{"编辑框_工作表索引", "abc"}},
     "按钮_取对齐方式",
     "未设置对齐",
     DefaultTitle},
};

// The queries change nothing, so one workbook serves them all.
TEST(HandlerOperations, QueriesShowTheirAnswerUnderTheirTitle) {
    HandlerSession session(ThreeSheets);
    session.bench.SelectPage(1);
    for (const QueryCase& c : SheetAndCountQueries) {
        SCOPED_TRACE(c.behaviour);
        // Resets both boxes before each case, so one case's typing does not carry into the next.
        // The case's own boxes are typed after, and they replace the defaults.
        session.bench.Type("编辑框_工作表索引", "1");
        session.bench.Type("编辑框_工作表名称", "Sheet1");
        TypeAll(session.bench, c.boxes);
        const MessageBoxSeen box = session.ClickAndAnswer(c.button);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.title, c.title);
        // Every query's answer box is expected with style 64.
        EXPECT_EQ(box.style, 64);
    }
}

// ---- Formats: set with one button, read back with its twin ----

// What the range holds in the stand-in, read there rather than through the getter.
struct RangeHolds {
    const char* address;
    // nullptr means the member is read on the range itself instead of on its Font or Interior.
    const char* object; // "Font", "Interior", or nullptr for the range itself
    const char* member;
    const char* value;
};

struct FormatCase {
    const char* behaviour;
    std::vector<Typed> boxes;
    const char* setButton;
    const char* getButton;
    const char* shown;
    // Left empty when the application holds nothing worth checking, as for alignment code 6.
    std::optional<RangeHolds> holds;
};

// Each case uses its own cell, so the cases can share one workbook. Alignment codes 3 and 1 show
// 靠右对齐 and 水平居中 and store -4152 and -4108. The background case types no colour and relies on what
// the box holds by default. Format codes 2 and 8 give "0.00" and "0.00%".
const FormatCase FormatCases[] = {
    {"FontColourRed",
     {{"编辑框_区域", "A1"}, {"编辑框_置字体颜色", "255"}},
     "按钮_置字体颜色",
     "按钮_取字体颜色",
     "255",
     RangeHolds{"A1", "Font", "Color", "255"}},
    {"BackgroundColourOfTheDefaultBox",
     {{"编辑框_区域", "A2"}},
     "按钮_置背景颜色",
     "按钮_取背景颜色",
     "15773696",
     RangeHolds{"A2", "Interior", "Color", "15773696"}},
    {"FontName",
     {{"编辑框_区域", "A3"}, {"编辑框_字体", "黑体"}},
     "按钮_置字体",
     "按钮_取字体",
     "黑体",
     RangeHolds{"A3", "Font", "Name", "黑体"}},
    {"FontSize",
     {{"编辑框_区域", "B1"}, {"编辑框_置字体大小", "72"}},
     "按钮_置字体大小",
     "按钮_取字体大小",
     "72",
     RangeHolds{"B1", "Font", "Size", "72"}},
    {"AlignmentCode3IsRight",
     {{"编辑框_对齐区域", "B2"}, {"编辑框_对齐方式", "3"}},
     "按钮_置对齐方式",
     "按钮_取对齐方式",
     "靠右对齐",
     RangeHolds{"B2", nullptr, "HorizontalAlignment", "-4152"}},
    {"AlignmentCode1IsCentred",
     {{"编辑框_对齐区域", "B3"}, {"编辑框_对齐方式", "1"}},
     "按钮_置对齐方式",
     "按钮_取对齐方式",
     "水平居中",
     RangeHolds{"B3", nullptr, "HorizontalAlignment", "-4108"}},
    {"AlignmentCode6IsNone",
     {{"编辑框_对齐区域", "B4"}, {"编辑框_对齐方式", "6"}},
     "按钮_置对齐方式",
     "按钮_取对齐方式",
     "未设置对齐",
     {}},
    {"NumberFormatCode2",
     {{"编辑框_格式区域", "C1"}, {"编辑框_格式", "2"}},
     "按钮_置单元格格式",
     "按钮_取单元格格式",
     "0.00",
     RangeHolds{"C1", nullptr, "NumberFormat", "0.00"}},
    {"NumberFormatCode8",
     {{"编辑框_格式区域", "C2"}, {"编辑框_格式", "8"}},
     "按钮_置单元格格式",
     "按钮_取单元格格式",
     "0.00%",
     RangeHolds{"C2", nullptr, "NumberFormat", "0.00%"}},
};

TEST(HandlerOperations, FormatQueriesShowWhatTheSettersWrote) {
    HandlerSession session(ThreeSheets);
    session.bench.SelectPage(1);
    for (const FormatCase& c : FormatCases) {
        SCOPED_TRACE(c.behaviour);
        TypeAll(session.bench, c.boxes);
        session.ClickAndWait(c.setButton);
        const MessageBoxSeen box = session.ClickAndAnswer(c.getButton);
        EXPECT_EQ(box.text, c.shown);
        EXPECT_EQ(box.title, DefaultTitle);
        // The value is read in the application as well, so a setter and a getter that agreed on a
        // wrong value would still fail.
        if (c.holds) {
            EXPECT_EQ(session.Probe().RangeMember("Sheet1", c.holds->address, c.holds->member,
                                                  c.holds->object),
                      c.holds->value)
                << c.holds->address << " " << c.holds->member;
        }
    }
    // Once every case has run, the typed accessors confirm that A1's font colour and A2's
    // background survived the later cases.
    EXPECT_EQ(session.Probe().FontNumber("Sheet1", "A1", "Color"), 255);
    EXPECT_EQ(session.Probe().InteriorColor("Sheet1", "A2"), 15773696);
}

TEST(HandlerOperations, AFontSizeOfTenAndAHalfShowsAsTen) {
    HandlerSession session(ThreeSheets);
    // The size is set in the application directly, not through the setter. 10.5 is shown as 10,
    // without its fraction.
    session.Probe().SetFontSize("Sheet1", "A1", 10.5);
    session.bench.SelectPage(1);
    session.bench.Type("编辑框_区域", "A1");
    EXPECT_EQ(session.ClickAndAnswer("按钮_取字体大小").text, "10");
}

// Code 0 takes the custom format, and the handler gives none: the empty text is
// written, and the box shows what the application then reports.
TEST(HandlerOperations, NumberFormatCode0WritesTheEmptyCustomFormat) {
    HandlerSession session(ThreeSheets);
    session.bench.SelectPage(1);
    session.bench.Type("编辑框_格式区域", "C3");
    session.bench.Type("编辑框_格式", "2");
    // Code 2 first gives C3 the format "0.00". The EXPECT_NE below then proves that code 0
    // replaced it.
    session.ClickAndWait("按钮_置单元格格式");
    session.bench.Type("编辑框_格式", "0");
    session.ClickAndWait("按钮_置单元格格式");
    const HeapText reported = session.Probe().NumberFormat("Sheet1", "C3");
    EXPECT_NE(reported, "0.00");
    // The box is compared with what the application reports, not with a fixed text.
    EXPECT_EQ(session.ClickAndAnswer("按钮_取单元格格式").text, reported);
}

// ---- What a button sends: its last call as the application receives it ----

struct SentCase {
    const char* behaviour;
    std::vector<Typed> boxes;
    const char* button;
    // The last call that reached the application, in the log's text form.
    std::string lastCall;
};

// Fifteen ", BOOL x" entries for flags 1 to 15: -1 for the listed flags and 0 for the rest. {2, 3,
// 4} gives ", BOOL 0, BOOL -1, BOOL -1, BOOL -1, BOOL 0" and then ten more BOOL 0.
std::string FifteenFlags(std::initializer_list<int> givenTrue) {
    std::string flags;
    for (int flag = 1; flag <= 15; ++flag)
        flags += std::find(givenTrue.begin(), givenTrue.end(), flag) != givenTrue.end()
                     ? ", BOOL -1"
                     : ", BOOL 0";
    return flags;
}

// In this order: the protections come last, as a protected sheet refuses formats.
const SentCase SentCases[] = {
    // On a fresh cell the query shows "未设置对齐" whether anything was written or not:
    // the call that went out tells.
    {"AlignmentCode6WritesZero",
     {{"编辑框_对齐区域", "B4"}, {"编辑框_对齐方式", "6"}},
     "按钮_置对齐方式",
     "put HorizontalAlignment(I4 0)"},
    {"AlignmentCode0WritesZero",
     {{"编辑框_对齐区域", "B5"}, {"编辑框_对齐方式", "0"}},
     "按钮_置对齐方式",
     "put HorizontalAlignment(I4 0)"},
    {"NumberFormatCode0WritesTheEmptyCustomText",
     {{"编辑框_格式区域", "C3"}, {"编辑框_格式", "0"}},
     "按钮_置单元格格式",
     "put NumberFormat(BSTR )"},
    {"SheetProtectionGivesFlags2To4AndOmitsTheRest",
     {{"编辑框_工作表密码", "pw1"}},
     "按钮_设置工作表保护",
     "call Protect(BSTR pw1" + FifteenFlags({2, 3, 4}) + ")"},
    {"WorkbookProtectionGivesBothFlags",
     {{"编辑框_工作簿密码", "pw2"}},
     "按钮_设置工作簿保护",
     "call Protect(BSTR pw2, BOOL -1, BOOL -1)"},
};

// All cases share one session in the order of SentCases, which is why the protections have to come
// last.
TEST(HandlerOperations, ButtonsSendTheArgumentsOfTheirRow) {
    HandlerSession session(ThreeSheets);
    session.bench.SelectPage(1);
    for (const SentCase& c : SentCases) {
        SCOPED_TRACE(c.behaviour);
        TypeAll(session.bench, c.boxes);
        std::vector<std::string> sent;
        {
            // Only the calls made during this click are kept.
            CallLog log;
            session.ClickAndWait(c.button);
            sent = log.ReachedLines();
        }
        ASSERT_FALSE(sent.empty());
        // Only the last call is compared: the reads that lead up to it vary from button to button.
        EXPECT_EQ(sent.back(), c.lastCall);
    }
    // What the flags did in the stand-in: contents locked, and the workbook's windows
    // as well as its structure.
    EXPECT_EQ(session.Probe().SheetMember("Sheet1", "ProtectContents"), "-1");
    EXPECT_EQ(session.Probe().WorkbookMember("ProtectStructure"), "-1");
    EXPECT_EQ(session.Probe().WorkbookMember("ProtectWindows"), "-1");
}

// ---- Writes: what the workbook holds afterwards ----

struct CellExpectation {
    const char* sheet;
    const char* address;
    const char* value;
};

struct WriteCase {
    const char* behaviour;
    std::vector<Typed> boxes;
    const char* button;
    std::vector<CellExpectation> expected;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.behaviour;
}

// Row and column boxes take a row number, a row range or a column letter. A1 gives row 0, which
// changes nothing, and for "5:7" only row 5 is affected. Deleting row 5 moves row 6 up. Deleting
// column A moves 1 and x left. A deleted range shifts the cells below it up. A copy leaves the
// source as it was, and a cut empties it. A merge keeps only the top-left value.
const WriteCase WriteCases[] = {
    {"WriteValueIntoTheRangeOfTheIndexedSheet",
     {{"编辑框_区域", "B7"}, {"编辑框_内容", "hello"}},
     "按钮_单元格写入值",
     {{"Sheet1", "B7", "hello"}}},
    {"FullWidthIndexSelectsSheet2",
     {{"编辑框_工作表索引", "２"}, {"编辑框_区域", "A1"}, {"编辑框_内容", "全角"}},
     "按钮_单元格写入值",
     {{"Sheet2", "A1", "全角"}, {"Sheet1", "A1", "甲"}}},
    {"LettersInTheIndexChangeNothing",
     {{"编辑框_工作表索引", "abc"}, {"编辑框_区域", "A1"}, {"编辑框_内容", "no"}},
     "按钮_单元格写入值",
     {{"Sheet1", "A1", "甲"}, {"Sheet2", "A1", "二"}}},
    {"ClearRowOfA1IsRow0AndChangesNothing",
     {{"编辑框_区域", "A1"}},
     "按钮_清空行",
     {{"Sheet1", "A1", "甲"}, {"Sheet1", "A5", "r5a"}}},
    {"ClearRow5",
     {{"编辑框_区域", "5"}},
     "按钮_清空行",
     {{"Sheet1", "A5", ""}, {"Sheet1", "B5", ""}, {"Sheet1", "A6", "r6a"}}},
    {"ClearRow5To7ClearsRow5Only",
     {{"编辑框_区域", "5:7"}},
     "按钮_清空行",
     {{"Sheet1", "A5", ""}, {"Sheet1", "A6", "r6a"}, {"Sheet1", "A7", "r7a"}}},
    {"DeleteRowOfA1IsRow0AndChangesNothing",
     {{"编辑框_区域", "A1"}},
     "按钮_删除行",
     {{"Sheet1", "A1", "甲"}, {"Sheet1", "A5", "r5a"}}},
    {"DeleteRow5",
     {{"编辑框_区域", "5"}},
     "按钮_删除行",
     {{"Sheet1", "A5", "r6a"}, {"Sheet1", "A6", "r7a"}}},
    {"DeleteRow5To7DeletesRow5Only",
     {{"编辑框_区域", "5:7"}},
     "按钮_删除行",
     {{"Sheet1", "A5", "r6a"}, {"Sheet1", "A6", "r7a"}, {"Sheet1", "A7", ""}}},
    {"ClearColumnByLetter",
     {{"编辑框_区域", "C"}},
     "按钮_清空列",
     {{"Sheet1", "C1", ""}, {"Sheet1", "C3", ""}, {"Sheet1", "A1", "甲"}}},
    {"DeleteColumnByLetter",
     {{"编辑框_区域", "A"}},
     "按钮_删除列",
     {{"Sheet1", "A1", "1"}, {"Sheet1", "B1", "x"}}},
    {"ClearRange",
     {{"编辑框_区域", "A1:B2"}},
     "按钮_清空区域",
     {{"Sheet1", "A1", ""}, {"Sheet1", "B2", ""}, {"Sheet1", "C1", "x"}, {"Sheet1", "A3", "丙"}}},
    {"DeleteRangeShiftsTheCellsBelowUp",
     {{"编辑框_区域", "A1:C1"}},
     "按钮_删除区域",
     {{"Sheet1", "A1", "乙"}, {"Sheet1", "C1", "y"}}},
    {"CopyFromTheSourceBoxToTheTargetBox",
     {{"编辑框_原区域", "A1:B2"}, {"编辑框_目标区域", "E1:F2"}},
     "按钮_复制",
     {{"Sheet1", "E1", "甲"}, {"Sheet1", "F2", "2"}, {"Sheet1", "A1", "甲"}}},
    {"CutFromTheSourceBoxToTheTargetBox",
     {{"编辑框_原区域", "A1:B2"}, {"编辑框_目标区域", "E1:F2"}},
     "按钮_剪切",
     {{"Sheet1", "E1", "甲"}, {"Sheet1", "F2", "2"}, {"Sheet1", "A1", ""}}},
    // Two rows: merged across, each row would keep its own first value (乙 in A2).
    {"MergeTheSourceBoxIntoOneCellKeepingItsTopLeftValue",
     {{"编辑框_原区域", "A1:B2"}},
     "按钮_合并",
     {{"Sheet1", "A1", "甲"}, {"Sheet1", "B1", ""}, {"Sheet1", "A2", ""}, {"Sheet1", "B2", ""}}},
};

class CellWrites : public testing::TestWithParam<WriteCase> {};

// Each write gets a fresh workbook from its own session, since every case changes it.
TEST_P(CellWrites, ChangeTheWorkbookAndShowNothing) {
    const WriteCase& c = GetParam();
    HandlerSession session(ThreeSheets);
    session.bench.SelectPage(1);
    TypeAll(session.bench, c.boxes);
    session.ClickAndWait(c.button);
    // A write shows no message box, even when it changes nothing.
    EXPECT_TRUE(session.bench.MessageBoxes().empty());
    for (const CellExpectation& cell : c.expected)
        EXPECT_EQ(session.Probe().Cell(cell.sheet, cell.address), cell.value)
            << cell.sheet << "!" << cell.address;
}

INSTANTIATE_TEST_SUITE_P(HandlerOperations, CellWrites, testing::ValuesIn(WriteCases),
                         [](const testing::TestParamInfo<WriteCase>& info) {
                             return std::string(info.param.behaviour);
                         });

TEST(HandlerOperations, PasteGoesIntoTheTargetBox) {
    HandlerSession session(ThreeSheets);
    session.bench.SelectPage(1);
    // The block A1:B2 is pasted at E5, so it lands on E5:F6, and F6 gets B2's 2.
    session.bench.Type("编辑框_原区域", "A1:B2");
    session.bench.Type("编辑框_目标区域", ""); // no destination: the copy goes to the clipboard
    session.ClickAndWait("按钮_复制");
    session.bench.Type("编辑框_目标区域", "E5");
    session.ClickAndWait("按钮_粘贴");
    EXPECT_EQ(session.Probe().Cell("Sheet1", "E5"), "甲");
    EXPECT_EQ(session.Probe().Cell("Sheet1", "F6"), "2");
}

// The formula always goes to sheet 1, whatever the index box holds.
TEST(HandlerOperations, TheFormulaGoesToSheet1WithTheIndexAt3) {
    HandlerSession session(ThreeSheets);
    session.bench.SelectPage(1);
    // The index box says sheet 3, yet D1 of Sheet3 stays empty.
    session.bench.Type("编辑框_工作表索引", "3");
    session.bench.Type("编辑框_区域", "D1");
    session.bench.Type("编辑框_公式", "=SUM(B1:B4)");
    session.ClickAndWait("按钮_置公式");
    EXPECT_EQ(session.Probe().Formula("Sheet1", "D1"), "=SUM(B1:B4)");
    EXPECT_EQ(session.Probe().Formula("Sheet3", "D1"), "");
}

// Indexes count positions at the moment of the click. After the rename, index 3 is still Sheet3,
// so Sheet3 is the sheet deleted.
TEST(HandlerOperations, SheetButtonsAddRenameAndDelete) {
    HandlerSession session(ThreeSheets);
    session.bench.SelectPage(1);
    session.bench.Type("编辑框_工作表名称", "新表");
    session.ClickAndWait("按钮_新建工作表");
    EXPECT_EQ(session.Probe().SheetNames(),
              (std::vector<HeapText>{"Sheet1", "Sheet2", "Sheet3", "新表"}))
        << "a new sheet is moved to the end";

    session.bench.Type("编辑框_工作表索引", "2");
    session.bench.Type("编辑框_工作表名称", "改名");
    session.ClickAndWait("按钮_置工作表名称");
    EXPECT_EQ(session.Probe().SheetNames(),
              (std::vector<HeapText>{"Sheet1", "改名", "Sheet3", "新表"}));

    session.bench.Type("编辑框_工作表索引", "3");
    session.ClickAndWait("按钮_删除工作表");
    EXPECT_EQ(session.Probe().SheetNames(), (std::vector<HeapText>{"Sheet1", "改名", "新表"}));
    EXPECT_TRUE(session.bench.MessageBoxes().empty());
}

TEST(HandlerOperations, SheetProtectionRefusesWritesUntilUnprotected) {
    HandlerSession session(ThreeSheets);
    session.bench.SelectPage(1);
    session.bench.Type("编辑框_工作表密码", "pw1");
    session.ClickAndWait("按钮_设置工作表保护");
    // The area and content boxes keep A1 and "locked", so each later write click repeats the same
    // write.
    session.bench.Type("编辑框_区域", "A1");
    session.bench.Type("编辑框_内容", "locked");
    session.ClickAndWait("按钮_单元格写入值");
    EXPECT_EQ(session.Probe().Cell("Sheet1", "A1"), "甲");

    // An unprotect with the wrong password leaves the protection in place, and the next write is
    // still refused.
    session.bench.Type("编辑框_工作表密码", "wrong");
    session.ClickAndWait("按钮_撤销工作表保护");
    session.ClickAndWait("按钮_单元格写入值");
    EXPECT_EQ(session.Probe().Cell("Sheet1", "A1"), "甲") << "a wrong password keeps it";

    session.bench.Type("编辑框_工作表密码", "pw1");
    session.ClickAndWait("按钮_撤销工作表保护");
    session.ClickAndWait("按钮_单元格写入值");
    EXPECT_EQ(session.Probe().Cell("Sheet1", "A1"), "locked");
    // Even the refused writes and the wrong password produce no message box.
    EXPECT_TRUE(session.bench.MessageBoxes().empty());
}

// Workbook protection locks the structure, whatever the index box says.
TEST(HandlerOperations, WorkbookProtectionRefusesNewSheetsUntilUnprotected) {
    HandlerSession session(ThreeSheets);
    session.bench.SelectPage(1);
    // With "abc", the index names no sheet, yet protection is set and later lifted. The password
    // box still holds pw2 for the unprotect click.
    session.bench.Type("编辑框_工作表索引", "abc");
    session.bench.Type("编辑框_工作簿密码", "pw2");
    session.ClickAndWait("按钮_设置工作簿保护");
    session.bench.Type("编辑框_工作表名称", "新表");
    session.ClickAndWait("按钮_新建工作表");
    EXPECT_EQ(session.Probe().SheetNames().size(), 3u);

    // The name box still holds 新表, so the second click adds it once the structure is unlocked.
    session.ClickAndWait("按钮_撤销工作簿保护");
    session.ClickAndWait("按钮_新建工作表");
    EXPECT_EQ(session.Probe().SheetNames().size(), 4u);
}

} // namespace
