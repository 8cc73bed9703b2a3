/*
 * Checks SplitTextNonEmpty against a table of cases: each splits a text at a separator into at
 * most limit pieces, drops the empty pieces, and must leave exactly the expected members in the
 * array and return their count. A second test checks that the array's earlier contents are
 * replaced even when nothing is kept.
 */
#include "system/text_split_non_empty.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

struct NonEmptyCase {
    const char* text;
    const char* separator;
    int limit;
    std::vector<HeapText> kept;
};

// The limit caps the pieces before empty ones are dropped: "a--------b----c" with limit 3 splits
// into "a", "" and "b", so only two are kept. A limit of 0 keeps every piece, -1 keeps none, and
// an empty separator splits as "," does.
const NonEmptyCase NonEmptyCases[] = {
    {"a,,b,", "", 0, {"a", "b"}},
    {"a,,b,", ",", 0, {"a", "b"}},
    {"x\r\n\r\ny\r\n", "\r\n", 0, {"x", "y"}},
    {"x\ny\rz\r\n", "\r\n", 0, {"x\ny\rz"}},
    {"a----b----c----d", "----", 3, {"a", "b", "c"}},
    {"a----b----c----", "----", 3, {"a", "b", "c"}},
    {"a----b----c", "----", 3, {"a", "b", "c"}},
    {"a--------b----c", "----", 3, {"a", "b"}},
    {"----a----b----c", "----", 3, {"a", "b"}},
    {"a----b----", "----", 3, {"a", "b"}},
    {"a----b", "----", 3, {"a", "b"}},
    {"账号----密码----邮箱密码", "----", 3, {"账号", "密码", "邮箱密码"}},
    {"a,b,c", ",", -1, {}},
    {"", ",", 0, {}},
    {",,,", ",", 0, {}},
};

std::vector<HeapText> Members(const TextArray& array) {
    return {array.begin(), array.end()};
}

} // namespace

TEST(SplitTextNonEmpty, KeepsTheNonEmptyMembersOfTheLimitedSplit) {
    for (const NonEmptyCase& c : NonEmptyCases) {
        TextArray result;
        const int count = SplitTextNonEmpty(c.text, c.separator, c.limit, result);
        EXPECT_EQ(Members(result), c.kept) << "text: " << c.text << " limit: " << c.limit;
        EXPECT_EQ(count, static_cast<int>(c.kept.size())) << "text: " << c.text;
    }
}

TEST(SplitTextNonEmpty, DiscardsThePreviousContentsEvenWhenNothingIsKept) {
    TextArray result{"old", "older"};
    EXPECT_EQ(SplitTextNonEmpty("", ",", 0, result), 0);
    EXPECT_TRUE(result.IsEmpty());
    result = TextArray{"old"};
    EXPECT_EQ(SplitTextNonEmpty("new", ",", 0, result), 1);
    EXPECT_EQ(Members(result), std::vector<HeapText>{"new"});
}
