/*
 * Tests reading whole text files through numbered handles and the byte cutting used on their
 * content. OpenFileByName gives a nonzero number or 0 on failure, ReadFileText reads from the
 * current position to the end, and CloseFile releases the number, after which reads give empty
 * text. CutAtTextEnd is tested on raw bytes: it cuts before the first zero byte or 0x1A that is
 * not the second byte of a two-byte character. Each file test works in its own TemporaryFolder.
 */
#include "platform/text/file_text.h"

#include <windows.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "child_process.h"

namespace {

using namespace std::string_literals;

struct CutCase {
    std::string bytes;
    std::string text;
};

// The s suffix keeps embedded zero bytes in the std::string. The literals are split after \x1A
// because otherwise the hex escape would also take the letters c and d as digits.
const CutCase CutCases[] = {
    {"abc", "abc"},
    {"", ""},
    {"ab\0cd"s, "ab"},
    {"ab\x1A"
     "cd",
     "ab"},
    {"\x1A"
     "cd",
     ""},
    {"账号----密码\r\n", "账号----密码\r\n"},
    // 0x1A after a lead byte is that character's second byte: no cut there.
    {"a\x81\x1A"
     "b\x1A"
     "c",
     "a\x81\x1A"
     "b"},
    // A lead byte right before a 0 byte goes with it.
    {"ab\x81\0cd"s, "ab"},
    {"ab\x81", "ab\x81"},
};

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary ofstream is flushed and closed at the end of this statement, so the file is
    // complete before the test opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

TEST(CutAtTextEnd, CutsBeforeTheFirstZeroOrEndMarkOutsideATwoByteCharacter) {
    for (const CutCase& c : CutCases)
        EXPECT_EQ(CutAtTextEnd(c.bytes), c.text) << "bytes: " << c.bytes;
}

TEST(FileText, ReadsTheWholeFileAndClosesIt) {
    TemporaryFolder folder;
    const std::string path = folder.File("导入.txt");
    WriteBytes(path, "a----b----c\r\n账号----密码----邮箱\r\n");
    const int number = OpenFileByName(path, FileModeReadShared);
    ASSERT_NE(number, 0);
    EXPECT_EQ(ReadFileText(number), "a----b----c\r\n账号----密码----邮箱\r\n");
    EXPECT_EQ(ReadFileText(number), ""); // the position is at the end now
    CloseFile(number);
    // Reading through a number that has been closed gives empty text instead of failing.
    EXPECT_EQ(ReadFileText(number), "");
    // Closed means closed: the file can now be deleted.
    EXPECT_TRUE(DeleteFileA(path.c_str()));
}

TEST(FileText, OpensAFileAnotherProgramHoldsForWriting) {
    TemporaryFolder folder;
    const std::string path = folder.File("held.txt");
    WriteBytes(path, "held");
    // The file is held with read and write access and both kinds of sharing, as another program
    // would hold it; FileModeReadShared must still open it.
    KernelHandle writer(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer);
    const int number = OpenFileByName(path, FileModeReadShared);
    ASSERT_NE(number, 0);
    EXPECT_EQ(ReadFileText(number), "held");
    CloseFile(number);
}

TEST(FileText, GivesDistinctNumbersToFilesOpenAtOnce) {
    TemporaryFolder folder;
    WriteBytes(folder.File("1.txt"), "one");
    WriteBytes(folder.File("2.txt"), "two");
    const int first = OpenFileByName(folder.File("1.txt"), FileModeReadShared);
    const int second = OpenFileByName(folder.File("2.txt"), FileModeReadShared);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadFileText(second), "two");
    EXPECT_EQ(ReadFileText(first), "one");
    CloseFile(first);
    CloseFile(second);
}

TEST(FileText, GivesZeroForAFileThatCannotBeOpened) {
    TemporaryFolder folder;
    EXPECT_EQ(OpenFileByName(folder.File("missing.txt"), FileModeReadShared), 0);
    EXPECT_EQ(OpenFileByName("", FileModeReadShared), 0);
    WriteBytes(folder.File("x.txt"), "x");
    // A mode of 0 gives 0 even though the file exists.
    EXPECT_EQ(OpenFileByName(folder.File("x.txt"), 0), 0);
    EXPECT_EQ(ReadFileText(0), "");
    CloseFile(0); // ignored
}
