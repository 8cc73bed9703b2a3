// Ranges across processes: addresses, navigation, values, deletion, clearing, merging,
// cut, copy and paste, and what the dispatch layer refuses.
#include "support/standin_fixture.h"

using namespace standin_test;

namespace {

class StandinRange : public StandinTest {};

struct AddressCase {
    const wchar_t* address;
    long row;
    long column;
    double count;
    const wchar_t* absolute;
};

TEST_F(StandinRange, AddressesInA1NotationNameTheirCells) {
    const AddressCase cases[] = {
        {L"A1", 1, 1, 1, L"$A$1"},
        {L"$B$3", 3, 2, 1, L"$B$3"},
        {L"b3", 3, 2, 1, L"$B$3"},
        {L"A1:B5", 1, 1, 10, L"$A$1:$B$5"},
        {L"B5:A1", 1, 1, 10, L"$A$1:$B$5"},
        {L"A", 1, 1, 1048576, L"$A:$A"},
        {L"A:C", 1, 1, 3 * 1048576.0, L"$A:$C"},
        {L"3", 3, 1, 16384, L"$3:$3"},
        {L"3:5", 3, 1, 3 * 16384.0, L"$3:$5"},
        {L"XFD1048576", 1048576, 16384, 1, L"$XFD$1048576"},
    };
    auto sheet = FirstSheet(NewBook());
    for (const AddressCase& c : cases) {
        auto range = Range(sheet, c.address);
        ASSERT_TRUE(range) << c.address;
        EXPECT_EQ(c.row, Get(range, L"Row").Number()) << c.address;
        EXPECT_EQ(c.column, Get(range, L"Column").Number()) << c.address;
        EXPECT_EQ(c.count, Get(range, L"Count").Number()) << c.address;
        EXPECT_EQ(c.absolute, Get(range, L"Address").Text()) << c.address;
    }
}

TEST_F(StandinRange, AddressesThatNameNothingFail) {
    auto sheet = FirstSheet(NewBook());
    for (const wchar_t* address : {L"", L"A0", L"XFE1", L"1A", L"A1:", L"hello", L"A1:C", L"$"}) {
        EXPECT_FALSE(Get(sheet, L"Range", {address}).ok()) << address;
    }
}

TEST_F(StandinRange, AddressWithoutDollarsAndTheRangesOfARange) {
    auto sheet = FirstSheet(NewBook());
    EXPECT_EQ(L"B3", Get(Range(sheet, L"$B$3"), L"Address", {false, false}).Text());
    EXPECT_EQ(L"$B3", Get(Range(sheet, L"B3"), L"Address", {false, true}).Text());
    // Range of a range counts from the range's top-left cell.
    auto inner = Get(Range(sheet, L"B2:D5"), L"Range", {L"A1:B2"}).Object();
    EXPECT_EQ(L"$B$2:$C$3", Get(inner, L"Address").Text());
    // Range(Cell1, Cell2) spans both.
    auto span = Get(sheet, L"Range", {Range(sheet, L"C3"), Range(sheet, L"A1")}).Object();
    EXPECT_EQ(L"$A$1:$C$3", Get(span, L"Address").Text());
}

TEST_F(StandinRange, RowsAndColumnsItemsByNumberAndByText) {
    auto sheet = FirstSheet(NewBook());
    auto rows = Get(Get(sheet, L"Cells").Object(), L"Rows").Object();
    auto columns = Get(Get(sheet, L"Cells").Object(), L"Columns").Object();
    EXPECT_EQ(L"$3:$3", Get(Get(rows, L"Item", {3}).Object(), L"Address").Text());
    EXPECT_EQ(L"$2:$2", Get(Get(rows, L"Item", {L"2"}).Object(), L"Address").Text());
    EXPECT_EQ(L"$A:$A", Get(Get(columns, L"Item", {L"A"}).Object(), L"Address").Text());
    EXPECT_EQ(L"$C:$C", Get(Get(columns, L"Item", {3}).Object(), L"Address").Text());
    EXPECT_EQ(1048576, Get(rows, L"Count").Number());
    EXPECT_EQ(16384, Get(columns, L"Count").Number());
    EXPECT_FALSE(Get(rows, L"Item", {0}).ok());
    EXPECT_FALSE(Get(columns, L"Item", {L"nope"}).ok());
    auto cells = Get(sheet, L"Cells").Object();
    EXPECT_EQ(L"$B$3", Get(Get(cells, L"Item", {3, 2}).Object(), L"Address").Text());
    EXPECT_FALSE(Get(cells, L"Item", {0, 1}).ok());
}

TEST_F(StandinRange, DispatchRefusesUnknownNamesAndTooManyArguments) {
    auto sheet = FirstSheet(NewBook());
    auto cell = Range(sheet, L"A1");
    EXPECT_EQ(DISP_E_UNKNOWNNAME, Get(cell, L"NoSuchMember").hr);
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, Call(cell, L"Delete", {-4162, 1}).hr);
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, Call(cell, L"Merge", {true, true}).hr);
    // Names are found whatever their case.
    EXPECT_EQ(
        L"$A$1",
        Get(Get(Get(sheet, L"CELLS").Object(), L"RANGE", {L"A1"}).Object(), L"address").Text());
}

