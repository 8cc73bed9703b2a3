/*
 * Converts between UTF-16 held in std::wstring and UTF-8. Each wchar_t is taken as one 16-bit
 * unit, and surrogate pairs are joined or split at the boundary. Any input that cannot be
 * converted becomes U+FFFD instead of causing a failure.
 */
#include "xlsx/utf8.h"

void AppendUtf8(std::string& out, char32_t c) {
    // Code points beyond U+10FFFF and surrogates are written as U+FFFD. For example, U+20AC
    // encodes as the bytes E2 82 AC.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf8FromWide(std::wstring_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t c = static_cast<char16_t>(wide[i]);
        // A high surrogate followed by a low one joins into one code point; for example, D83D DE00
        // gives U+1F600. A lone surrogate reaches AppendUtf8 unchanged and becomes U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) {
            char32_t low = static_cast<char16_t>(wide[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::wstring WideFromUtf8(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        char32_t c = 0xFFFD;
        std::size_t length = 1;
        char32_t minimum = 0;
        // Lead bytes C0, C1, F5 and above, and stray continuation bytes, fall to length 0 and each
        // becomes one U+FFFD.
        if (lead < 0x80) {
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, c = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, c = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, c = lead & 0x07, minimum = 0x10000;
        } else {
            length = 0;
        }
        if (length > 1) {
            bool ok = i + length <= utf8.size();
            for (std::size_t k = 1; ok && k < length; ++k) {
                unsigned char b = static_cast<unsigned char>(utf8[i + k]);
                ok = (b & 0xC0) == 0x80;
                c = (c << 6) | (b & 0x3F);
            }
            // A truncated sequence, a bad continuation byte, an overlong form (below `minimum`), a
            // value above U+10FFFF or a surrogate gives one U+FFFD. The scan then advances by a
            // single byte, so the next bytes are examined again. For example, E2 82 41 gives
            // U+FFFD, U+FFFD, 'A'.
            if (!ok || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
                c = 0xFFFD;
                length = 1;
            }
        }
        if (length == 0) {
            c = 0xFFFD;
            length = 1;
        }
        i += length;
        // Code points above the BMP are stored as a high and low surrogate pair.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (c >> 10));
            out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<wchar_t>(c);
        }
    }
    return out;
}
