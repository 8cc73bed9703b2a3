// The find, filter and picture buttons of page 1, clicked in the real window: the
// address in the big label, the sheet "结果", and the picture files in the program's
// directory.
#include <windows.h>

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "handler_session.h"
#include "platform/text/date_time.h"

namespace {

const char* const FoundLabel = "标签_查找到的单元格";

const std::vector<TestSheet> FindSheets = {
    {L"Sheet1",
     {{L"名称", L"数值"}, {L"x", L"9"}, {L"a", L"x"}, {L"b", L"6666666"}, {L"x", L"16"}}},
    {L"Sheet2", {{L"6666666"}}},
};

// With the default boxes: "6666666" in A1:B5 of sheet 1, from A1.
TEST(HandlerSearch, FindShowsTheRelativeAddressOfTheCellFound) {
    HandlerSession session(FindSheets);
    session.bench.SelectPage(1);
    session.ClickAndWait("按钮_查找");
    EXPECT_EQ(session.bench.Text(FoundLabel), "B4");

    session.bench.Type("编辑框_查找内容", "不在表中");
    session.ClickAndWait("按钮_查找");
    EXPECT_EQ(session.bench.Text(FoundLabel), "") << "nothing found empties the label";

    session.bench.Type("编辑框_工作表索引", "２");
    session.bench.Type("编辑框_查找内容", "6666666");
    session.ClickAndWait("按钮_查找");
    EXPECT_EQ(session.bench.Text(FoundLabel), "A1");
    EXPECT_TRUE(session.bench.MessageBoxes().empty());
}

// The hits of "x" in A1:B5 of sheet 1, in the application's order, are A2, B3 and A5.
// Find starts after the cell of its box; next and previous go on from the last address
// found, forwards and backwards, and come round at either end.
struct SearchStep {
    const char* button;
    const char* startCell; // typed into the start box first, or nullptr
    const char* found;
};

const SearchStep SearchSteps[] = {
    {"按钮_查找", "A1", "A2"},          {"按钮_查找下一个", nullptr, "B3"},
    {"按钮_查找下一个", nullptr, "A5"}, {"按钮_查找下一个", nullptr, "A2"},
    {"按钮_查找上一个", nullptr, "A5"}, {"按钮_查找上一个", nullptr, "B3"},
    {"按钮_查找上一个", nullptr, "A2"}, {"按钮_查找", "A2", "B3"},
    {"按钮_查找", "B3", "A5"},          {"按钮_查找上一个", nullptr, "B3"},
    {"按钮_查找下一个", nullptr, "A5"},
};

TEST(HandlerSearch, NextAndPreviousWalkOnFromTheLastHit) {
    HandlerSession session(FindSheets);
    session.bench.SelectPage(1);
    session.bench.Type("编辑框_查找内容", "x");
    int step = 0;
    for (const SearchStep& s : SearchSteps) {
        SCOPED_TRACE("step " + std::to_string(++step));
        if (s.startCell)
            session.bench.Type("编辑框_开始查找的单元格", s.startCell);
        session.ClickAndWait(s.button);
        EXPECT_EQ(session.bench.Text(FoundLabel), s.found);
    }
    EXPECT_TRUE(session.bench.MessageBoxes().empty());
}

using Rows = std::vector<std::vector<HeapText>>;

const std::vector<TestSheet> FilterSheets = {
    {L"Sheet1", {{L"名称", L"数值"}, {L"a", L"9"}, {L"b", L"12"}, {L"c", L"14"}, {L"d", L"16"}}},
};

const Rows FilteredRows = {{"名称", "数值"}, {"b", "12"}, {"c", "14"}};

int CountOf(const std::vector<HeapText>& names, const char* name) {
    return static_cast<int>(std::count(names.begin(), names.end(), HeapText(name)));
}

TEST(HandlerSearch, FilterCopiesTheVisibleRowsToOneResultSheet) {
    HandlerSession session(FilterSheets);
    session.bench.SelectPage(1);
    session.ClickAndWait("按钮_筛选");
    EXPECT_EQ(CountOf(session.Probe().SheetNames(), "结果"), 1);
    EXPECT_EQ(session.Probe().Rows("结果", 2), FilteredRows);

    session.ClickAndWait("按钮_筛选");
    EXPECT_EQ(CountOf(session.Probe().SheetNames(), "结果"), 1) << "the second click adds none";
    EXPECT_EQ(session.Probe().Rows("结果", 2), FilteredRows);
    EXPECT_TRUE(session.bench.MessageBoxes().empty());
}

TEST(HandlerSearch, FilterDoesNotTakeAResultSheetWithATrailingBlank) {
    HandlerSession session({FilterSheets[0], {L"结果 ", {{L"旧"}}}});
    session.bench.SelectPage(1);
    session.ClickAndWait("按钮_筛选");
    const std::vector<HeapText> names = session.Probe().SheetNames();
    EXPECT_EQ(CountOf(names, "结果"), 1);
    EXPECT_EQ(CountOf(names, "结果 "), 1);
    EXPECT_EQ(session.Probe().Rows("结果", 2), FilteredRows);
    EXPECT_EQ(session.Probe().Cell("结果 ", "A1"), "旧");
}

// A result sheet that is not the filtered one, at another position and holding more
// than the result: no sheet is added, and the visible rows land from A1 on over what
// it held, which stays around them.
TEST(HandlerSearch, FilterCopiesIntoTheExistingResultSheetOverWhatItHolds) {
    const std::vector<std::wstring> old = {L"旧", L"旧", L"旧"};
    HandlerSession session({{L"结果", {old, old, old, old, old}}, FilterSheets[0]});
    session.bench.SelectPage(1);
    session.bench.Type("编辑框_工作表索引", "2");
    session.ClickAndWait("按钮_筛选");
    EXPECT_EQ(session.Probe().SheetNames(), (std::vector<HeapText>{"结果", "Sheet1"}));
    EXPECT_EQ(session.Probe().Rows("结果", 3), (Rows{{"名称", "数值", "旧"},
                                                     {"b", "12", "旧"},
                                                     {"c", "14", "旧"},
                                                     {"旧", "旧", "旧"},
                                                     {"旧", "旧", "旧"}}));
    EXPECT_EQ(session.Probe().Rows("Sheet1", 2).size(), 5u) << "the filtered sheet keeps its rows";
}

bool FileStartsWithPngSignature(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, sizeof signature);
    return file && std::string(signature, 8) == "\x89PNG\r\n\x1A\n";
}

