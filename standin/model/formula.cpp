/*
 * Evaluates a small formula language against a sheet by recursive descent, with Expression
 * handling + and -, Term handling * and /, and Factor handling signs, parentheses, numbers, SUM
 * calls and single-cell references. All of these advance one shared cursor, pos_, through the
 * text. A text the grammar cannot read gives nullopt, while bad operands and division by zero give
 * error values (#VALUE!, #DIV/0!) that flow on as ordinary results. RecalculateSheet re-evaluates
 * every formula cell in repeated passes until no value changes or four passes are done.
 */
#include "model/formula.h"

#include <cmath>
#include <cwctype>
#include <vector>

#include "model/address.h"
#include "model/sheet.h"

namespace {

// Recursive descent over the formula text; any surprise gives up (nullopt).
class Evaluator {
  public:
    // The evaluator holds references to the sheet and the text, so both must outlive it; in
    // EvaluateFormula the caller's arguments do.
    Evaluator(const Sheet& sheet, const std::wstring& text) : sheet_(sheet), text_(text) {}

    std::optional<CellValue> Run() {
        // Success needs the whole text to be consumed, so "=1 2" gives nullopt because "2" is left
        // over after the expression.
        pos_ = 1; // after "="
        auto value = Expression();
        SkipSpace();
        if (!value || pos_ != text_.size())
            return std::nullopt;
        return value;
    }

  private:
    void SkipSpace() {
        while (pos_ < text_.size() && text_[pos_] == L' ')
            ++pos_;
    }
    // Skips spaces, then consumes `ch` only if it comes next; callers use the result both to test
    // for a character and to consume it.
    bool Take(wchar_t ch) {
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == ch) {
            ++pos_;
            return true;
        }
        return false;
    }

    // An empty value counts as 0, true as 1 and false as 0; any other kind sets `error`. The flag
    // is only ever set, never cleared, so a single flag can collect the failure of either operand.
    static std::optional<double> AsNumber(const CellValue& v, bool& error) {
        switch (v.kind) {
        case ValueKind::Empty:
            return 0.0;
        case ValueKind::Number:
            return v.number;
        case ValueKind::Boolean:
            return v.boolean ? 1.0 : 0.0;
        default:
            error = true;
            return std::nullopt;
        }
    }

    // Error operands pass through unchanged, the left one first, so two error operands give the
    // left one's error. Any op other than + - * is taken as division, and a zero divisor gives
    // #DIV/0! (7 / 0 → #DIV/0!).
    std::optional<CellValue> Arithmetic(const CellValue& a, const CellValue& b, wchar_t op) {
        if (a.kind == ValueKind::Error)
            return a;
        if (b.kind == ValueKind::Error)
            return b;
        bool error = false;
        // Both conversions run before the flag is checked, so a bad operand on either side is
        // enough to give #VALUE!.
        auto x = AsNumber(a, error), y = AsNumber(b, error);
        if (error)
            return CellValue::Error(L"#VALUE!");
        double result = 0;
        switch (op) {
        case L'+':
            result = *x + *y;
            break;
        case L'-':
            result = *x - *y;
            break;
        case L'*':
            result = *x * *y;
            break;
        default:
            if (*y == 0)
                return CellValue::Error(L"#DIV/0!");
            result = *x / *y;
        }
        return CellValue::Number(result);
    }

    // Left-associative: "=10-3-2" takes the Term 10, then 10-3 = 7, then 7-2 = 5. If a Term fails,
    // the loop stops and nullopt is returned.
    std::optional<CellValue> Expression() {
        auto left = Term();
        while (left) {
            SkipSpace();
            if (pos_ >= text_.size() || (text_[pos_] != L'+' && text_[pos_] != L'-'))
                break;
            wchar_t op = text_[pos_++];
            auto right = Term();
            if (!right)
                return std::nullopt;
            left = Arithmetic(*left, *right, op);
        }
        return left;
    }

    // Same loop one precedence level higher, so in "=2+3*4" this Term returns 12 and Expression
    // then adds 2 to get 14.
    std::optional<CellValue> Term() {
        auto left = Factor();
        while (left) {
            SkipSpace();
            if (pos_ >= text_.size() || (text_[pos_] != L'*' && text_[pos_] != L'/'))
                break;
            wchar_t op = text_[pos_++];
            auto right = Factor();
            if (!right)
                return std::nullopt;
            left = Arithmetic(*left, *right, op);
        }
        return left;
    }

    // A reference or range at pos_, as written ("A1", "$B$3", "A1:B5").
    std::optional<Area> Reference() {
        // Takes the longest run of ASCII letters, digits, '$' and ':'. Anything other than exactly
        // one parsed area rewinds the cursor so that the caller can try another reading.
        std::size_t start = pos_;
        while (pos_ < text_.size() &&
               (std::iswalnum(text_[pos_]) || text_[pos_] == L'$' || text_[pos_] == L':') &&
               text_[pos_] < 128)
            ++pos_;
        std::vector<Area> areas;
        if (!ParseAddress(text_.substr(start, pos_ - start), areas) || areas.size() != 1) {
            pos_ = start;
            return std::nullopt;
        }
        return areas.front();
    }

