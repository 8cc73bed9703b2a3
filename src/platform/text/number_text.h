// Numbers as texts and texts as numbers, the way the window runtime converts them.
#pragma once

#include "platform/text/heap_text.h"

// "%d": a leading "-" when negative, no leading zeros, no separators.
HeapText ToText(int value);
// "%.13g": every whole number the workbench builds (a row number, a sum of counts)
// comes out as plain digits, without a decimal point or an exponent.
HeapText ToText(double value);

// Full-width characters count as their half-width forms; then leading white space
// is skipped, one optional sign and the decimal digits after it give the value, and
// the first other character ends it ("2.5" gives 2, "7 pcs" gives 7). A text without
// such digits gives 0. A run of digits beyond the 32-bit range gives INT_MAX (or
// INT_MIN with a minus sign). Nothing is reported.
int ToInteger(const HeapText& text);

// The text with every full-width form of an ASCII character (U+FF01..U+FF5E) replaced
// by that character and the ideographic space (U+3000) by a space; every other
// character unchanged.
HeapText ToHalfWidth(const HeapText& text);
