// How the file dialog's filter text becomes the dialog's pairs of name and pattern.
#include <string>

#include <gtest/gtest.h>

#include "platform/window/open_file_filter.h"

namespace {

using namespace std::string_literals;

struct FilterCase {
    const char* what;
    std::string text;
    std::string expected;
};

const FilterCase filterCases[] = {
    {"the browse button's filter loses the blanks around the bar", "XLSX 工作表 (.xlsx) | *.xlsx",
     "XLSX 工作表 (.xlsx)\0*.xlsx\0\0"s},
    {"trailing blanks of the whole text are dropped", "文本文件|*.txt   ", "文本文件\0*.txt\0\0"s},
    {"several pairs", "文本|*.txt|全部|*.*", "文本\0*.txt\0全部\0*.*\0\0"s},
    {"a name without a pattern is its own pattern", "*.txt", "*.txt\0*.txt\0\0"s},
    {"blanks inside a name stay", "My  files | *.a;*.b", "My  files\0*.a;*.b\0\0"s},
    // 0x81 0x7C is one GBK character whose second byte is the code of "|".
    {"a GBK second byte equal to the bar does not cut", "\x81\x7C名|*.x", "\x81\x7C名\0*.x\0\0"s},
    {"an empty text is no filter", "", ""},
    {"blanks alone are no filter", "   ", ""},
};

TEST(OpenFileFilter, TextBecomesPairsOfNameAndPattern) {
    for (const FilterCase& c : filterCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BuildOpenFileFilter(c.text), c.expected);
    }
}

} // namespace
