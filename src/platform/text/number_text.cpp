#include "platform/text/number_text.h"

#include <climits>
#include <cstdio>

#include "platform/text/gbk_text.h"

HeapText ToText(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

HeapText ToText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.13g", value);
    return buffer;
}

namespace {

// The full-width forms of ASCII (U+FF01..U+FF5E) and the ideographic space, as GBK
// holds them: almost all in row A3, whose second byte minus 0x80 is the ASCII
// character ('０' A3B0 -> '0', '－' A3AD -> '-'). Two of that row are other
// characters (A3A4 is '￥' U+FFE5, A3FE is '￣' U+FFE3), and two forms lie in row A1.
struct HalfWidthOf {
    unsigned char lead, trail;
    char ascii;
};

constexpr HalfWidthOf OutsideTheFullWidthRow[] = {
    {0xA1, 0xA1, ' '}, // ideographic space U+3000
    {0xA1, 0xE7, '$'}, // '＄' U+FF04
    {0xA1, 0xAB, '~'}, // '～' U+FF5E
};

// The ASCII character a two-byte GBK character stands for, or 0 for none.
char HalfWidthForm(unsigned char lead, unsigned char trail) {
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFD && trail != 0xA4)
        return static_cast<char>(trail - 0x80);
    for (const HalfWidthOf& form : OutsideTheFullWidthRow) {
        if (form.lead == lead && form.trail == trail)
            return form.ascii;
    }
    return 0;
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

HeapText ToHalfWidth(const HeapText& text) {
    HeapText half;
    half.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = GbkCharLength(text, at);
        if (length == 2) {
            const char ascii = HalfWidthForm(static_cast<unsigned char>(text[at]),
                                             static_cast<unsigned char>(text[at + 1]));
            if (ascii != 0)
                half += ascii;
            else
                half.append(text, at, 2);
        } else {
            half += text[at];
        }
        at += length;
    }
    return half;
}

int ToInteger(const HeapText& text) {
    const HeapText half = ToHalfWidth(text);
    size_t at = 0;
    while (at < half.size() && IsWhiteSpace(half[at]))
        ++at;
    bool negative = false;
    if (at < half.size() && (half[at] == '+' || half[at] == '-')) {
        negative = half[at] == '-';
        ++at;
    }
    // Saturate rather than wrap: the numbers typed here are sheet indexes, row
    // numbers, sizes and colours, and a wrapped value would silently turn a huge
    // (mistyped) number into an unrelated small or negative one. A clamped value
    // keeps its sign and stays out of every valid range, like strtol's answer.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    for (; at < half.size() && IsDigit(half[at]); ++at) {
        magnitude = magnitude * 10 + (half[at] - '0');
        if (magnitude > limit)
            magnitude = limit; // stays at the limit for every further digit
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}