// The file is named by the date-time text of the click; the second may turn while
// the handler runs, so any name from just before to just after the click counts.
TEST(HandlerSearch, CopyAsPictureWritesAPngNamedByTheDateAndTime) {
    HandlerSession session(FilterSheets);
    session.bench.SelectPage(1);
    const HeapText before = ToText(GetCurrentDateTime());
    session.ClickAndWait("按钮_复制为图片");
    const HeapText after = ToText(GetCurrentDateTime());

    std::string written;
    for (const HeapText& name : {before, after}) {
        const std::string path = TestProgramDirectory() + "\\" + name + ".PNG";
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            written = path;
    }
    ASSERT_FALSE(written.empty()) << "no " << before << ".PNG or " << after << ".PNG";
    EXPECT_TRUE(FileStartsWithPngSignature(written));
    DeleteFileA(written.c_str());
    EXPECT_TRUE(session.bench.MessageBoxes().empty());
}

// A 4 x 4 red picture.
const char RedPicture[] =
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00"
    "\x00\x04\x08\x02\x00\x00\x00\x26\x93\x09\x29\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9C\x63"
    "\xF8\xCF\xC0\x00\x47\x0C\xC4\x71\x00\xAE\x93\x0F\xF1\xD0\x5F\x23\x9E\x00\x00\x00\x00\x49"
    "\x45\x4E\x44\xAE\x42\x60\x82";

TEST(HandlerSearch, InsertPictureAddsTheProgramDirectorysPictureOnEveryClick) {
    const std::string picture = TestProgramDirectory() + "\\1.png";
    WriteBytesFile(picture, std::string(RedPicture, sizeof RedPicture - 1));
    {
        HandlerSession session(FilterSheets);
        session.bench.SelectPage(1);
        session.ClickAndWait("按钮_插入图片");
        EXPECT_EQ(session.Probe().ShapeCount("Sheet1"), 1);
        session.ClickAndWait("按钮_插入图片");
        EXPECT_EQ(session.Probe().ShapeCount("Sheet1"), 2);
        EXPECT_TRUE(session.bench.MessageBoxes().empty());
    }
    DeleteFileA(picture.c_str());
}

} // namespace
