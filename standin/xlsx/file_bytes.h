// Whole-file reads, and the save that replaces a file only once its successor is complete.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr std::uint64_t kMaxWorkbookFileBytes = 512u * 1024 * 1024;

bool ReadFileBytes(const std::wstring& path, std::string& out, std::wstring& error);

// Writes `bytes` to a new temporary file in the target's directory, flushes it, then
// moves it over `path`. On any failure the temporary file is removed and `path` is
// left as it was.
bool ReplaceFileWith(const std::wstring& path, std::string_view bytes, std::wstring& error);
