/*
 * Tests SplitText. It cuts at each separator and drops one trailing empty member, and empty text
 * gives no members. An empty separator keeps the whole text as one member. A limit keeps at most
 * that many members, and a limit of 0 or less gives none.
 */
#include "platform/text/text_split.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* text;
    const char* separator;
    // When empty, no limit is passed to SplitText.
    std::optional<int> limit;
    std::vector<HeapText> members;
};

// Copies the members into a vector, so whole results compare with EXPECT_EQ and print on failure.
std::vector<HeapText> Members(const TextArray& array) {
    return {array.begin(), array.end()};
}

// For "a--------b----c" with limit 3, the two adjacent separators produce an empty middle member,
// and the limit stops before c.
const SplitCase SplitCases[] = {
    {"a,b,c", ",", {}, {"a", "b", "c"}},
    {"a,,b,", ",", {}, {"a", "", "b"}},
    {",a", ",", {}, {"", "a"}},
    {",", ",", {}, {""}},
    {"abc", ",", {}, {"abc"}},
    {"", ",", {}, {}},
    {"a,b", "", {}, {"a,b"}},
    {"x\r\n\r\ny\r\n", "\r\n", {}, {"x", "", "y"}},
    {"x\ny\rz", "\r\n", {}, {"x\ny\rz"}},
    {"a----b----c----d", "----", 3, {"a", "b", "c"}},
    {"a----b----c----", "----", 3, {"a", "b", "c"}},
    {"a----b----c", "----", 3, {"a", "b", "c"}},
    {"a--------b----c", "----", 3, {"a", "", "b"}},
    {"----a----b----c", "----", 3, {"", "a", "b"}},
    {"a----b----", "----", 3, {"a", "b"}},
    {"a----b", "----", 3, {"a", "b"}},
    {"a,b,c", ",", 1, {"a"}},
    {"abc", ",", 1, {"abc"}},
    {"a,b,c", ",", 0, {}},
    {"a,b,c", ",", -1, {}},
    {"ab", "abc", {}, {"ab"}},
    {"账号----密码", "----", {}, {"账号", "密码"}},
    // 0x95 0x5C is one character whose second byte is a backslash: no cut inside it.
    {"a\x95\\b\\c", "\\", {}, {"a\x95\\b", "c"}},
    // A lead byte at the end ends the scan; the rest is still the last member.
    {"a,b\x95", ",", {}, {"a", "b\x95"}},
};

} // namespace

TEST(SplitText, CutsAtEverySeparatorWithTheLimitAsTheSystemReliesOnIt) {
    for (const SplitCase& c : SplitCases) {
        // The value 999 only marks an absent limit in the failure message.
        EXPECT_EQ(Members(SplitText(c.text, c.separator, c.limit)), c.members)
            << "text: " << c.text << " separator: " << c.separator
            << " limit: " << (c.limit ? *c.limit : 999);
    }
}

TEST(SplitText, UsesACommaWhenNoSeparatorIsGiven) {
    EXPECT_EQ(Members(SplitText("1,2")), (std::vector<HeapText>{"1", "2"}));
}
