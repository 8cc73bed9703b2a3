#include "platform/text/text_search.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

struct FindCase {
    const char* text;
    const char* sought;
    int start;
    bool ignoreCase;
    int position;
};

const FindCase FindCases[] = {
    {"A1:B5", "1", 1, false, 2},
    {"A1:B5", "5", 1, false, 5},
    {"A1:B5", "5", 5, false, 5},
    {"A1:B5", "5", 6, false, -1},
    {"A1:B5", "1", 0, false, 2},
    {"A1:B5", "1", -7, false, 2},
    {"A1:B5", "x", 1, false, -1},
    {"", "x", 1, false, -1},
    {"aA", "A", 1, false, 2},
    {"aA", "A", 1, true, 1},
    {"Abc", "aBC", 1, true, 1},
    {"Abc", "aBC", 1, false, -1},
    // Two-byte characters before the match: positions are in bytes.
    {"表格A2", "2", 1, false, 6},
    {"表格A22", "2", 7, false, 7},
    {"表格", "格", 1, false, 3},
    // 0x95 0x41 is one character whose second byte is an 'A': never found inside it.
    {"\x95"
     "A"
     "A",
     "A", 1, false, 3},
    {"\x95"
     "a"
     "A",
     "a", 1, true, 3},
    // Full-width letters fold with ignore case, as the code page's comparison does.
    {"ａＢ", "Ａｂ", 1, true, 1},
    {"ａＢ", "Ａｂ", 1, false, -1},
    // An empty text sought is found where the search starts.
    {"abc", "", 2, false, 2},
    {"abc", "", 4, false, 4},
    {"abc", "", 5, false, -1},
};

struct ReplaceCase {
    const char* text;
    const char* sought;
    const char* replacement;
    bool caseSensitive;
    const char* result;
};

const ReplaceCase ReplaceCases[] = {
    {"a#引号b#引号", "#引号", "\"", true, "a\"b\""},
    {"no placeholder", "#引号", "\"", true, "no placeholder"},
    {"aaa", "aa", "b", true, "ba"},
    {"AbAB", "ab", "x", true, "AbAB"},
    {"AbAB", "ab", "x", false, "xx"},
    {"abc", "", "x", true, "abc"},
    {"abc", "b", "", true, "ac"},
    {"\x95"
     "AA",
     "A", "x", true,
     "\x95"
     "Ax"},
    {"表格表", "表", "T", true, "T格T"},
};

} // namespace

TEST(FindTextPosition, GivesTheOneBasedBytePositionSteppingByCharacters) {
    for (const FindCase& c : FindCases) {
        EXPECT_EQ(FindTextPosition(c.text, c.sought, c.start, c.ignoreCase), c.position)
            << "text: " << c.text << " sought: " << c.sought << " start: " << c.start;
    }
}

TEST(ReplaceInText, ReplacesEveryOccurrenceAtCharacterBoundaries) {
    for (const ReplaceCase& c : ReplaceCases) {
        EXPECT_EQ(ReplaceInText(c.text, c.sought, c.replacement, c.caseSensitive), c.result)
            << "text: " << c.text << " sought: " << c.sought;
    }
}

namespace {

// The GBK character as one UTF-16 unit, or 0 when the code page does not define it.
WCHAR Wide(const char* gbk, int length) {
    WCHAR wide[2] = {};
    return MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, gbk, length, wide, 2) == 1 ? wide[0] : 0;
}

} // namespace

TEST(FindTextPosition, FoldsExactlyTheLettersTheCodePageComparesWithoutCase) {
    ASSERT_EQ(GetACP(), 936u);
    // Every letter of the rows that hold letters with case, and of ASCII, against every
    // other letter of its row: equal to the case-blind search exactly when
    // CompareStringA with NORM_IGNORECASE says so.
    struct Row {
        int lead; // 0 for ASCII
        int first, last;
    };
    const Row rows[] = {{0, 0x21, 0x7E},    {0xA2, 0xA1, 0xFE}, {0xA3, 0xA1, 0xFE},
                        {0xA6, 0xA1, 0xFE}, {0xA7, 0xA1, 0xFE}, {0xA8, 0xA1, 0xC0}};
    int pairsFolded = 0;
    for (const Row& row : rows) {
        const int length = row.lead == 0 ? 1 : 2;
        for (int a = row.first; a <= row.last; ++a) {
            const char first[] = {static_cast<char>(row.lead ? row.lead : a), static_cast<char>(a),
                                  0};
            const char* firstText = row.lead ? first : first + 1;
            if (!IsCharAlphaW(Wide(firstText, length)))
                continue;
            for (int b = row.first; b <= row.last; ++b) {
                const char second[] = {static_cast<char>(row.lead ? row.lead : b),
                                       static_cast<char>(b), 0};
                const char* secondText = row.lead ? second : second + 1;
                if (a == b || !IsCharAlphaW(Wide(secondText, length)))
                    continue;
                const bool system = CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE,
                                                   firstText, -1, secondText, -1) == CSTR_EQUAL;
                pairsFolded += system;
                EXPECT_EQ(FindTextPosition(firstText, secondText, 1, true) == 1, system)
                    << std::hex << row.lead << " " << a << " against " << b;
            }
        }
    }
    EXPECT_GT(pairsFolded, 0);
}
