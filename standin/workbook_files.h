// Workbook files: the live model to and from .xlsx, through the file layer (xlsx/).
#pragma once

#include <string>

#include "model/workbook.h"

// Fills `book` (new and empty) from the file at `path`; false, with the reason, when the
// file is missing or is no readable workbook. `book` is then to be dropped.
bool ReadWorkbookFile(const std::wstring& path, Workbook& book, std::wstring& error);

// Writes `book` to `path`: a temporary file beside it first, moved over the target only
// once complete, so a failed save leaves the old file as it was.
bool WriteWorkbookFile(const std::wstring& path, const Workbook& book, std::wstring& error);

// The full path of a file name as given (relative names against the current directory).
std::wstring FullPathOf(const std::wstring& path);
