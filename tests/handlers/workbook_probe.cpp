/*
 * Reads, and when a test asks, sets the active workbook of an already running automation server
 * from the test thread. ComScope is declared before app_, so the apartment-threaded COM scope is
 * entered before the application is attached and left after app_ is released. Every query starts
 * again from app_ and walks ActiveWorkbook, Worksheets, Item and Range. It therefore sees whatever
 * workbook is active at that moment and keeps no object but app_ between calls.
 */
#include "workbook_probe.h"

#include <objbase.h>

#include <gtest/gtest.h>

WorkbookProbe::ComScope::ComScope() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}
WorkbookProbe::ComScope::~ComScope() {
    CoUninitialize();
}

WorkbookProbe::WorkbookProbe() {
    // EXPECT rather than ASSERT: a failed attach marks the test failed, but the probe is still
    // built, and later queries go on from app_ as it stands.
    EXPECT_TRUE(ComAttachActiveObject(app_, "ket.application"))
        << "no running spreadsheet application to look into";
}

WorkbookProbe::~WorkbookProbe() {
    ReleaseObject(app_);
}

ObjectCell WorkbookProbe::Sheet(const HeapText& sheet) {
    ObjectCell book = ComGetObject(app_, "ActiveWorkbook");
    ObjectCell sheets = ComGetObject(book, "Worksheets");
    // Item is handed the sheet's name as text, so sheets are found by name, not by position.
    return ComGetObject(sheets, "Item", {arg::Text(sheet)});
}

ObjectCell WorkbookProbe::Range(const HeapText& sheet, const HeapText& address) {
    ObjectCell found = Sheet(sheet);
    return ComGetObject(found, "Range", {arg::Text(address)});
}

std::vector<HeapText> WorkbookProbe::SheetNames() {
    ObjectCell book = ComGetObject(app_, "ActiveWorkbook");
    ObjectCell sheets = ComGetObject(book, "Worksheets");
    const int count = static_cast<int>(ComGetNumber(sheets, "Count"));
    std::vector<HeapText> names;
    // Worksheets are numbered from 1, so the loop runs from 1 to Count and gives the names in
    // workbook order.
    for (int i = 1; i <= count; ++i) {
        ObjectCell sheet = ComGetObject(sheets, "Item", {arg::Int(i)});
        names.push_back(ComGetText(sheet, "Name"));
    }
    return names;
}

HeapText WorkbookProbe::Cell(const HeapText& sheet, const HeapText& address) {
    return ComGetText(Range(sheet, address), "Value");
}

HeapText WorkbookProbe::Formula(const HeapText& sheet, const HeapText& address) {
    return ComGetText(Range(sheet, address), "Formula");
}

int WorkbookProbe::UsedRowCount(const HeapText& sheet) {
    ObjectCell used = ComGetObject(Sheet(sheet), "UsedRange");
    // Counts the rows of the used range itself: data only in rows 3 to 5 gives 3, not 5.
    return static_cast<int>(ComGetNumber(ComGetObject(used, "Rows"), "Count"));
}

std::vector<std::vector<HeapText>> WorkbookProbe::Rows(const HeapText& sheet, int columns) {
    std::vector<std::vector<HeapText>> rows;
    const int count = UsedRowCount(sheet);
    // Reads count rows starting at row 1, so the result lines up with the used range only when
    // that range starts in row 1. Each address is one letter plus the row: with columns = 2 and r
    // = 3, it reads A3 and B3.
    for (int r = 1; r <= count; ++r) {
        std::vector<HeapText> row;
        for (int c = 0; c < columns; ++c)
            row.push_back(
                Cell(sheet, std::string(1, static_cast<char>('A' + c)) + std::to_string(r)));
        rows.push_back(row);
    }
    return rows;
}

double WorkbookProbe::FontNumber(const HeapText& sheet, const HeapText& address,
                                 const char* member) {
    return ComGetNumber(ComGetObject(Range(sheet, address), "Font"), member);
}

double WorkbookProbe::InteriorColor(const HeapText& sheet, const HeapText& address) {
    return ComGetNumber(ComGetObject(Range(sheet, address), "Interior"), "Color");
}

HeapText WorkbookProbe::NumberFormat(const HeapText& sheet, const HeapText& address) {
    return ComGetText(Range(sheet, address), "NumberFormat");
}

int WorkbookProbe::ShapeCount(const HeapText& sheet) {
    return static_cast<int>(ComGetNumber(ComGetObject(Sheet(sheet), "Shapes"), "Count"));
}

void WorkbookProbe::SetFontSize(const HeapText& sheet, const HeapText& address, double size) {
    ComPutProperty(ComGetObject(Range(sheet, address), "Font"), "Size", arg::Dbl(size));
}

HeapText WorkbookProbe::RangeMember(const HeapText& sheet, const HeapText& address,
                                    const char* member, const char* object) {
    ObjectCell range = Range(sheet, address);
    // With no object, the member is read off the range itself; otherwise it is read off the named
    // sub-object, such as Font.
    if (object == nullptr)
        return ComGetText(range, member);
    return ComGetText(ComGetObject(range, object), member);
}

HeapText WorkbookProbe::WorkbookMember(const char* member) {
    return ComGetText(ComGetObject(app_, "ActiveWorkbook"), member);
}

void WorkbookProbe::SetCell(const HeapText& sheet, const HeapText& address, const HeapText& value) {
    // Unlike SetFontSize, a failed write here marks the test failed and names the sheet and
    // address.
    EXPECT_TRUE(ComPutProperty(Range(sheet, address), "Value", arg::Text(value)))
        << sheet << "!" << address;
}

HeapText WorkbookProbe::SheetMember(const HeapText& sheet, const char* member) {
    return ComGetText(Sheet(sheet), member);
}
