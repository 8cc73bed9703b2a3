// How a cell's value reads on screen under its number format.
#pragma once

#include <string>
#include <string_view>

enum class CellValueKind { Empty, Number, Text, Logical, Error };

// A cell's value as the display needs it. `text` is the text of a Text cell or the
// error's text ("#DIV/0!") of an Error cell.
struct CellValueView {
    CellValueKind kind = CellValueKind::Empty;
    double number = 0;
    bool logical = false;
    std::wstring_view text;
};

// The text shown in a cell. Formats with a "* " fill (the accounting layout) stretch
// the text to the cell's width at `fillAt`: what comes before stays at the left edge,
// the rest at the right.
struct DisplayText {
    static constexpr size_t kNoFill = std::wstring::npos;

    std::wstring text;
    size_t fillAt = kNoFill;

    bool HasFill() const { return fillAt != kNoFill; }
};

// The text a cell shows for `value` under `numberFormat`. The formats a user of this
// application sets most (General, fixed decimals, currency, the four-section
// accounting format, dates, times, percentages, fractions, scientific, text) read as a
// spreadsheet shows them; any other format shows numbers in the general form. Numbers
// under the date and time formats are serial dates (1 = 1 January 1900).
DisplayText FormatForDisplay(const CellValueView& value, std::wstring_view numberFormat);

// A number in the general form: at most eleven characters, scientific beyond.
std::wstring GeneralNumberText(double number);