TEST_F(StandinRange, ValuesKeepTheirKindsAndSeveralCellsReadAsAnArray) {
    auto sheet = FirstSheet(NewBook());
    EXPECT_EQ(S_OK, Write(sheet, L"A1", L"11111111"));
    EXPECT_EQ(S_OK, Write(sheet, L"B1", L"text"));
    EXPECT_EQ(S_OK, Write(sheet, L"A2", 2.5));
    EXPECT_EQ(S_OK, Write(sheet, L"B2", true));
    EXPECT_EQ(S_OK, Write(sheet, L"C2", L""));
    EXPECT_EQ(VT_R8, Get(Range(sheet, L"A1"), L"Value").type());
    EXPECT_EQ(L"11111111", Read(sheet, L"A1"));
    EXPECT_EQ(VT_BSTR, Get(Range(sheet, L"B1"), L"Value").type());
    EXPECT_EQ(VT_EMPTY, Get(Range(sheet, L"C2"), L"Value").type());
    EXPECT_EQ(VT_EMPTY, Get(Range(sheet, L"Z99"), L"Value").type());
    Value block = Get(Range(sheet, L"A1:C2"), L"Value");
    ASSERT_EQ(VT_ARRAY | VT_VARIANT, block.type());
    EXPECT_EQ(2, block.Upper(1));
    EXPECT_EQ(3, block.Upper(2));
    EXPECT_EQ(L"text", block.Element(1, 2).Text());
    EXPECT_EQ(2.5, block.Element(2, 1).Number());
    EXPECT_TRUE(block.Element(2, 3).IsEmpty());
    // A value written to a block fills every cell.
    EXPECT_EQ(S_OK, Put(Range(sheet, L"D1:E2"), L"Value", L"x"));
    EXPECT_EQ(L"x", Read(sheet, L"E2"));
}

TEST_F(StandinRange, UsedRangeRunsFromTheFirstToTheLastUsedCell) {
    auto sheet = FirstSheet(NewBook());
    auto used = Get(sheet, L"UsedRange").Object();
    EXPECT_EQ(L"$A$1", Get(used, L"Address").Text());
    Write(sheet, L"B3", L"1");
    Write(sheet, L"D5", L"2");
    used = Get(sheet, L"UsedRange").Object();
    EXPECT_EQ(L"$B$3:$D$5", Get(used, L"Address").Text());
    EXPECT_EQ(3, Get(Get(used, L"Rows").Object(), L"Count").Number());
    EXPECT_EQ(3, Get(Get(used, L"Columns").Object(), L"Count").Number());
}

