// Protection passwords in the forms the file stores, so a workbook never holds one in
// clear: the salted, iterated SHA-512 hash that new protections get, and the legacy
// 16-bit hash that older files carry. Both can be checked.
#pragma once

#include <string>

#include "xlsx/xlsx_document.h"

// A new salted SHA-512 hash of `password` (random salt, 100000 rounds); the empty
// password gives the empty hash (protection without a password).
XlsxPasswordHash XlsxHashPassword(const std::wstring& password);

// The legacy hash of `password`, four upper-case hex digits ("CBEB" for "test").
std::wstring XlsxLegacyPasswordHash(const std::wstring& password);

// True when `password` opens `hash`: the empty hash takes only the empty password; a
// salted hash is checked when present, else the legacy one.
bool XlsxPasswordMatches(const XlsxPasswordHash& hash, const std::wstring& password);
