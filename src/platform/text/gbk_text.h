// Stepping through GBK texts one character at a time.
#pragma once

#include <cstddef>
#include <string>

// A GBK lead byte (0x81..0xFE) begins a two-byte character whose second byte may be
// any of 0x40..0xFE, including ASCII letters and the backslash. Every search over a
// GBK text steps by characters so that it never finds something that starts in the
// middle of one. (0x80 and 0xFF stand alone in code page 936.)
inline bool IsGbkLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

// The length in bytes of the character at `at`: 2 for a lead byte with a byte after
// it, otherwise 1 (a lead byte at the very end is a broken character of its own).
inline size_t GbkCharLength(const std::string& text, size_t at) {
    return IsGbkLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}
