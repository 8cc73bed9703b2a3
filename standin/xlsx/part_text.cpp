/*
 * Converts cell texts between the model's wide strings and the parts' UTF-8 with _xHHHH_ escapes.
 * Also converts numbers, integers and booleans to and from their part spellings. Numbers go
 * through from_chars and snprintf with '.' as the decimal point, and each parser accepts only a
 * whole text.
 */
#include "xlsx/part_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "xlsx/utf8.h"

namespace {

int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// "_xHHHH_" at `at`; the code unit it names, or -1.
int EscapeAt(std::wstring_view text, std::size_t at) {
    // An escape is exactly seven units: '_', 'x', four hex digits of either case, '_'.
    if (at + 7 > text.size() || text[at] != L'_' || text[at + 1] != L'x' || text[at + 6] != L'_')
        return -1;
    int value = 0;
    for (std::size_t k = 2; k < 6; ++k) {
        int digit = HexValue(text[at + k]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

bool XmlCanCarry(wchar_t c) {
    return c == L'\t' || c == L'\n' || c == L'\r' || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

} // namespace

std::wstring DecodePartText(std::string_view utf8) {
    std::wstring wide = WideFromUtf8(utf8);
    // A text without "_x" cannot hold an escape and is returned unchanged.
    if (wide.find(L"_x") == std::wstring::npos)
        return wide;
    std::wstring out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        int unit = EscapeAt(wide, i);
        if (unit >= 0) {
            out += static_cast<wchar_t>(unit);
            // Together with the loop's own step, this skips all seven units of the escape, so
            // "_x000D_" becomes a carriage return.
            i += 6;
        } else {
            out += wide[i];
        }
    }
    return out;
}

std::string EncodePartText(std::wstring_view text) {
    std::wstring escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        // An underscore that would start an escape is itself escaped. The text "_x0041_" is
        // written "_x005F_x0041_" and decodes back to "_x0041_", not "A".
        if (c == L'_' && EscapeAt(text, i) >= 0) {
            escaped += L"_x005F_";
        } else if (!XmlCanCarry(c)) {
            wchar_t code[8];
            // Eight units hold the seven of "_xHHHH_" plus the terminator; U+0001 becomes
            // "_x0001_".
            std::swprintf(code, 8, L"_x%04X_", static_cast<unsigned>(c));
            escaped += code;
        } else {
            escaped += c;
        }
    }
    // Surrogate pairs pass through; lone surrogates become U+FFFD in UTF-8.
    return Utf8FromWide(escaped);
}

namespace {

// Locale-independent, unlike strtod: a part's decimal point is always '.'.
bool ReadsAs(std::string_view text, double& value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

} // namespace

std::string NumberText(double value) {
    char text[32];
    // Tries 15, 16, then 17 significant digits and keeps the first that reads back exactly. 0.1
    // stops at 15 as "0.1"; a value no attempt matches keeps the 17-digit text.
    for (int precision = 15; precision <= 17; ++precision) {
        int length = std::snprintf(text, sizeof text, "%.*g", precision, value);
        double back = 0;
        if (ReadsAs(std::string_view(text, static_cast<std::size_t>(length)), back) &&
            back == value)
            break;
    }
    return text;
}

bool ParseNumber(std::string_view text, double& value) {
    // A leading '+' is dropped here because from_chars does not accept one.
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    if (text.empty() || text.size() > 64)
        return false;
    // from_chars also takes "inf" and "nan", which a part never holds.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return false;
    // The character check lets signs and exponent letters through in any position. from_chars then
    // demands one well-formed number spanning the whole text.
    return ReadsAs(text, value) && std::isfinite(value);
}

bool ParseInteger(std::string_view text, long long low, long long high, long long& value) {
    std::size_t i = 0;
    bool negative = false;
    // The sign is read once, and the loop rejects any further sign. A text that is only a sign, or
    // longer than 20 characters, fails.
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == text.size() || text.size() > 20)
        return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
        if (v > 4000000000000000000LL)
            return false;
    }
    v = negative ? -v : v;
    if (v < low || v > high)
        return false;
    value = v;
    return true;
}

bool ParseBoolean(const std::string* text, bool otherwise) {
    // An absent attribute, or any spelling other than the four, gives `otherwise`.
    if (!text)
        return otherwise;
    if (*text == "1" || *text == "true")
        return true;
    if (*text == "0" || *text == "false")
        return false;
    return otherwise;
}
