#include "automation/search_operations.h"

#include <utility>

#include "automation/sheet_chain.h"

namespace {

// SpecialCells' kind for the cells a filter leaves visible.
const int VisibleCells = 12;

// Address(False, False): relative, without dollar signs.
HeapText RelativeAddress(ObjectCell cell) {
    return ReadTextAndRelease(std::move(cell), "Address", {arg::Bool(false), arg::Bool(false)});
}

// One search of `range` from the cell `start`, each taken through a chain of its own
// (the start cell as a variant, so that one naming nothing goes out as left out).
// `search` makes the Find, FindNext or FindPrevious call on the range.
template <typename Search>
HeapText SearchRange(int sheet, const char* rangeMember, const HeapText& range,
                     const HeapText& start, Search search) {
    ObjectCell searched = SheetRange(sheet, rangeMember, range);
    VariantCell after = SheetRangeVariant(sheet, rangeMember, start);
    ObjectCell found = search(searched, after);
    ReleaseObject(searched);
    ClearVariant(after);
    return RelativeAddress(std::move(found));
}

// FindNext or FindPrevious. Only the start cell goes along: the application keeps
// what was sought from its last Find.
HeapText ContinueSearch(int sheet, const char* direction, const HeapText& range,
                        const HeapText& start) {
    return SearchRange(sheet, "Range", range, start,
                       [direction](const ObjectCell& searched, const VariantCell& after) {
                           return ComCallObject(searched, direction, {arg::Var(after)});
                       });
}

} // namespace

// Find gets exactly three arguments; how it matches (whole cell or not, case, order)
// is left to the application's own settings.
HeapText FindInRange(int sheet, const HeapText& sought, int lookIn, const HeapText& range,
                     const HeapText& start) {
    return SearchRange(
        sheet, "RANGE", range, start, [&](const ObjectCell& searched, const VariantCell& after) {
            return ComCallObject(searched, "Find",
                                 {arg::Text(sought), arg::Var(after), arg::Int(lookIn)});
        });
}

HeapText FindNextInRange(int sheet, const HeapText& range, const HeapText& start) {
    return ContinueSearch(sheet, "FindNext", range, start);
}

HeapText FindPreviousInRange(int sheet, const HeapText& range, const HeapText& start) {
    return ContinueSearch(sheet, "FindPrevious", range, start);
}

ObjectCell AutoFilterRange(int sheet, const HeapText& range, int field, const TextArray& criteria,
                           const HeapText& secondCriterion, int op) {
    VariantCell criteriaList;
    if (!secondCriterion.empty()) {
        ObjectCell filtered = SheetRange(sheet, "RANGE", range);
        ObjectCell dropped = ComCallObject(
            filtered, "AutoFilter",
            {arg::Int(field), arg::Text(criteria[1]), arg::Int(op), arg::Text(secondCriterion)});
        ReleaseObject(dropped);
        ReleaseObject(filtered);
    } else {
        AssignVariant(criteriaList, criteria);
        ObjectCell filtered = SheetRange(sheet, "RANGE", range);
        VariantCell dropped = ComCallVariant(
            filtered, "AutoFilter", {arg::Int(field), arg::Var(criteriaList), arg::Int(op)});
        ClearVariant(dropped);
        ReleaseObject(filtered);
    }

    ObjectCell filtered = SheetRange(sheet, "RANGE", range);
    ObjectCell visible = ComCallObject(filtered, "SpecialCells", {arg::Int(VisibleCells)});
    ReleaseObject(filtered);
    ClearVariant(criteriaList);
    return visible;
}
