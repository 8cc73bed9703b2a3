/*
 * Converts between column numbers and letters, and between A1-style address text and Area
 * rectangles. ParseAddress splits the text at commas and passes each piece to ParseOneArea.
 * ParseOneArea trims the piece, splits it at a colon and reads each side with ParseReference into
 * a row, a column or both; both sides must be the same kind. FormatArea works the other way: it
 * picks whole-column, whole-row or cell notation from the area's extent and adds dollar signs
 * where asked.
 */
#include "model/address.h"

#include <cwctype>

// Bijective base 26: subtracting one before each step makes 26 give Z rather than a zero digit.
// For 28, the digit (27 % 26) = 1 gives B and column becomes 1; the next digit 0 gives A, so "AB".
// Zero or a negative column yields the empty string.
std::wstring ColumnName(int column) {
    std::wstring letters;
    while (column > 0) {
        int digit = (column - 1) % 26;
        letters.insert(letters.begin(), static_cast<wchar_t>(L'A' + digit));
        column = (column - 1) / 26;
    }
    return letters;
}

int ColumnFromLetters(const std::wstring& letters) {
    // Refusing more than three letters keeps the running value small. Three letters reach at most
    // 18278 ("ZZZ"), which the final check still tests against kMaxColumns.
    if (letters.empty() || letters.size() > 3)
        return 0;
    int column = 0;
    for (wchar_t ch : letters) {
        wchar_t upper = static_cast<wchar_t>(std::towupper(ch));
        if (upper < L'A' || upper > L'Z')
            return 0;
        column = column * 26 + (upper - L'A' + 1);
    }
    return column <= kMaxColumns ? column : 0;
}

namespace {

std::wstring Dollar(bool absolute) {
    return absolute ? L"$" : L"";
}

// One side of an address: a cell, a whole column or a whole row.
struct Reference {
    int row = 0;    // 0: no row given (a whole column)
    int column = 0; // 0: no column given (a whole row)
};

bool ParseReference(const std::wstring& text, Reference& out) {
    std::size_t i = 0;
    // A dollar may come before the letters and again before the digits. It is only skipped, since
    // the parse keeps no absolute flags.
    auto skipDollar = [&] {
        if (i < text.size() && text[i] == L'$')
            ++i;
    };
    skipDollar();
    std::size_t lettersStart = i;
    // The below-128 test keeps non-ASCII letters that iswalpha accepts out of the column part;
    // such a character then fails the end-of-text check.
    while (i < text.size() && std::iswalpha(text[i]) && text[i] < 128)
        ++i;
    std::wstring letters = text.substr(lettersStart, i - lettersStart);
    if (!letters.empty())
        skipDollar();
    else if (lettersStart > 0 && i == lettersStart) {
        // "$3": a dollar before a row number is fine too.
    }
    std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9')
        ++i;
    std::wstring digits = text.substr(digitsStart, i - digitsStart);
    // Leftover characters fail, and so does a text with neither letters nor digits, such as "" or
    // "$".
    if (i != text.size() || (letters.empty() && digits.empty()))
        return false;
    Reference ref;
    if (!letters.empty()) {
        ref.column = ColumnFromLetters(letters);
        if (ref.column == 0)
            return false;
    }
    if (!digits.empty()) {
        // Seven digits keep the number below ten million, so stoi cannot overflow. The range check
        // then rejects 0 and rows past kMaxRows.
        if (digits.size() > 7)
            return false;
        ref.row = std::stoi(digits);
        if (ref.row < 1 || ref.row > kMaxRows)
            return false;
    }
    out = ref;
    return true;
}

std::wstring Trimmed(const std::wstring& text) {
    std::size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return L"";
    std::size_t last = text.find_last_not_of(L" \t");
    return text.substr(first, last - first + 1);
}

bool ParseOneArea(const std::wstring& raw, Area& out) {
    std::wstring text = Trimmed(raw);
    std::size_t colon = text.find(L':');
    Reference a, b;
    if (colon == std::wstring::npos) {
        if (!ParseReference(text, a))
            return false;
        b = a;
    } else if (!ParseReference(text.substr(0, colon), a) ||
               !ParseReference(text.substr(colon + 1), b)) {
        return false;
    }
    // A side with both parts is a cell, one without a row is a column, and one without a column is
    // a row. Mixed kinds, as in "A1:3" or "A:3", reach the last branch and fail. Corners are
    // sorted, so "B5:A1" gives top 1, left 1, bottom 5, right 2.
    bool aCell = a.row && a.column, bCell = b.row && b.column;
    bool aColumn = !a.row, bColumn = !b.row;
    bool aRow = !a.column, bRow = !b.column;
    if (aCell && bCell) {
        out = Area{std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row),
                   std::max(a.column, b.column)};
    } else if (aColumn && bColumn) {
        out = Area::WholeColumns(std::min(a.column, b.column), std::max(a.column, b.column));
    } else if (aRow && bRow) {
        out = Area::WholeRows(std::min(a.row, b.row), std::max(a.row, b.row));
    } else {
        return false;
    }
    return true;
}

} // namespace

// An area that spans every row and every column fails both of the first tests and is written in
// cell form, A1:XFD1048576. Row dollars go before numbers and column dollars before letters.
std::wstring FormatArea(const Area& area, bool rowAbsolute, bool columnAbsolute) {
    const std::wstring r = Dollar(rowAbsolute), c = Dollar(columnAbsolute);
    if (area.IsWholeColumns() && !area.IsWholeRows())
        return c + ColumnName(area.left) + L":" + c + ColumnName(area.right);
    if (area.IsWholeRows() && !area.IsWholeColumns())
        return r + std::to_wstring(area.top) + L":" + r + std::to_wstring(area.bottom);
    std::wstring first = c + ColumnName(area.left) + r + std::to_wstring(area.top);
    if (area.IsSingleCell())
        return first;
    return first + L":" + c + ColumnName(area.right) + r + std::to_wstring(area.bottom);
}

// An empty text, an empty piece between commas or a trailing comma fails, because the trimmed
// piece has neither letters nor digits. Areas collect in a local vector, so out is replaced only
// when every piece parses.
bool ParseAddress(const std::wstring& text, std::vector<Area>& out) {
    std::vector<Area> areas;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(L',', start);
        Area area;
        if (!ParseOneArea(text.substr(start, comma == std::wstring::npos ? std::wstring::npos
                                                                         : comma - start),
                          area))
            return false;
        areas.push_back(area);
        if (comma == std::wstring::npos)
            break;
        start = comma + 1;
    }
    out = std::move(areas);
    return true;
}
