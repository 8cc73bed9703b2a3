// Workbooks and text files for the handler tests, written fresh for each test so that
// every case starts from a known state.
#pragma once

#include <string>
#include <vector>

// One sheet: its name and its rows from row 1 on, each a list of cell texts from
// column A on. An empty text leaves the cell empty.
struct TestSheet {
    std::wstring name;
    std::vector<std::vector<std::wstring>> rows;
};

// Writes an .xlsx file holding the sheets in this order. A cell whose text is a plain
// decimal number is a number cell, every other one a text cell.
// Fails the current test when the file cannot be written.
void WriteTestWorkbook(const std::string& path, const std::vector<TestSheet>& sheets);

// Writes the bytes as they are (GBK text, UTF-16, a 0x1A byte ...).
void WriteBytesFile(const std::string& path, const std::string& bytes);

// A fresh directory under the temp directory, removed with everything in it when the
// object goes. Its path is ASCII and has no trailing backslash.
class TempDirectory {
  public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "\\" + name; }

  private:
    std::string path_;
};

// The sample workbook 例子.xlsx of the source tree, as a Windows path.
std::string SampleWorkbookPath();
