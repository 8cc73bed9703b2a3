// A fresh directory under the system's temporary directory, removed with its files
// when the test ends.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Owns a uniquely named scratch directory for the life of the object; the destructor deletes it
// and everything under it, so paths from File() are only usable while the object lives.
class TempDirectory {
  public:
    TempDirectory() {
        wchar_t base[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH, base);
        static int serial = 0;
        // GetTempPathW returns a path ending in a backslash, so none is added here; the process id
        // and a per-process counter keep names apart, e.g. process 1234's second directory is
        // standin_xlsx_1234_2.
        path_ = std::wstring(base) + L"standin_xlsx_" + std::to_wstring(GetCurrentProcessId()) +
                L"_" + std::to_wstring(++serial);
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TempDirectory() { Remove(path_); }
    // Copying is refused so two objects never delete the same directory.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::wstring& path() const { return path_; }
    std::wstring File(const std::wstring& name) const { return path_ + L"\\" + name; }

    // Names of the files in the directory.
    std::vector<std::wstring> Files() const {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        // Subdirectory names are listed too; if the search cannot start, the result is an empty
        // list rather than an error.
        HANDLE search = FindFirstFileW((path_ + L"\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do {
            std::wstring name = found.cFileName;
            if (name != L"." && name != L"..")
                names.push_back(name);
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return names;
    }

  private:
    // Removes depth first: files are deleted and subdirectories emptied by recursion before
    // RemoveDirectoryW, which only removes an empty directory.
    static void Remove(const std::wstring& directory) {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((directory + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = found.cFileName;
                if (name == L"." || name == L"..")
                    continue;
                std::wstring full = directory + L"\\" + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    Remove(full);
                else
                    DeleteFileW(full.c_str());
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(directory.c_str());
    }

    std::wstring path_;
};

// Writes raw bytes to a file.
inline bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    // CREATE_ALWAYS replaces any existing file; the result is false if the file cannot be opened
    // or fewer bytes were written than asked.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    CloseHandle(file);
    return ok;
}

// Returns the whole file, or an empty string if it cannot be opened, so a missing file and an
// empty one look alike to the caller.
inline std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[65536];
    DWORD got = 0;
    // Reads 64 KiB at a time until ReadFile fails or reports zero bytes, which marks the end of
    // the file.
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}