TEST_F(StandinRange, FormulasKeepTheirTextAndSumsHaveValues) {
    auto sheet = FirstSheet(NewBook());
    Write(sheet, L"A1", 1);
    Write(sheet, L"A2", 2);
    Write(sheet, L"A3", 4);
    EXPECT_EQ(S_OK, Put(Get(Get(sheet, L"Cells").Object(), L"RANGE", {L"A4"}).Object(), L"Formula",
                        L"=SUM(A1:A3)"));
    EXPECT_EQ(L"=SUM(A1:A3)", Get(Range(sheet, L"A4"), L"Formula").Text());
    EXPECT_EQ(7, Get(Range(sheet, L"A4"), L"Value").Number());
    Write(sheet, L"A1", 10);
    EXPECT_EQ(16, Get(Range(sheet, L"A4"), L"Value").Number());
    Put(Range(sheet, L"B1"), L"Formula", L"=A2*3");
    EXPECT_EQ(6, Get(Range(sheet, L"B1"), L"Value").Number());
    Put(Range(sheet, L"B2"), L"Formula", L"=VLOOKUP(1,A1:A3,1)");
    EXPECT_EQ(L"=VLOOKUP(1,A1:A3,1)", Get(Range(sheet, L"B2"), L"Formula").Text());
    EXPECT_TRUE(Get(Range(sheet, L"B2"), L"Value").IsEmpty());
}

TEST_F(StandinRange, DeleteShiftsCellsUpOrLeftAndClosesWholeRowsAndColumns) {
    auto sheet = FirstSheet(NewBook());
    for (const wchar_t* cell : {L"A1", L"A2", L"A3", L"B1", L"B2", L"B3"})
        Write(sheet, cell, cell);
    // -4162: the cells below move up.
    auto rows = Get(Get(sheet, L"Cells").Object(), L"Rows").Object();
    EXPECT_TRUE(Call(Get(rows, L"Range", {L"A1"}).Object(), L"Delete", {-4162}).ok());
    EXPECT_EQ(L"A2", Read(sheet, L"A1"));
    EXPECT_EQ(L"A3", Read(sheet, L"A2"));
    EXPECT_EQ(L"", Read(sheet, L"A3"));
    EXPECT_EQ(L"B1", Read(sheet, L"B1"));
    // xlShiftToLeft: the cells at the right move left.
    EXPECT_TRUE(Call(Range(sheet, L"A1"), L"Delete", {-4159}).ok());
    EXPECT_EQ(L"B1", Read(sheet, L"A1"));
    // A whole row: everything below moves up.
    EXPECT_TRUE(Call(Get(rows, L"Item", {1}).Object(), L"Delete").ok());
    EXPECT_EQ(L"A3", Read(sheet, L"A1"));
    EXPECT_EQ(L"B2", Read(sheet, L"B1"));
    // A whole column: everything at the right moves left.
    auto columns = Get(Get(sheet, L"Cells").Object(), L"Columns").Object();
    EXPECT_TRUE(Call(Get(columns, L"Item", {L"A"}).Object(), L"Delete").ok());
    EXPECT_EQ(L"B2", Read(sheet, L"A1"));
    EXPECT_FALSE(Call(Range(sheet, L"A1"), L"Delete", {5}).ok());
}

TEST_F(StandinRange, ClearEmptiesValuesAndFormatsClearContentsKeepsFormats) {
    auto sheet = FirstSheet(NewBook());
    Write(sheet, L"A1", L"a");
    Write(sheet, L"A2", L"b");
    Put(Get(Range(sheet, L"A1:A2"), L"Font").Object(), L"Bold", true);
    EXPECT_TRUE(Call(Range(sheet, L"A1"), L"Clear").ok());
    EXPECT_TRUE(Call(Range(sheet, L"A2"), L"ClearContents").ok());
    EXPECT_EQ(L"", Read(sheet, L"A1"));
    EXPECT_EQ(L"", Read(sheet, L"A2"));
    EXPECT_FALSE(Get(Get(Range(sheet, L"A1"), L"Font").Object(), L"Bold").Bool());
    EXPECT_TRUE(Get(Get(Range(sheet, L"A2"), L"Font").Object(), L"Bold").Bool());
}

