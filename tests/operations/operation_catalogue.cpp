/*
 * Builds the one table of spreadsheet operations that the empty-reference and sheet-zero tests
 * walk through. Each entry wraps a single call with fixed arguments in a function that takes a
 * sheet index and returns text. Void turns a call into the empty text, Number turns its result
 * into decimal digits, and Held reduces a variant or object to "<empty>" or "<held>" after freeing
 * it. Beside each entry stands the text it gives when every step fails. The table is a
 * function-local static, built on the first call and shared by every caller.
 */
#include "operation_catalogue.h"

#include "automation/cell_operations.h"
#include "automation/format_operations.h"
#include "automation/picture_operations.h"
#include "automation/search_operations.h"
#include "automation/workbook_operations.h"

namespace {

// Returned by both Held overloads and also used as the failure value of the variant and object
// entries, so all of them must refer to this one constant.
const std::string Empty = "<empty>";

// Emptiness is read first, and then the variant is cleared, so each run frees whatever the
// operation returned before answering.
std::string Held(VariantCell value) {
    const bool empty = IsVariantEmpty(value);
    ClearVariant(value);
    return empty ? Empty : "<held>";
}

// Same as the variant overload: the object is released after its emptiness is read.
std::string Held(ObjectCell object) {
    const bool empty = IsObjectEmpty(object);
    ReleaseObject(object);
    return empty ? Empty : "<held>";
}

// Runs the operation only for its effects and answers the empty text, which is why every Void
// entry's failure value is "".
template <typename Operation> std::function<std::string(int)> Void(Operation operation) {
    return [operation](int sheet) {
        operation(sheet);
        return std::string();
    };
}

// std::to_string turns a zero result into "0", which is the failure value of every Number entry.
template <typename Operation> std::function<std::string(int)> Number(Operation operation) {
    return [operation](int sheet) { return std::to_string(operation(sheet)); };
}

// Value-initialisation leaves every flag false; flags 1 to 3 are then set, so the call passes a
// non-default set.
SheetProtectionFlags SomeFlags() {
    SheetProtectionFlags flags{};
    flags[1] = flags[2] = flags[3] = true;
    return flags;
}

} // namespace

