/*
 * Tests ReadIniItem and WriteIniItem on a GBK-named INI file under code page 936. Written values
 * read back, and a missing file, section or key gives the default. An existing empty value gives
 * empty text, and leading blanks and control characters in the names are skipped. A name that is
 * blank after that gives empty text, not the default.
 */
#include "platform/text/ini_file.h"

#include <windows.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "child_process.h"

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each test gets a fresh TemporaryFolder. path is declared after folder, so it is initialised from
// it.
class IniFile : public ::testing::Test {
  protected:
    TemporaryFolder folder;
    std::string path = folder.File("路径.ini");
};

} // namespace

TEST_F(IniFile, ReadsBackWhatWasWrittenInGbk) {
    ASSERT_EQ(GetACP(), 936u);
    EXPECT_TRUE(WriteIniItem(path, "路径", "工作簿路径", "C:\\表格\\例子.xlsx"));
    EXPECT_EQ(ReadIniItem(path, "路径", "工作簿路径", "默认"), "C:\\表格\\例子.xlsx");
    EXPECT_TRUE(WriteIniItem(path, "路径", "工作簿路径", "D:\\b.xlsx"));
    EXPECT_EQ(ReadIniItem(path, "路径", "工作簿路径"), "D:\\b.xlsx");
}

TEST_F(IniFile, GivesTheDefaultWhenFileSectionOrKeyIsMissing) {
    EXPECT_EQ(ReadIniItem(path, "路径", "工作簿路径", "默认"), "默认");
    WriteBytes(path, "[其他]\r\nx=1\r\n");
    EXPECT_EQ(ReadIniItem(path, "路径", "工作簿路径", "默认"), "默认");
    WriteBytes(path, "[路径]\r\n别的=1\r\n");
    EXPECT_EQ(ReadIniItem(path, "路径", "工作簿路径", "默认"), "默认");
    EXPECT_EQ(ReadIniItem(path, "路径", "工作簿路径"), "");
}

TEST_F(IniFile, GivesTheEmptyTextForAnExistingEmptyValue) {
    WriteBytes(path, "[路径]\r\n工作簿路径=\r\n");
    EXPECT_EQ(ReadIniItem(path, "路径", "工作簿路径", "默认"), "");
}

TEST_F(IniFile, SkipsLeadingBlanksAndControlCharactersOfTheNames) {
    WriteBytes(path, "[路径]\r\n工作簿路径=v\r\n");
    EXPECT_EQ(ReadIniItem(" \t" + path, "\x01 路径", "  工作簿路径", "默认"), "v");
}

TEST_F(IniFile, GivesTheEmptyTextWhenANameIsBlank) {
    WriteBytes(path, "[路径]\r\n工作簿路径=v\r\n");
    // A name left blank after skipping leading blanks counts as no name, so even the default is
    // not returned.
    EXPECT_EQ(ReadIniItem(" \t", "路径", "工作簿路径", "默认"), "");
    EXPECT_EQ(ReadIniItem(path, "", "工作簿路径", "默认"), "");
    EXPECT_EQ(ReadIniItem(path, "路径", "  ", "默认"), "");
}

TEST_F(IniFile, CutsALongValueToTheBuffer) {
    WriteBytes(path, "[s]\r\nk=" + std::string(12000, 'x') + "\r\n");
    const HeapText value = ReadIniItem(path, "s", "k");
    // A 12000-byte value comes back as exactly 10239 bytes, all of them still 'x'.
    EXPECT_EQ(value.size(), 10239u);
    EXPECT_EQ(value.find_first_not_of('x'), HeapText::npos);
}
