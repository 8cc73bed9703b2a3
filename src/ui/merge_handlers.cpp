// The three merge buttons of the third page. Each gathers the rows of every other
// sheet (name in A, sex in B, count in C, from row 2 on) into the sheet "合并的表",
// under the header 姓名 / 性别 / 个数. They differ only in what a row whose name is
// already there does: merge 1 adds its count to that row, merge 2 leaves it out, merge 3
// does not look and appends it. They read no unit and show nothing.
//
// Every cell read, write, used-row count and look-up is one automation call chain;
// nothing is batched, so a merge costs a few calls per source row.
#include "ui/handlers.h"

#include <memory>

#include "automation/cell_operations.h"
#include "automation/search_operations.h"
#include "automation/workbook_operations.h"
#include "pattern/regex_matcher.h"
#include "platform/text/number_text.h"
#include "ui/handler_steps.h"

namespace {

const char* const MergedSheet = "合并的表";
const char* const NameHeader = "姓名";
const char* const SexHeader = "性别";
const char* const CountHeader = "个数";

// Row 1 of a source sheet is its header and is never read.
const int FirstSourceRow = 2;
// Find looks through the cell values, in column A from row 2 on, starting after A2.
const int LookInValues = -4163;
const char* const LookUpStartCell = "A2";
// The found cell's row number is the first run of digits in its address.
const char* const RowNumberPattern = "\\d+";

struct SourceRow {
    HeapText name;
    HeapText sex;
    int count = 0;
};

// Row numbers are worked out in double precision and written with ToText(double),
// which gives plain digits for every whole number here (row 2 gives "A2").
HeapText CellAddress(const char* column, double row) {
    return column + ToText(row);
}

// The common start: the target found by its exact name or added, and its header
// written again on every run. Returns the target's position.
int PrepareMergedSheet() {
    const int target = FindOrAddSheetNamed(MergedSheet);
    WriteCellValue(target, "A1", NameHeader);
    WriteCellValue(target, "B1", SexHeader);
    WriteCellValue(target, "C1", CountHeader);
    return target;
}

// The row walk: every sheet but the target (known by its position), rows 2 to the
// sheet's used-row count, the three cells read in the order A, B, C before the
// merge's rule sees the row. The sheet count and each used-row count are read once.
template <typename Rule> void WalkSourceRows(int target, Rule applyRule) {
    const int sheets = GetSheetCount();
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        if (sheet == target)
            continue;
        const double lastRow = GetUsedRowCount(sheet);
        for (double row = FirstSourceRow; row <= lastRow; ++row) {
            SourceRow source;
            source.name = ReadCellValue(sheet, CellAddress("A", row));
            source.sex = ReadCellValue(sheet, CellAddress("B", row));
            source.count = ToInteger(ReadCellValue(sheet, CellAddress("C", row)));
            applyRule(source);
        }
    }
}

// Appends after the target's last used row, counted anew for every row so that rows
// appended earlier in this run or in earlier runs are all behind it.
void AppendRow(int target, const SourceRow& source) {
    const double row = GetUsedRowCount(target) + 1.0;
    WriteCellValue(target, CellAddress("A", row), source.name);
    WriteCellValue(target, CellAddress("B", row), source.sex);
    WriteCellValue(target, CellAddress("C", row), ToText(source.count));
}

// The address of a target cell in column A holding the name, or the empty text. The
// range runs from row 2 to one row past the next append row, so the header never
// matches and rows appended in this run are looked through too. Only the name counts.
HeapText LookUpName(int target, const HeapText& name) {
    const double end = GetUsedRowCount(target) + 2.0;
    return FindInRange(target, name, LookInValues, CellAddress("A2:A", end), LookUpStartCell);
}

// Merge 1's rule for a name already present: the count of the found row grows by
// the source count. The sum is formed in double precision, so two 32-bit counts never
// overflow, and it is written as plain digits. A matcher that found no digits leaves
// the address "C", which names no cell: that read and write fail silently.
void AddToFoundRow(int target, RegexMatcher& matcher, const HeapText& found, int count) {
    matcher.Execute(RowNumberPattern, found);
    const HeapText countCell = "C" + matcher.GetMatch(1);
    const double sum = static_cast<double>(ToInteger(ReadCellValue(target, countCell))) + count;
    WriteCellValue(target, countCell, ToText(sum));
}

} // namespace

void OnMergeSheetsAddCountsClick() {
    // One matcher for the whole run; it brackets its life with the COM library's
    // initialisation on this thread.
    auto matcher = std::make_unique<RegexMatcher>();
    matcher->Init();

    const int target = PrepareMergedSheet();
    WalkSourceRows(target, [&](const SourceRow& source) {
        const HeapText found = LookUpName(target, source.name);
        if (found.empty())
            AppendRow(target, source);
        else
            AddToFoundRow(target, *matcher, found, source.count);
    });

    matcher->Dispose();
}

void OnMergeSheetsSkipDuplicatesClick() {
    const int target = PrepareMergedSheet();
    WalkSourceRows(target, [&](const SourceRow& source) {
        if (LookUpName(target, source.name).empty())
            AppendRow(target, source);
    });
}

void OnMergeSheetsAppendAllClick() {
    const int target = PrepareMergedSheet();
    WalkSourceRows(target, [&](const SourceRow& source) { AppendRow(target, source); });
}