// Exactly 49 entries, a count pinned by the empty-reference test, so adding or removing one means
// changing that test. Eight entries have takesSheet false; they ignore the index, and the
// sheet-zero test skips them. GetAlignment's failure value is the not-aligned text rather than "",
// since that is what it answers when the read fails.
const std::vector<OperationCase>& AllOperations() {
    static const std::vector<OperationCase> operations = {
        {"SaveWorkbook", false, Void([](int) { SaveWorkbook(); }), ""},
        {"SaveAndCloseWorkbooks", false, Void([](int) { SaveAndCloseWorkbooks(); }), ""},
        {"OpenWorkbook", false, Void([](int) { OpenWorkbook("C:\\nowhere\\book.xlsx"); }), ""},
        {"GetSheetCount", false, Number([](int) { return GetSheetCount(); }), "0"},
        {"GetSheetName", true, [](int s) { return GetSheetName(s); }, ""},
        {"GetSheetIndex", false, Number([](int) { return GetSheetIndex("Sheet1"); }), "0"},
        {"AddSheet", false, Void([](int) { AddSheet("新表", 1); }), ""},
        {"SetSheetName", true, Void([](int s) { SetSheetName(s, "改名"); }), ""},
        {"DeleteSheet", true, Void([](int s) { DeleteSheet(s); }), ""},
        {"ProtectSheet", true, Void([](int s) { ProtectSheet(s, "pw", SomeFlags()); }), ""},
        {"UnprotectSheet", true, Void([](int s) { UnprotectSheet(s, "pw"); }), ""},
        {"ProtectWorkbook", false, Void([](int) { ProtectWorkbook("pw", true, true); }), ""},
        {"UnprotectWorkbook", false, Void([](int) { UnprotectWorkbook("pw"); }), ""},

        {"WriteCellValue", true, Void([](int s) { WriteCellValue(s, "A1", "x"); }), ""},
        {"ReadCellValue", true, [](int s) { return ReadCellValue(s, "A1"); }, ""},
        {"SetFormula", true, Void([](int s) { SetFormula(s, "A1", "=1+1"); }), ""},
        {"GetUsedRowCount", true, Number([](int s) { return GetUsedRowCount(s); }), "0"},
        {"GetUsedColumnCount", true, Number([](int s) { return GetUsedColumnCount(s); }), "0"},
        {"CountFilledInColumn", true, Number([](int s) { return CountFilledInColumn(s, "A"); }),
         "0"},
        {"CountFilledInRow", true, Number([](int s) { return CountFilledInRow(s, "1"); }), "0"},
        {"CutRange", true, Void([](int s) { CutRange(s, "A1:B2", "D1:E2"); }), ""},
        {"CopyRange", true, Void([](int s) { CopyRange(s, "A1:B2", "D1:E2"); }), ""},
        {"PasteRange", true, Void([](int s) { PasteRange(s, "F1"); }), ""},
        {"MergeRange", true, Void([](int s) { MergeRange(s, "A1:B2", false); }), ""},
        {"DeleteColumn", true, Void([](int s) { DeleteColumn(s, "A"); }), ""},
        {"DeleteRow", true, Void([](int s) { DeleteRow(s, 1); }), ""},
        {"DeleteRange", true, Void([](int s) { DeleteRange(s, "A1:B2"); }), ""},
        {"ClearRow", true, Void([](int s) { ClearRow(s, 1); }), ""},
        {"ClearColumn", true, Void([](int s) { ClearColumn(s, "A"); }), ""},
        {"ClearRange", true, Void([](int s) { ClearRange(s, "A1:B2"); }), ""},
        {"GetRangeAsVariant", true, [](int s) { return Held(GetRangeAsVariant(s, "A1")); }, Empty},

        {"SetFontColor", true, Void([](int s) { SetFontColor(s, "A1", 255); }), ""},
        {"GetFontColor", true, Number([](int s) { return GetFontColor(s, "A1"); }), "0"},
        {"SetFontSize", true, Void([](int s) { SetFontSize(s, "A1", 20); }), ""},
        {"GetFontSize", true, Number([](int s) { return GetFontSize(s, "A1"); }), "0"},
        {"SetFontName", true, Void([](int s) { SetFontName(s, "A1", "宋体"); }), ""},
        {"GetFontName", true, [](int s) { return GetFontName(s, "A1"); }, ""},
        {"SetBackgroundColor", true, Void([](int s) { SetBackgroundColor(s, "A1", 15773696); }),
         ""},
        {"GetBackgroundColor", true, Number([](int s) { return GetBackgroundColor(s, "A1"); }),
         "0"},
        {"SetAlignment", true, Void([](int s) { SetAlignment(s, "A1", 3); }), ""},
        {"GetAlignment", true, [](int s) { return GetAlignment(s, "A1"); }, "未设置对齐"},
        {"SetNumberFormat", true, Void([](int s) { SetNumberFormat(s, "A1", 8); }), ""},
        {"GetNumberFormat", true, [](int s) { return GetNumberFormat(s, "A1"); }, ""},

        {"FindInRange", true, [](int s) { return FindInRange(s, "x", -4163, "A1:C5", "A1"); }, ""},
        {"FindNextInRange", true, [](int s) { return FindNextInRange(s, "A1:C5", "A1"); }, ""},
        {"FindPreviousInRange", true, [](int s) { return FindPreviousInRange(s, "A1:C5", "A1"); },
         ""},
        {"AutoFilterRange", true,
         [](int s) { return Held(AutoFilterRange(s, "A1:C5", 2, {">10"}, "<15", 1)); }, Empty},
        {"ExportRangeAsPicture", true,
         Void([](int s) { ExportRangeAsPicture(s, "A1:B2", 1, 2, "C:\\nowhere\\range.png"); }), ""},
        {"InsertPicture", true,
         Void([](int s) { InsertPicture(s, "C:\\nowhere\\1.png", -1, 0, 0, 0, -1, -1); }), ""},
    };
    // The reference names a static, so it stays valid for the rest of the program.
    return operations;
}