    // Entered with pos_ at "("; "SUM()" gives 0. Range arguments add only their number cells,
    // skipping text, booleans and empty cells, and return the first error cell found in row order.
    // Expression arguments are converted with AsNumber, so text there gives #VALUE!.
    std::optional<CellValue> Sum() {
        if (!Take(L'('))
            return std::nullopt;
        double total = 0;
        if (Take(L')'))
            return CellValue::Number(total);
        do {
            SkipSpace();
            std::size_t start = pos_;
            if (auto area = Reference()) {
                SkipSpace();
                // A reference followed by anything other than ',' or ')', as in "A1*2", is rewound
                // and read again as part of a full expression below.
                if (pos_ < text_.size() && text_[pos_] != L',' && text_[pos_] != L')') {
                    pos_ = start; // part of a larger expression
                } else {
                    std::optional<CellValue> error;
                    sheet_.ForEachStored(*area, [&](const CellRef&, const Cell& cell) {
                        if (cell.value.kind == ValueKind::Number)
                            total += cell.value.number;
                        else if (cell.value.kind == ValueKind::Error && !error)
                            error = cell.value;
                    });
                    if (error)
                        return error;
                    // In a do-while, `continue` jumps to the Take(',') condition, so the next
                    // argument or the closing parenthesis is handled next.
                    continue;
                }
            }
            auto value = Expression();
            if (!value)
                return std::nullopt;
            if (value->kind == ValueKind::Error)
                return value;
            bool bad = false;
            auto number = AsNumber(*value, bad);
            if (bad)
                return CellValue::Error(L"#VALUE!");
            total += *number;
        } while (Take(L','));
        if (!Take(L')'))
            return std::nullopt;
        return CellValue::Number(total);
    }

    // Unary minus is computed as 0 - value through Arithmetic, so "-A1" on a text cell gives
    // #VALUE!. Unary plus returns its operand unchanged, and nested signs such as "--5" recurse
    // down to 5.
    std::optional<CellValue> Factor() {
        SkipSpace();
        if (pos_ >= text_.size())
            return std::nullopt;
        wchar_t ch = text_[pos_];
        if (ch == L'-' || ch == L'+') {
            ++pos_;
            auto value = Factor();
            if (!value || ch == L'+')
                return value;
            return Arithmetic(CellValue::Number(0), *value, L'-');
        }
        if (ch == L'(') {
            ++pos_;
            auto value = Expression();
            if (!value || !Take(L')'))
                return std::nullopt;
            return value;
        }
        if ((ch >= L'0' && ch <= L'9') || ch == L'.') {
            wchar_t* end = nullptr;
            // wcstod reads the longest numeric prefix it accepts (for example "2.5e1" → 25), and
            // pos_ moves to wherever it stopped.
            double number = std::wcstod(text_.c_str() + pos_, &end);
            pos_ = static_cast<std::size_t>(end - text_.c_str());
            return CellValue::Number(number);
        }
        std::size_t start = pos_;
        std::wstring word;
        // Collects ASCII letters in upper case so that "sum(" and "SUM (" are both recognised. Any
        // other word rewinds to `start` and is read as a reference.
        while (pos_ < text_.size() && std::iswalpha(text_[pos_]) && text_[pos_] < 128)
            word += static_cast<wchar_t>(std::towupper(text_[pos_++]));
        SkipSpace();
        if (word == L"SUM" && pos_ < text_.size() && text_[pos_] == L'(')
            return Sum();
        pos_ = start;
        auto area = Reference();
        // Ranges are accepted only inside SUM. A single reference to a missing or empty cell reads
        // as the number 0.
        if (!area || !area->IsSingleCell())
            return std::nullopt;
        const Cell* cell = sheet_.Find(area->TopLeft());
        if (!cell || cell->value.IsEmpty())
            return CellValue::Number(0);
        return cell->value;
    }

    const Sheet& sheet_;
    const std::wstring& text_;
    std::size_t pos_ = 0;
};

} // namespace

std::optional<CellValue> EvaluateFormula(const Sheet& sheet, const std::wstring& formula) {
    // Needs the "=" plus at least one more character; Run relies on that first character being
    // there.
    if (formula.size() < 2 || formula[0] != L'=')
        return std::nullopt;
    return Evaluator(sheet, formula).Run();
}

void RecalculateSheet(Sheet& sheet) {
    // The refs are collected first, so the loop below walks a fixed list while it rewrites cell
    // values.
    std::vector<CellRef> formulas;
    for (const auto& [ref, cell] : sheet.cells)
        if (!cell.formula.empty())
            formulas.push_back(ref);
    if (formulas.empty())
        return;
    // A few passes settle formulas that read other formulas; cycles simply stop.
    for (int pass = 0; pass < 4; ++pass) {
        bool changed = false;
        // Cells are evaluated in map order, so a formula that reads a formula later in the order
        // only sees its new value on the next pass.
        for (const CellRef& ref : formulas) {
            Cell& cell = sheet.At(ref);
            // A formula the evaluator cannot read stores a default-constructed CellValue as its
            // cached value.
            CellValue value = EvaluateFormula(sheet, cell.formula).value_or(CellValue{});
            if (value != cell.value) {
                cell.value = value;
                changed = true;
            }
        }
        if (!changed)
            break;
    }
}
