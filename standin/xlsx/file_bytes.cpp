/*
 * Reads whole files through Win32 handles, and saves by writing a temporary file in the target's
 * directory, flushing it and moving it over the target. Handles are held by unique_ptr with
 * HandleCloser. Each failure becomes a message through SystemMessage. SystemMessage reads
 * GetLastError, so it has to run right after the call that failed, before any other system call.
 */
#include "xlsx/file_bytes.h"

#include <windows.h>

#include <algorithm>
#include <memory>

namespace {

struct HandleCloser {
    void operator()(HANDLE h) const {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
};
using UniqueFile = std::unique_ptr<void, HandleCloser>;

// CreateFileW reports failure as INVALID_HANDLE_VALUE, not null. Mapping it to null lets callers
// test the handle as a bool and keeps the deleter from running on it.
UniqueFile OpenFile(HANDLE h) {
    return UniqueFile(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

std::wstring SystemMessage(const wchar_t* what, const std::wstring& path) {
    DWORD code = GetLastError();
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = std::wstring(what) + L" " + path + L": ";
    if (text) {
        message += text;
        LocalFree(text);
        // System message texts end in a line break, which would otherwise sit inside the longer
        // error text.
        while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
            message.pop_back();
    } else {
        message += L"error " + std::to_wstring(code);
    }
    return message;
}

std::wstring TemporaryPathBeside(const std::wstring& path) {
    std::size_t slash = path.find_last_of(L"\\/");
    // A name with no directory uses the current one. A name such as "\book.xlsx" leaves an empty
    // directory, which becomes the root.
    std::wstring directory = slash == std::wstring::npos ? L"." : path.substr(0, slash);
    if (directory.empty())
        directory = L"\\";
    wchar_t name[MAX_PATH + 1] = {};
    // With a unique number of 0, GetTempFileNameW creates the empty file itself, so the name is
    // taken before it is returned. An empty result means no file could be made there.
    if (GetTempFileNameW(directory.c_str(), L"wb", 0, name) == 0)
        return {};
    return name;
}

} // namespace

bool ReadFileBytes(const std::wstring& path, std::string& out, std::wstring& error) {
    UniqueFile file =
        OpenFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        error = SystemMessage(L"cannot open", path);
        return false;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        error = SystemMessage(L"cannot read", path);
        return false;
    }
    // The size is checked before the buffer is allocated, so an oversized file fails with a
    // message.
    if (static_cast<std::uint64_t>(size.QuadPart) > kMaxWorkbookFileBytes) {
        error = L"file too large: " + path;
        return false;
    }
    out.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < out.size()) {
        // ReadFile takes a DWORD count, so the buffer is filled in chunks of at most 16 MiB (1 <<
        // 24).
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(out.size() - done, 1 << 24));
        DWORD got = 0;
        if (!ReadFile(file.get(), &out[done], chunk, &got, nullptr)) {
            error = SystemMessage(L"cannot read", path);
            return false;
        }
        // If the file has shrunk since its size was taken, the loop ends early and the resize
        // below drops the unread tail.
        if (got == 0)
            break;
        done += got;
    }
    out.resize(done);
    return true;
}

bool ReplaceFileWith(const std::wstring& path, std::string_view bytes, std::wstring& error) {
    std::wstring temporary = TemporaryPathBeside(path);
    if (temporary.empty()) {
        error = SystemMessage(L"cannot create a file beside", path);
        return false;
    }
    bool written = false;
    {
        // The file is opened with no sharing while it is written. CREATE_ALWAYS truncates the
        // empty file that GetTempFileNameW made.
        UniqueFile file = OpenFile(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr,
                                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            error = SystemMessage(L"cannot write", temporary);
        } else {
            std::size_t done = 0;
            written = true;
            while (written && done < bytes.size()) {
                DWORD chunk =
                    static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 24));
                DWORD put = 0;
                // A short write counts as a failure, not only a failed call.
                written = WriteFile(file.get(), bytes.data() + done, chunk, &put, nullptr) &&
                          put == chunk;
                done += put;
            }
            if (written)
                written = FlushFileBuffers(file.get()) != 0;
            if (!written)
                error = SystemMessage(L"cannot write", temporary);
        }
    }
    // The block above has already closed the temporary file's handle before the move.
    // MOVEFILE_WRITE_THROUGH returns only once the move has reached the disk.
    if (written && !MoveFileExW(temporary.c_str(), path.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = SystemMessage(L"cannot replace", path);
        written = false;
    }
    if (!written)
        DeleteFileW(temporary.c_str());
    return written;
}
