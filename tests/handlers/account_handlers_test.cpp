// The three exchange buttons of page 2, clicked in the real window: a text file
// chosen in the file dialog, the list view, and the sheets 账号, 密码 and 邮箱密码.
#include <gtest/gtest.h>

#include "call_log.h"
#include "handler_session.h"
#include "xlsx/xlsx_document.h"

namespace {

using Items = std::vector<std::vector<HeapText>>;

// The list view and the three page-2 buttons are addressed by these control names; the driver
// finds each control in the real window by its name.
const char* const List = "超级列表框1";
const char* const ImportFile = "按钮_文本导入到超级列表框";
const char* const ListToSheets = "按钮_超级列表框导入到Excl";
const char* const SheetsToList = "按钮_Excl导出到超级列表框";

// Three empty sheets for the handlers to fill, plus 其他, whose A1 holds x so the tests can check
// that no handler touches a sheet outside the three.
const std::vector<TestSheet> AccountSheets = {
    {L"账号", {}}, {L"密码", {}}, {L"邮箱密码", {}}, {L"其他", {{L"x"}}}};

// All four columns of every list item.
Items ListItems(WorkbenchDriver& bench) {
    Items items;
    // Each item contributes all four columns, including the fourth, so the cases below can check
    // the separator text that an import leaves there.
    for (int i = 0; i < bench.ListItemCount(List); ++i)
        items.push_back({bench.ListItemText(List, i, 0), bench.ListItemText(List, i, 1),
                         bench.ListItemText(List, i, 2), bench.ListItemText(List, i, 3)});
    return items;
}

// The click opens the file dialog, so the dialog can only be answered after it. WaitIdle lets the
// handler finish appending before the caller reads the list.
void ImportTextFile(HandlerSession& session, const std::string& path) {
    session.bench.Click(ImportFile);
    session.bench.AnswerFileDialog(path);
    session.bench.WaitIdle();
}

// Writes the bytes as a file of the session's and imports it.
void Import(HandlerSession& session, const std::string& bytes) {
    // Every call uses the same file name in the session's directory. A second Import overwrites
    // the first file, and the list still grows, because the handler appends.
    const std::string path = session.Files().File("accounts.txt");
    WriteBytesFile(path, bytes);
    ImportTextFile(session, path);
}

std::string Utf16LittleEndian(const std::wstring& text) {
    // The file starts with the FF FE byte order mark, and each character follows as its low byte,
    // then its high byte: L"a" gives FF FE 61 00.
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

struct ImportCase {
    // behaviour doubles as the generated test name, so it holds only letters and digits, which
    // googletest accepts in parameter names.
    const char* behaviour;
    std::string bytes;
    Items expected;
};

// Only lines that split on "----" into three non-empty leading parts become items: empty lines,
// two-part lines, and lines with an empty first, second or third part are dropped. A fourth part
// is ignored, and a last line without CRLF still counts. Each accepted item gets "----" in column
// four. A bare LF does not end a line, so "c\nd" stays one field.
const ImportCase ImportCases[] = {
    {"GoodLinesAreTakenAndBadOnesSkipped",
     "甲账号----密码1----邮箱1\r\n"
     "\r\n"
     "短行----只有两段\r\n"
     "----空开头----x\r\n"
     "a--------b----c\r\n"
     "d----e----\r\n"
     "四段----p----m----多余\r\n"
     "末行----p2----m2",
     {{"甲账号", "密码1", "邮箱1", "----"},
      {"四段", "p", "m", "----"},
      {"末行", "p2", "m2", "----"}}},
    {"LfOnlyLineEndsMakeOneLine", "a----b----c\nd----e----f\n", {{"a", "b", "c\nd", "----"}}},
    {"TheTextEndsAtAnEndOfFileByte",
     "a----b----c\r\n\x1A"
     "d----e----f\r\n",
     {{"a", "b", "c", "----"}}},
    {"AUtf16FileAddsNothing", Utf16LittleEndian(L"a----b----c\r\n"), {}},
};

// The case's name stands for it in CTest's list.
void PrintTo(const ImportCase& c, std::ostream* os) {
    *os << c.behaviour;
}

class TextImport : public testing::TestWithParam<ImportCase> {};

TEST_P(TextImport, AppendsOneItemPerAcceptedLine) {
    // Each case gets a fresh session, so its list starts empty. Page 2 is selected first because
    // the import button sits on that page.
    HandlerSession session(AccountSheets);
    session.bench.SelectPage(2);
    Import(session, GetParam().bytes);
    EXPECT_EQ(ListItems(session.bench), GetParam().expected);
    EXPECT_TRUE(session.bench.MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(HandlerAccounts, TextImport, testing::ValuesIn(ImportCases),
                         [](const testing::TestParamInfo<ImportCase>& info) {
                             // Uses the behaviour text as the suffix of each generated test name,
                             // in place of the case's index.
                             return std::string(info.param.behaviour);
                         });

TEST(HandlerAccounts, TheDialogOffersTextFilesFromFolder1OfTheProgramDirectory) {
    HandlerSession session(AccountSheets);
    session.bench.SelectPage(2);
    session.bench.Click(ImportFile);
    // The request is read while the dialog is still open. Cancelling closes it, and WaitIdle lets
    // the handler return before the list is counted.
    const OpenDialogRequest request = session.bench.LastFileDialogRequest();
    session.bench.CancelFileDialog();
    session.bench.WaitIdle();
    EXPECT_EQ(request.filter, "文本文档 (.txt) | *.txt");
    EXPECT_EQ(request.initialDirectory, TestProgramDirectory() + "\\1");
    EXPECT_EQ(session.bench.ListItemCount(List), 0) << "a cancelled dialog adds nothing";
}

TEST(HandlerAccounts, TheSameFileTwiceAppendsItsLinesTwice) {
    HandlerSession session(AccountSheets);
    session.bench.SelectPage(2);
    Import(session, "a----b----c\r\nd----e----f\r\n");
    Import(session, "a----b----c\r\nd----e----f\r\n");
    EXPECT_EQ(ListItems(session.bench), (Items{{"a", "b", "c", "----"},
                                               {"d", "e", "f", "----"},
                                               {"a", "b", "c", "----"},
                                               {"d", "e", "f", "----"}}));
}

// What the saved file holds: the stand-in saved the workbook to the file it opened.
HeapText SavedCell(const std::string& path, const std::wstring& sheet, int row) {
    // Reads the file from disk rather than from the running application, so a value there proves
    // that Save ran. "<unreadable>" and "<no sheet>" stay distinct from "", which means an empty
    // cell.
    XlsxWorkbook book;
    std::wstring error;
    // Widens each byte to one wide character, which keeps an ASCII path unchanged.
    std::wstring widePath(path.begin(), path.end());
    if (!ReadXlsx(widePath, book, error))
        return "<unreadable>";
    for (const XlsxSheet& s : book.sheets) {
        if (s.name != sheet)
            continue;
        // The key is {row, column}, and column 1 is column A. Row 2 of 账号 holds 乙 after the import
        // of 甲 then 乙.
        auto cell = s.cells.find({row, 1});
        if (cell == s.cells.end())
            return "";
        const std::wstring& text = cell->second.value.text;
        char bytes[256] = {};
        // The cell's text is converted to code page 936 into a zero-filled buffer, so the result
        // ends in a terminator and compares with the narrow expected texts.
        WideCharToMultiByte(936, 0, text.c_str(), -1, bytes, sizeof bytes, nullptr, nullptr);
        return bytes;
    }
    return "<no sheet>";
}

TEST(HandlerAccounts, ListToSheetsWritesColumnAOfEachSheetAndSaves) {
    HandlerSession session(AccountSheets);
    session.bench.SelectPage(2);
    Import(session, "甲----p1----m1\r\n乙----p2----m2\r\n");
    session.ClickAndWait(ListToSheets);

    WorkbookProbe& probe = session.Probe();
    // Reading two columns of 账号 shows that column B stays empty: each sheet gets only column A.
    EXPECT_EQ(probe.Rows("账号", 2), (Items{{"甲", ""}, {"乙", ""}}));
    EXPECT_EQ(probe.Rows("密码", 1), (Items{{"p1"}, {"p2"}}));
    EXPECT_EQ(probe.Rows("邮箱密码", 1), (Items{{"m1"}, {"m2"}}));
    EXPECT_EQ(probe.Cell("其他", "A1"), "x");
    const std::string saved = session.Files().File("workbook.xlsx");
    EXPECT_EQ(SavedCell(saved, L"账号", 2), "乙");
    EXPECT_EQ(SavedCell(saved, L"邮箱密码", 1), "m1");
    EXPECT_TRUE(session.bench.MessageBoxes().empty());
}

// A missing 密码 sheet does not stop the writes to the other two sheets, and no message appears.
TEST(HandlerAccounts, ListToSheetsWithoutAPasswordSheetWritesTheOthers) {
    HandlerSession session({{L"账号", {}}, {L"邮箱密码", {}}});
    session.bench.SelectPage(2);
    Import(session, "甲----p1----m1\r\n");
    session.ClickAndWait(ListToSheets);
    EXPECT_EQ(session.Probe().Cell("账号", "A1"), "甲");
    EXPECT_EQ(session.Probe().Cell("邮箱密码", "A1"), "m1");
    EXPECT_EQ(SavedCell(session.Files().File("workbook.xlsx"), L"账号", 1), "甲");
    EXPECT_TRUE(session.bench.MessageBoxes().empty());
}

// An empty list writes no cell, but the save still runs between the alerts switched
// off and on again: a change made before the click reaches the file.
TEST(HandlerAccounts, ListToSheetsWithAnEmptyListStillSaves) {
    // A2 is set in the open workbook only, after the file was written. The assertion confirms the
    // file lacks it, so finding 未存 in the file afterwards proves the handler saved.
    HandlerSession session({{L"账号", {{L"旧"}}}, {L"密码", {}}, {L"邮箱密码", {}}});
    session.bench.SelectPage(2);
    const std::string saved = session.Files().File("workbook.xlsx");
    session.Probe().SetCell("账号", "A2", "未存");
    ASSERT_EQ(SavedCell(saved, L"账号", 2), "");
    std::vector<std::string> sent;
    {
        // The block limits the log to the click, so later probe reads are not recorded.
        CallLog log;
        session.ClickAndWait(ListToSheets);
        sent = log.ReachedLines();
    }
    // The handler's last three calls switch alerts off (BOOL 0), save, and switch them back on
    // (BOOL -1). No "put Value" call means nothing was written.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(sent.end() - 3, sent.end()),
              (std::vector<std::string>{"put DisplayAlerts(BOOL 0)", "call Save()",
                                        "put DisplayAlerts(BOOL -1)"}));
    for (const std::string& call : sent)
        EXPECT_EQ(call.find("put Value"), std::string::npos) << call;
    EXPECT_EQ(session.Probe().Cell("账号", "A1"), "旧");
    EXPECT_EQ(SavedCell(saved, L"账号", 1), "旧");
    EXPECT_EQ(SavedCell(saved, L"账号", 2), "未存");
}

TEST(HandlerAccounts, SheetsToListWithoutAnAccountSheetAddsNothing) {
    // With no sheet named 账号, the list gets no items, even though other sheets hold data.
    HandlerSession session({{L"甲", {{L"a"}, {L"b"}}}, {L"乙", {{L"c"}}}});
    session.bench.SelectPage(2);
    session.ClickAndWait(SheetsToList);
    EXPECT_EQ(session.bench.ListItemCount(List), 0);
}

// Columns come from the sheets at positions 1 and 2; the row count from "账号".
TEST(HandlerAccounts, SheetsToListWithTwoSheetsFillsTwoColumns) {
    // 其他, at position 1, has three rows, but the list gets only two items: the row count comes
    // from 账号. Columns three and four stay empty.
    HandlerSession session({{L"其他", {{L"o1"}, {L"o2"}, {L"o3"}}}, {L"账号", {{L"a1"}, {L"a2"}}}});
    session.bench.SelectPage(2);
    session.ClickAndWait(SheetsToList);
    EXPECT_EQ(ListItems(session.bench), (Items{{"o1", "a1", "", ""}, {"o2", "a2", "", ""}}));
}

TEST(HandlerAccounts, ImportedItemsComeBackFromTheSheets) {
    HandlerSession session(AccountSheets);
    session.bench.SelectPage(2);
    Import(session, "甲----p1----m1\r\n乙----p2----m2\r\n");
    session.ClickAndWait(ListToSheets);
    session.ClickAndWait(SheetsToList);
    // The read-back items follow the imported ones, because SheetsToList appends. They have an
    // empty fourth column, where the imported items have "----".
    EXPECT_EQ(ListItems(session.bench), (Items{{"甲", "p1", "m1", "----"},
                                               {"乙", "p2", "m2", "----"},
                                               {"甲", "p1", "m1", ""},
                                               {"乙", "p2", "m2", ""}}));
}

} // namespace
