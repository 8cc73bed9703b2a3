/*
 * Builds the files the handler tests start from. WriteTestWorkbook turns TestSheet rows into an
 * in-memory XlsxWorkbook and saves it through WriteXlsx under a wide path. WriteBytesFile puts raw
 * bytes on disk. TempDirectory gives each instance its own directory, which its destructor empties
 * and removes through RemoveTree. SampleWorkbookPath only rewrites a built-in path into backslash
 * form.
 */
#include "test_workbook.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

#include <gtest/gtest.h>

#include "xlsx/xlsx_document.h"

namespace {

// Converts with the ANSI code page. The buffer of size + 1 leaves room for the terminator, and the
// returned count includes it, so one is taken off. A failed conversion returns 0 and gives an
// empty path.
std::wstring WidePath(const std::string& path) {
    std::wstring wide(path.size() + 1, L'\0');
    const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(),
                                           static_cast<int>(wide.size()));
    wide.resize(length > 0 ? length - 1 : 0);
    return wide;
}

// A text of plain ASCII decimal notation ("12", "-3", "2.5") becomes a number cell, as
// typing it into a sheet would make it; anything else stays text.
XlsxValue CellValueOf(const std::wstring& text) {
    // Worked: "2.5" and "-3" pass both tests, and wcstod consumes all of them. "1-2" passes the
    // character test, but wcstod stops at the dash, so it stays text. "-" and "." alone fail the
    // digit test.
    const bool plainNumber =
        text.find_first_not_of(L"0123456789.-") == std::wstring::npos &&
        text.find_first_of(L"0123456789") != std::wstring::npos;
    if (plainNumber) {
        wchar_t* end = nullptr;
        const double number = std::wcstod(text.c_str(), &end);
        if (end && *end == L'\0')
            return XlsxValue::Number(number);
    }
    return XlsxValue::Text(text);
}

void RemoveTree(const std::string& directory) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((directory + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string path = directory + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // Runs after the loop has deleted the files and subdirectories, because RemoveDirectoryA
    // removes only an empty directory.
    RemoveDirectoryA(directory.c_str());
}

} // namespace

void WriteTestWorkbook(const std::string& path, const std::vector<TestSheet>& sheets) {
    XlsxWorkbook book;
    for (const TestSheet& source : sheets) {
        XlsxSheet sheet;
        sheet.name = source.name;
        for (size_t r = 0; r < source.rows.size(); ++r) {
            for (size_t c = 0; c < source.rows[r].size(); ++c) {
                if (source.rows[r][c].empty())
                    continue;
                XlsxCell cell;
                cell.value = CellValueOf(source.rows[r][c]);
                // Cells are keyed one-based by {row, column}, so rows[1][0] becomes row 2, column
                // 1, which is A2.
                sheet.cells[{static_cast<int>(r) + 1, static_cast<int>(c) + 1}] = cell;
            }
        }
        book.sheets.push_back(std::move(sheet));
    }
    std::wstring error;
    ASSERT_TRUE(WriteXlsx(WidePath(path), book, error)) << path;
}

void WriteBytesFile(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

TempDirectory::TempDirectory() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    static int serial = 0;
    // The process id keeps the directories of different processes apart, and the static serial
    // keeps instances within one process apart. GetTempPathA's result ends in a backslash, so the
    // name is appended directly.
    path_ = std::string(base) + "handlers_" + std::to_string(GetCurrentProcessId()) + "_" +
            std::to_string(++serial);
    CreateDirectoryA(path_.c_str(), nullptr);
}

TempDirectory::~TempDirectory() {
    RemoveTree(path_);
}

std::string SampleWorkbookPath() {
    std::string path = "Z:" SAMPLE_WORKBOOK_UNIX_PATH;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}