TEST_F(StandinRange, MergeKeepsTheTopLeftValueAndUnMergeSplits) {
    auto sheet = FirstSheet(NewBook());
    Write(sheet, L"A1", L"keep");
    Write(sheet, L"B2", L"drop");
    EXPECT_EQ(S_OK, Call(Range(sheet, L"A1:B2"), L"Merge", {false}).hr);
    EXPECT_EQ(L"keep", Read(sheet, L"A1"));
    EXPECT_EQ(L"", Read(sheet, L"B2"));
    EXPECT_TRUE(Get(Range(sheet, L"A1:B2"), L"MergeCells").Bool());
    EXPECT_EQ(S_OK, Call(Range(sheet, L"A1:B2"), L"UnMerge").hr);
    EXPECT_FALSE(Get(Range(sheet, L"A1:B2"), L"MergeCells").Bool());
    // Across: each row merged on its own.
    EXPECT_EQ(S_OK, Call(Range(sheet, L"A4:C5"), L"Merge", {true}).hr);
    EXPECT_TRUE(Get(Range(sheet, L"A4:C4"), L"MergeCells").Bool());
    EXPECT_TRUE(Get(Range(sheet, L"A4:C5"), L"MergeCells").IsNull() ||
                !Get(Range(sheet, L"A4:C5"), L"MergeCells").Bool());
}

TEST_F(StandinRange, CutAndCopyWithADestinationMoveOrCopyValuesFormulasAndFormats) {
    auto sheet = FirstSheet(NewBook());
    Write(sheet, L"A1", 1);
    Write(sheet, L"B1", 2);
    Put(Range(sheet, L"C1"), L"Formula", L"=SUM(A1:B1)");
    Put(Get(Range(sheet, L"A1"), L"Font").Object(), L"Bold", true);
    EXPECT_TRUE(Call(Range(sheet, L"A1:C1"), L"Copy", {Range(sheet, L"A5")}).ok());
    EXPECT_EQ(L"1", Read(sheet, L"A5"));
    EXPECT_EQ(L"=SUM(A1:B1)", Get(Range(sheet, L"C5"), L"Formula").Text());
    EXPECT_TRUE(Get(Get(Range(sheet, L"A5"), L"Font").Object(), L"Bold").Bool());
    EXPECT_EQ(L"1", Read(sheet, L"A1"));
    EXPECT_TRUE(Call(Range(sheet, L"A1:B1"), L"Cut", {Range(sheet, L"A10")}).ok());
    EXPECT_EQ(L"", Read(sheet, L"A1"));
    EXPECT_EQ(L"2", Read(sheet, L"B10"));
}

TEST_F(StandinRange, CopyWithoutADestinationGoesToTheClipboardForPasteSpecial) {
    auto sheet = FirstSheet(NewBook());
    Write(sheet, L"A1", L"x");
    Write(sheet, L"B1", 5);
    EXPECT_TRUE(Call(Range(sheet, L"A1:B1"), L"Copy").ok());
    // The system clipboard has the text too.
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    std::wstring text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : L"";
    if (data)
        GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(L"x\t5\r\n", text);
    EXPECT_TRUE(Call(Range(sheet, L"C3"), L"PasteSpecial").ok());
    EXPECT_EQ(L"x", Read(sheet, L"C3"));
    EXPECT_EQ(L"5", Read(sheet, L"D3"));
    EXPECT_EQ(L"x", Read(sheet, L"A1"));
    // A cut moves when it is pasted.
    EXPECT_TRUE(Call(Range(sheet, L"C3"), L"Cut").ok());
    EXPECT_TRUE(Call(Range(sheet, L"E5"), L"PasteSpecial").ok());
    EXPECT_EQ(L"x", Read(sheet, L"E5"));
    EXPECT_EQ(L"", Read(sheet, L"C3"));
}

TEST_F(StandinRange, CountACountsFilledCellsOfColumnsRowsAndValues) {
    auto sheet = FirstSheet(NewBook());
    Write(sheet, L"A1", L"a");
    Write(sheet, L"A3", 3);
    Write(sheet, L"A7", L"z");
    Write(sheet, L"C2", L"q");
    auto function = Get(App(), L"WorksheetFunction").Object();
    auto cells = Get(sheet, L"Cells").Object();
    Value columnA = Get(Get(cells, L"Columns").Object(), L"Item", {L"A"});
    EXPECT_EQ(3, Call(function, L"CountA", {Arg(columnA.get())}).Number());
    Value row2 = Get(Get(cells, L"Rows").Object(), L"Item", {L"2"});
    EXPECT_EQ(1, Call(function, L"CountA", {Arg(row2.get())}).Number());
    EXPECT_EQ(5, Call(function, L"CountA", {Arg(columnA.get()), Arg(row2.get()), L"x"}).Number());
}

} // namespace
