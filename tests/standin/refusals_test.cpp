// Through the project's own late-bound calls: a refused call gives its reason in the
// exception information (the refusal's code as the scode, the application as the
// source), and arguments after a property that takes none go to its result's default
// member.
#include <string>

#include "support/standin_fixture.h"

using namespace standin_test;

namespace {

// What a caller asking for exception information gets from one call.
struct Refusal {
    HRESULT hr = S_OK;
    SCODE scode = S_OK;
    std::wstring description, source;
};

// One argument, or with `put` the value put.
Refusal InvokeAskingWhy(IDispatch* target, const wchar_t* member, WORD flags, const Arg& arg,
                        bool put) {
    EXCEPINFO exception{};
    Refusal refusal;
    refusal.hr = put ? Invoke(target, member, DISPATCH_PROPERTYPUT, {}, &arg, &exception).hr
                     : Invoke(target, member, flags, {arg}, nullptr, &exception).hr;
    refusal.scode = exception.scode;
    if (exception.bstrDescription)
        refusal.description = exception.bstrDescription;
    if (exception.bstrSource)
        refusal.source = exception.bstrSource;
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrHelpFile);
    return refusal;
}

class StandinRefusals : public StandinTest {};

TEST_F(StandinRefusals, RefusedCallsGiveTheirCodeAndReason) {
    auto book = NewBook();
    auto sheet = FirstSheet(book);
    auto protectedSheet = FirstSheet(NewBook());
    ASSERT_TRUE(Call(protectedSheet, L"Protect", {L"pw"}).ok());
    const Arg badAddress(L"1A!!"), tooLarge(1000), sheetNine(9), oddAlignment(12345), one(1);
    const Arg missingFile(L"C:\\no such folder\\missing.xlsx");
    // The targets held here: a case keeps only a plain pointer.
    auto books = Get(App(), L"Workbooks").Object();
    auto font = Get(Range(sheet, L"A1"), L"Font").Object();
    auto lockedCell = Range(protectedSheet, L"A1");
    auto sheets = Get(book, L"Worksheets").Object();
    auto cell = Range(sheet, L"A1");
    struct Case {
        const char* what;
        IDispatch* target;
        const wchar_t* member;
        WORD flags;
        const Arg& arg;
        bool put;
        HRESULT scode;
        std::wstring description; // "..." at the end: the reason begins so
    } cases[] = {
        {"a damaged or missing file", books.Get(), L"Open", DISPATCH_METHOD, missingFile, false,
         static_cast<HRESULT>(0x80040208), L"Cannot open C:\\no such folder\\missing.xlsx: ..."},
        {"a bad address", sheet.Get(), L"Range", DISPATCH_PROPERTYGET, badAddress, false,
         E_INVALIDARG, L"'1A!!' is not a valid range address."},
        {"a value out of range", font.Get(), L"Size", DISPATCH_PROPERTYPUT, tooLarge, true,
         E_INVALIDARG, L"The value must be a number from 1 to 409."},
        {"a protected sheet", lockedCell.Get(), L"Value", DISPATCH_PROPERTYPUT, one, true,
         static_cast<HRESULT>(0x80040202), L"The cells are on a protected sheet..."},
        {"a sheet that is not there", sheets.Get(), L"Item", DISPATCH_PROPERTYGET, sheetNine, false,
         DISP_E_BADINDEX, L"The workbook has no such sheet."},
        {"a refusal without a reason of its own", cell.Get(), L"HorizontalAlignment",
         DISPATCH_PROPERTYPUT, oddAlignment, true, E_INVALIDARG,
         L"An argument is not valid for this member."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.target);
        Refusal got = InvokeAskingWhy(c.target, c.member, c.flags, c.arg, c.put);
        EXPECT_EQ(DISP_E_EXCEPTION, got.hr);
        EXPECT_EQ(c.scode, got.scode);
        std::wstring want = c.description;
        if (want.size() > 3 && want.compare(want.size() - 3, 3, L"...") == 0) {
            want.resize(want.size() - 3);
            EXPECT_EQ(want, got.description.substr(0, want.size()));
        } else {
            EXPECT_EQ(want, got.description);
        }
        EXPECT_EQ(L"Spreadsheet", got.source);
    }
    // A caller that does not ask why still sees the call fail, as before.
    EXPECT_EQ(DISP_E_EXCEPTION, Get(sheet, L"Range", {L"1A!!"}).hr);
    // The reason of one refusal does not stay for the next call.
    EXPECT_TRUE(Get(sheet, L"Range", {L"A1"}).ok());
}

TEST_F(StandinRefusals, ArgumentsAfterAPropertyWithoutParametersGoToItsResultsDefaultMember) {
    auto book = NewBook();
    auto sheet = FirstSheet(book);
    EXPECT_EQ(L"Sheet1", Get(Get(book, L"Worksheets", {1}).Object(), L"Name").Text());
    EXPECT_EQ(L"Sheet1", Get(Get(book, L"Sheets", {L"Sheet1"}).Object(), L"Name").Text());
    EXPECT_EQ(L"$D$3", Get(Get(sheet, L"Cells", {3, 4}).Object(), L"Address").Text());
    EXPECT_EQ(S_OK, Put(Get(sheet, L"Cells", {3, 4}).Object(), L"Value", 42.5));
    EXPECT_EQ(42.5, Get(Range(sheet, L"D3"), L"Value").Number());
    EXPECT_EQ(L"$2:$2", Get(Get(sheet, L"Rows", {2}).Object(), L"Address").Text());
    EXPECT_EQ(L"$B$1",
              Get(Get(Range(sheet, L"A1:C3"), L"Cells", {1, 2}).Object(), L"Address").Text());
    EXPECT_TRUE(Get(App(), L"Workbooks", {1}).Object());
    // Where no default member takes the arguments, the count is refused as before.
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, Get(book, L"Worksheets", {1, 2}).hr);
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, Get(Range(sheet, L"A1"), L"Font", {1}).hr);
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, Get(sheet, L"Name", {1}).hr);
    // A refusal of the default member is the call's refusal.
    EXPECT_FALSE(Get(book, L"Worksheets", {9}).ok());
}

} // namespace
