#include "platform/text/text_search.h"

#include "platform/text/gbk_text.h"

namespace {

// One run of capital letters of GBK and the distance to its small letters. The
// two-byte runs lie in one row (same lead byte), so only the second byte moves.
struct CaseRun {
    unsigned char lead; // 0 for single-byte ASCII
    unsigned char firstCapital;
    unsigned char lastCapital;
    unsigned char firstSmall;
};

constexpr CaseRun CaseRuns[] = {
    {0x00, 'A', 'Z', 'a'},    // ASCII
    {0xA3, 0xC1, 0xDA, 0xE1}, // full-width Latin Ａ..Ｚ -> ａ..ｚ
    {0xA6, 0xA1, 0xB8, 0xC1}, // Greek Α..Ω -> α..ω
    {0xA7, 0xA1, 0xC1, 0xD1}, // Cyrillic А..Я -> а..я
    {0xA2, 0xF1, 0xFA, 0xA1}, // Roman numerals Ⅰ..Ⅹ -> ⅰ..ⅹ
};

unsigned char FoldByte(unsigned char lead, unsigned char byte) {
    for (const CaseRun& run : CaseRuns) {
        if (run.lead == lead && byte >= run.firstCapital && byte <= run.lastCapital)
            return static_cast<unsigned char>(byte - run.firstCapital + run.firstSmall);
    }
    return byte;
}

// Whether `sought` stands at `at` in `text`, comparing character by character.
bool StandsAt(const HeapText& text, size_t at, const HeapText& sought, bool ignoreCase) {
    if (text.size() - at < sought.size())
        return false;
    if (!ignoreCase)
        return text.compare(at, sought.size(), sought) == 0;
    for (size_t i = 0; i < sought.size();) {
        const size_t length = GbkCharLength(sought, i);
        if (length != GbkCharLength(text, at + i))
            return false;
        const auto a = reinterpret_cast<const unsigned char*>(text.data() + at + i);
        const auto b = reinterpret_cast<const unsigned char*>(sought.data() + i);
        if (length == 1) {
            if (FoldByte(0, a[0]) != FoldByte(0, b[0]))
                return false;
        } else if (a[0] != b[0] || FoldByte(a[0], a[1]) != FoldByte(b[0], b[1])) {
            return false;
        }
        i += length;
    }
    return true;
}

// The 0-based offset of the first occurrence at or after `from`, or npos.
size_t Find(const HeapText& text, const HeapText& sought, size_t from, bool ignoreCase) {
    for (size_t at = from; at < text.size(); at += GbkCharLength(text, at)) {
        if (StandsAt(text, at, sought, ignoreCase))
            return at;
    }
    return HeapText::npos;
}

} // namespace

HeapText ReplaceInText(const HeapText& text, const HeapText& sought, const HeapText& replacement,
                       bool caseSensitive) {
    if (sought.empty())
        return text;
    HeapText result;
    size_t copied = 0;
    for (size_t at = Find(text, sought, 0, !caseSensitive); at != HeapText::npos;
         at = Find(text, sought, copied, !caseSensitive)) {
        result.append(text, copied, at - copied);
        result += replacement;
        copied = at + sought.size();
    }
    result.append(text, copied, HeapText::npos);
    return result;
}

int FindTextPosition(const HeapText& text, const HeapText& sought, int start, bool ignoreCase) {
    const size_t from = start < 1 ? 0 : static_cast<size_t>(start) - 1;
    if (from > text.size())
        return -1;
    if (sought.empty())
        return static_cast<int>(from) + 1;
    const size_t at = Find(text, sought, from, ignoreCase);
    return at == HeapText::npos ? -1 : static_cast<int>(at) + 1;
}

bool TextsEqual(const HeapText& first, const HeapText& second, bool ignoreCase) {
    return first.size() == second.size() && StandsAt(first, 0, second, ignoreCase);
}
