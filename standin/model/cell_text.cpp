/*
 * Turns typed text into cell values and values back into text. ReadNumber scans the text itself so
 * that only plain decimal forms reach wcstod. ValueFromTypedText tries a number, then TRUE or
 * FALSE, and otherwise keeps the text. GeneralText prints numbers with at most fifteen significant
 * digits.
 */
#include "model/cell_text.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>

bool ReadNumber(const std::wstring& raw, double& out) {
    std::size_t first = raw.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return false;
    std::size_t last = raw.find_last_not_of(L" \t");
    std::wstring text = raw.substr(first, last - first + 1);
    bool percent = false;
    // A trailing percent sign divides the value by 100 after reading, so "50%" gives 0.5.
    if (!text.empty() && text.back() == L'%') {
        percent = true;
        text.pop_back();
    }
    // Only plain decimal notation: digits, one point, an exponent. No hex, no "inf".
    std::size_t i = 0;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        ++i;
    bool digits = false, point = false;
    // Digits and at most one point are accepted in any order, so ".5" and "5." pass. A lone "."
    // has no digits and fails, and a second point stops the scan and then fails the end check.
    for (; i < text.size(); ++i) {
        wchar_t ch = text[i];
        if (ch >= L'0' && ch <= L'9')
            digits = true;
        else if (ch == L'.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return false;
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == L'+' || text[j] == L'-'))
            ++j;
        std::size_t expDigits = j;
        while (j < text.size() && text[j] >= L'0' && text[j] <= L'9')
            ++j;
        // An e with no digits after it, as in "1e", fails rather than reading as 1.
        if (j == expDigits)
            return false;
        i = j;
    }
    if (i != text.size())
        return false;
    double value = std::wcstod(text.c_str(), nullptr);
    // Overflowing input such as "1e999" reads as infinity and is refused.
    if (!std::isfinite(value))
        return false;
    out = percent ? value / 100 : value;
    return true;
}

CellValue ValueFromTypedText(const std::wstring& text) {
    // Only the truly empty text gives an empty cell. Text made only of spaces fails ReadNumber and
    // stays text.
    if (text.empty())
        return CellValue{};
    double number;
    if (ReadNumber(text, number))
        return CellValue::Number(number);
    std::wstring upper;
    for (wchar_t ch : text)
        upper += static_cast<wchar_t>(std::towupper(ch));
    if (upper == L"TRUE")
        return CellValue::Boolean(true);
    if (upper == L"FALSE")
        return CellValue::Boolean(false);
    return CellValue::Text(text);
}

std::wstring GeneralText(const CellValue& value) {
    switch (value.kind) {
    case ValueKind::Empty:
        return L"";
    case ValueKind::Boolean:
        return value.boolean ? L"TRUE" : L"FALSE";
    case ValueKind::Text:
    case ValueKind::Error:
        return value.text;
    case ValueKind::Number: {
        wchar_t buffer[64];
        // %.15g keeps at most 15 significant digits and drops trailing zeros: 0.1 + 0.2 prints as
        // "0.3", and 1e20 prints as "1e+20".
        std::swprintf(buffer, 64, L"%.15g", value.number);
        return buffer;
    }
    }
    return L"";
}
