/*
 * Converts between 1-based row and column numbers and A1-style names, with bijective base-26
 * letters for the column. Names parse back only when they lie within kXlsxMaxRows and
 * kXlsxMaxColumns.
 */
#include "xlsx/cell_reference.h"

#include <algorithm>

// Each step takes (column - 1) % 26, so Z is 26 rather than a zero digit. For 28: digit 1 gives
// "B", then column 1 gives digit 0, "A", for "AB". A column of zero or less gives "".
std::string ColumnLetters(int column) {
    std::string letters;
    while (column > 0) {
        int digit = (column - 1) % 26;
        letters.insert(letters.begin(), static_cast<char>('A' + digit));
        column = (column - 1) / 26;
    }
    return letters;
}

std::string CellName(int row, int column) {
    return ColumnLetters(column) + std::to_string(row);
}

std::string AreaName(const XlsxArea& area) {
    std::string first = CellName(area.firstRow, area.firstColumn);
    if (area.firstRow == area.lastRow && area.firstColumn == area.lastColumn)
        return first;
    return first + ":" + CellName(area.lastRow, area.lastColumn);
}

bool ParseCellName(std::string_view text, int& row, int& column) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '$')
        ++i;
    long long c = 0;
    std::size_t letters = i;
    while (i < text.size() &&
           ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z'))) {
        // Setting bit 0x20 folds an upper-case letter to lower case, so "ab" and "AB" both read as
        // 28. The limit check after each letter stops the sum early.
        c = c * 26 + ((text[i] | 0x20) - 'a' + 1);
        if (c > kXlsxMaxColumns)
            return false;
        ++i;
    }
    if (i == letters)
        return false;
    if (i < text.size() && text[i] == '$')
        ++i;
    long long r = 0;
    std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        r = r * 10 + (text[i] - '0');
        if (r > kXlsxMaxRows)
            return false;
        ++i;
    }
    // Rejects a name with no digits, anything after the digits, and row 0.
    if (i == digits || i != text.size() || r < 1)
        return false;
    row = static_cast<int>(r);
    column = static_cast<int>(c);
    return true;
}

bool ParseAreaName(std::string_view text, XlsxArea& area) {
    std::size_t colon = text.find(':');
    int r1, c1, r2, c2;
    if (colon == std::string_view::npos) {
        if (!ParseCellName(text, r1, c1))
            return false;
        r2 = r1, c2 = c1;
    } else if (!ParseCellName(text.substr(0, colon), r1, c1) ||
               !ParseCellName(text.substr(colon + 1), r2, c2)) {
        return false;
    }
    // Corners are sorted, so "B5:A1" gives rows 1 to 5 and columns 1 to 2, the same area as
    // "A1:B5".
    area = {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
    return true;
}
