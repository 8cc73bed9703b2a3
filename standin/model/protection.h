// Sheet and workbook protection as the application keeps it: flags and a hashed password.
// A password is never kept in clear; only the hash the workbook file stores.
#pragma once

#include <string>

#include "xlsx/xlsx_document.h"

using PasswordHash = XlsxPasswordHash;

// Hashes a password for keeping (the empty password gives the empty hash: protection
// without a password).
PasswordHash HashPassword(const std::wstring& password);

// True when `password` opens `hash`.
bool PasswordOpens(const PasswordHash& hash, const std::wstring& password);

struct SheetProtection {
    bool enabled = false;
    bool drawingObjects = false;
    bool scenarios = false;
    bool allowFormattingCells = false;
    bool allowFormattingColumns = false;
    bool allowFormattingRows = false;
    bool allowInsertingColumns = false;
    bool allowInsertingRows = false;
    bool allowInsertingHyperlinks = false;
    bool allowDeletingColumns = false;
    bool allowDeletingRows = false;
    bool allowSorting = false;
    bool allowFiltering = false;
    bool allowUsingPivotTables = false;
    PasswordHash password;
};

struct WorkbookProtection {
    bool structure = false;
    bool windows = false;
    PasswordHash password;

    bool enabled() const { return structure || windows; }
};
