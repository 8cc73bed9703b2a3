/*
 * Tests DirectoryOfFilePath and GetProgramDirectory. The directory is the path up to the last
 * backslash that starts a character, not one that ends a two-byte character, and it has no
 * trailing backslash, so a drive root gives the bare drive letter. Two tests copy the
 * print_program_directory helper into other folders, run it and compare what it prints.
 */
#include "platform/text/program_directory.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "child_process.h"

namespace {

struct DirectoryCase {
    const char* filePath;
    const char* directory;
};

// A path with no backslash, or an empty path, has no directory and gives empty text.
const DirectoryCase DirectoryCases[] = {
    {"C:\\tools\\workbench.exe", "C:\\tools"},
    {"C:\\a\\b\\c.exe", "C:\\a\\b"},
    {"C:\\workbench.exe", "C:"},
    {"R:\\x.exe", "R:"},
    {"\\\\server\\share\\x.exe", "\\\\server\\share"},
    {"C:\\表格\\工具.exe", "C:\\表格"},
    // 0x95 0x5C is one character ending in a backslash byte: not a separator.
    {"C:\\a\x95\\b.exe", "C:"},
    {"x.exe", ""},
    {"", ""},
};

} // namespace

TEST(DirectoryOfFilePath, CutsAtTheLastBackslashBetweenCharacters) {
    for (const DirectoryCase& c : DirectoryCases)
        EXPECT_EQ(DirectoryOfFilePath(c.filePath), c.directory) << "path: " << c.filePath;
}

TEST(GetProgramDirectory, IsTheFolderOfTheRunningProgramWithoutTrailingBackslash) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    ASSERT_GT(length, 0u);
    const HeapText directory = GetProgramDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_NE(directory.back(), '\\');
    // Rebuilds the module path from the directory, a backslash and the rest of the path after that
    // backslash. The two are equal only when the directory is a prefix of the path cut exactly
    // before a backslash.
    EXPECT_EQ(directory + "\\" + (path + directory.size() + 1), std::string(path, length));
}

TEST(GetProgramDirectory, IsTheDriveLetterAloneForAProgramInADriveRoot) {
    // The root of the system drive of the test's own Wine prefix.
    char windows[MAX_PATH];
    ASSERT_GT(GetSystemWindowsDirectoryA(windows, MAX_PATH), 2u);
    const std::string drive(windows, 2); // "C:"
    const std::string copy = drive + "\\wbprobe" + std::to_string(GetCurrentProcessId()) + ".exe";
    ASSERT_TRUE(CopyFileA(HelperPath("print_program_directory.exe").c_str(), copy.c_str(), FALSE));
    const std::string printed = RunAndReadOutput(copy);
    // The copy is deleted before the comparison, so a failed expectation still leaves nothing in
    // the drive root.
    DeleteFileA(copy.c_str());
    EXPECT_EQ(printed, drive);
}

TEST(GetProgramDirectory, IsTheFolderForAProgramInAFolderWithAChineseName) {
    TemporaryFolder folder;
    const std::string inner = folder.File("表格");
    ASSERT_TRUE(CreateDirectoryA(inner.c_str(), nullptr));
    const std::string copy = inner + "\\probe.exe";
    ASSERT_TRUE(CopyFileA(HelperPath("print_program_directory.exe").c_str(), copy.c_str(), FALSE));
    const std::string printed = RunAndReadOutput(copy);
    DeleteFileA(copy.c_str());
    RemoveDirectoryA(inner.c_str());
    EXPECT_EQ(printed, inner);
}
