/*
 * Maps user-facing codes to the values the application stores, and reads or writes a range's font,
 * fill, alignment and number format. Each setter and getter walks the sheet chain to a range, or
 * through FormatObject to that range's Font or Interior. It then makes one property access and
 * releases the object. Alignment goes through AlignmentTable both ways: code to stored value on
 * write, stored value to text on read. Number formats go one way only, from code to format text.
 */
#include "automation/format_operations.h"

#include <iterator>

#include "automation/sheet_chain.h"
#include "platform/automation/automation_client.h"

namespace {

// One row ties a user code to its stored alignment value and its display text; codes and values
// are each distinct across the rows, so either lookup finds at most one row.
struct AlignmentRow {
    int code;  // as the user types it
    int value; // HorizontalAlignment as the application stores it
    const char* text;
};

const AlignmentRow AlignmentTable[] = {
    {1, -4108, "水平居中"}, {2, -4131, "靠左对齐"}, {3, -4152, "靠右对齐"},
    {4, -4130, "两端对齐"}, {5, -4117, "分散对齐"},
};

// Written when a code matches no row; no row holds 0, so reading it back yields NoAlignmentText.
const int NoAlignmentValue = 0;
const char* const NoAlignmentText = "未设置对齐";

// Codes 1 to 11; code 0 is the caller's own format. The yen sign is the full-width
// one (GBK A3 A4), and the zero section of the accounting format holds the full-width
// hyphen-minus (GBK A3 AD), each section but the last ending in a space.
const char* const NumberFormatTable[] = {
    "General",
    "0.00",
    "￥#,##0.00",
    "￥* #,##0.00 ;￥* -#,##0.00 ;￥* －?? ;@",
    "m/d/yyyy",
    "mmmm d, yyyy",
    "h:mm:ss AM/PM",
    "0.00%",
    "# ?/?",
    "0.00E+00",
    "@",
};

// Code 0 lies outside the table's 1-based codes, so it can select the caller's text without
// clashing with a fixed format.
const int CustomNumberFormatCode = 0;

// Font or Interior of Range(range) of the sheet.
ObjectCell FormatObject(int sheet, const HeapText& range, const char* formatMember) {
    // ReadChild releases the range once the member is read, so the caller is left holding only the
    // Font or Interior object.
    return ReadChild(SheetRange(sheet, "Range", range), formatMember);
}

} // namespace

// A linear scan of five rows; codes such as 0, 6 or -1 match none and give NoAlignmentValue.
int AlignmentValueOfCode(int code) {
    for (const AlignmentRow& row : AlignmentTable)
        if (row.code == code)
            return row.value;
    return NoAlignmentValue;
}

HeapText AlignmentTextOfValue(int value) {
    for (const AlignmentRow& row : AlignmentTable)
        if (row.value == value)
            return row.text;
    return NoAlignmentText;
}

HeapText NumberFormatOfCode(int code, const HeapText& custom) {
    const int fixedCodes = static_cast<int>(std::size(NumberFormatTable));
    if (code == CustomNumberFormatCode)
        return custom;
    // Codes are 1-based, so code 2 reads NumberFormatTable[1], "0.00". The bound comes from the
    // table's size, so an appended row becomes code 12 with no other change; any code past the
    // bound, or a negative one, falls through to the empty text.
    if (code >= 1 && code <= fixedCodes)
        return NumberFormatTable[code - 1];
    return "";
}

void SetFontColor(int sheet, const HeapText& range, int colour) {
    PutAndRelease(FormatObject(sheet, range, "Font"), "Color", arg::Int(colour));
}

int GetFontColor(int sheet, const HeapText& range) {
    return TruncateToInt(ReadNumberAndRelease(FormatObject(sheet, range, "Font"), "Color"));
}

void SetFontSize(int sheet, const HeapText& range, int size) {
    PutAndRelease(FormatObject(sheet, range, "Font"), "Size", arg::Int(size));
}

int GetFontSize(int sheet, const HeapText& range) {
    return TruncateToInt(ReadNumberAndRelease(FormatObject(sheet, range, "Font"), "Size"));
}

void SetFontName(int sheet, const HeapText& range, const HeapText& fontName) {
    // Font's member goes out spelled "name", and GetFontName reads the same spelling.
    PutAndRelease(FormatObject(sheet, range, "Font"), "name", arg::Text(fontName));
}

HeapText GetFontName(int sheet, const HeapText& range) {
    return ReadTextAndRelease(FormatObject(sheet, range, "Font"), "name");
}

void SetBackgroundColor(int sheet, const HeapText& range, int colour) {
    PutAndRelease(FormatObject(sheet, range, "Interior"), "Color", arg::Int(colour));
}

int GetBackgroundColor(int sheet, const HeapText& range) {
    return TruncateToInt(ReadNumberAndRelease(FormatObject(sheet, range, "Interior"), "Color"));
}

void SetAlignment(int sheet, const HeapText& range, int code) {
    // An unknown code is not rejected: it becomes 0 and is written all the same.
    const int value = AlignmentValueOfCode(code);
    PutAndRelease(SheetRange(sheet, "RANGE", range), "HorizontalAlignment", arg::Int(value));
}

HeapText GetAlignment(int sheet, const HeapText& range) {
    const double value =
        ReadNumberAndRelease(SheetRange(sheet, "RANGE", range), "HorizontalAlignment");
    // A failed read gives 0, which no row holds, so it shows as NoAlignmentText like any unlisted
    // value.
    return AlignmentTextOfValue(TruncateToInt(value));
}

void SetNumberFormat(int sheet, const HeapText& range, int code, const HeapText& custom) {
    // The lookup happens before the chain is walked, so an invalid code still opens the range and
    // writes the empty text.
    const HeapText format = NumberFormatOfCode(code, custom);
    PutAndRelease(SheetRange(sheet, "RANGE", range), "NumberFormat", arg::Text(format));
}

HeapText GetNumberFormat(int sheet, const HeapText& range) {
    return ReadTextAndRelease(SheetRange(sheet, "RANGE", range), "NumberFormat");
}
