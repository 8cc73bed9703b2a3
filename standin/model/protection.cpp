#include "model/protection.h"

#include "xlsx/xlsx_password.h"

// New protections keep the legacy 16-bit hash: the form workbook files have long stored
// and every application that reads them checks. Files may bring salted hashes too.
PasswordHash HashPassword(const std::wstring& password) {
    PasswordHash hash;
    if (!password.empty())
        hash.legacy = XlsxLegacyPasswordHash(password);
    return hash;
}

bool PasswordOpens(const PasswordHash& hash, const std::wstring& password) {
    return XlsxPasswordMatches(hash, password);
}
