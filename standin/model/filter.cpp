/*
 * Evaluates AutoFilter conditions against cell values and hides the rows that fail.
 * ApplyAutoFilter walks the data rows below the header and tests each filtered field's cell with
 * ConditionMatches. ConditionMatches either looks the value's text up in a list or combines one or
 * two criteria read by CriterionMatches. RemoveAutoFilter unhides the filter's rows and drops the
 * filter, and CurrentRegion grows the filled block around a cell.
 */
#include "model/filter.h"

#include <cwchar>

#include "model/cell_text.h"
#include "model/wildcard.h"

bool CriterionMatches(const std::wstring& criterion, const CellValue& value) {
    // Two-character operators come first, so ">=5" is not read as ">" with the operand "=5".
    static const wchar_t* const operators[] = {L">=", L"<=", L"<>", L">", L"<", L"="};
    std::wstring op = L"=";
    std::wstring operand = criterion;
    for (const wchar_t* candidate : operators) {
        std::size_t length = std::wcslen(candidate);
        if (criterion.compare(0, length, candidate) == 0) {
            op = candidate;
            operand = criterion.substr(length);
            break;
        }
    }
    std::wstring text = GeneralText(value);
    // An operator with nothing after it tests for blank; ">" or "<" alone match nothing. An empty
    // criterion lands here with "=", so it matches blank cells.
    if (operand.empty()) {
        bool blank = text.empty();
        return op == L"=" ? blank : op == L"<>" ? !blank : false;
    }
    double number;
    bool numeric = ReadNumber(operand, number);
    if (op == L"=" || op == L"<>") {
        bool equal;
        // A numeric operand against a number compares by value, so "=5" matches 5.0. Every other
        // case matches the operand as a pattern against the value's general text.
        if (numeric && value.kind == ValueKind::Number)
            equal = value.number == number;
        else
            equal = WildcardMatches(operand, text, false);
        return op == L"=" ? equal : !equal;
    }
    int order;
    // Ordering needs matching kinds: a numeric operand meets only numbers and a text operand only
    // texts. So ">10" never passes a text cell, and ">a" never passes a number.
    if (numeric) {
        if (value.kind != ValueKind::Number)
            return false;
        order = value.number < number ? -1 : value.number > number ? 1 : 0;
    } else {
        if (value.kind != ValueKind::Text)
            return false;
        // Texts are ordered without regard to case.
        order = _wcsicmp(text.c_str(), operand.c_str());
    }
    if (op == L">")
        return order > 0;
    if (op == L"<")
        return order < 0;
    if (op == L">=")
        return order >= 0;
    return order <= 0;
}

bool ConditionMatches(const FilterCondition& condition, const CellValue& value) {
    if (condition.kind == FilterCondition::Kind::Values) {
        std::wstring text = GeneralText(value);
        // A Values list matches on the general text with case ignored, so a list holding "1"
        // matches the number 1.
        for (const std::wstring& allowed : condition.values)
            if (_wcsicmp(allowed.c_str(), text.c_str()) == 0)
                return true;
        return false;
    }
    bool first = CriterionMatches(condition.criteria1, value);
    if (condition.criteria2.empty())
        return first;
    bool second = CriterionMatches(condition.criteria2, value);
    return condition.orJoin ? first || second : first && second;
}

void ApplyAutoFilter(Sheet& sheet) {
    if (!sheet.autoFilter)
        return;
    const AutoFilterState& filter = *sheet.autoFilter;
    const Area& area = filter.area;
    // Starts below the header row, which this loop never hides. Field numbers count from the
    // area's left column, so field 1 is area.left.
    for (int row = area.top + 1; row <= area.bottom; ++row) {
        bool passes = true;
        for (const auto& [field, condition] : filter.fields) {
            const Cell* cell = sheet.Find(CellRef{row, area.left + field - 1});
            if (!ConditionMatches(condition, cell ? cell->value : CellValue{})) {
                passes = false;
                break;
            }
        }
        // Rows that pass are unhidden, so reapplying after a condition is relaxed brings those
        // rows back.
        if (passes)
            sheet.hiddenRows.erase(row);
        else
            sheet.hiddenRows.insert(row);
    }
}

void RemoveAutoFilter(Sheet& sheet) {
    if (!sheet.autoFilter)
        return;
    const Area area = sheet.autoFilter->area;
    // Unlike ApplyAutoFilter, this loop also covers the header row.
    for (int row = area.top; row <= area.bottom; ++row)
        sheet.hiddenRows.erase(row);
    sheet.autoFilter.reset();
}

Area CurrentRegion(const Sheet& sheet, const CellRef& ref) {
    Area region = Area::Cell(ref.row, ref.column);
    auto filled = [&](int row, int column) {
        const Cell* cell = IsValidCell(row, column) ? sheet.Find(CellRef{row, column}) : nullptr;
        return cell && cell->HasContent();
    };
    // Grow by any filled cell touching the region, edges and corners included.
    for (bool grew = true; grew;) {
        grew = false;
        auto rowHas = [&](int row) {
            for (int c = region.left - 1; c <= region.right + 1; ++c)
                if (filled(row, c))
                    return true;
            return false;
        };
        auto columnHas = [&](int column) {
            for (int r = region.top - 1; r <= region.bottom + 1; ++r)
                if (filled(r, column))
                    return true;
            return false;
        };
        if (region.top > 1 && rowHas(region.top - 1)) {
            --region.top;
            grew = true;
        }
        if (region.bottom < kMaxRows && rowHas(region.bottom + 1)) {
            ++region.bottom;
            grew = true;
        }
        if (region.left > 1 && columnHas(region.left - 1)) {
            --region.left;
            grew = true;
        }
        if (region.right < kMaxColumns && columnHas(region.right + 1)) {
            ++region.right;
            grew = true;
        }
    }
    return region;
}
