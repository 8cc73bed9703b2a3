/*
 * Tests that TextArray indexes from 1, and that the tests run under code page 936 with string
 * literals compiled to GBK bytes.
 */
#include "platform/text/heap_text.h"

#include <windows.h>

#include <gtest/gtest.h>

TEST(TextArray, IndexesFromOne) {
    TextArray array{"a", "b"};
    EXPECT_EQ(array.Count(), 2);
    EXPECT_EQ(array[1], "a");
    EXPECT_EQ(array[2], "b");
}

TEST(TextArray, RunsUnderTheChineseCodePage) {
    EXPECT_EQ(GetACP(), 936u);
    EXPECT_EQ(std::string("信息："), "\xD0\xC5\xCF\xA2\xA3\xBA");
}
