// The reasons of the application's refusals, by code, for the members that refuse
// without a reason of their own (server/refusal.h).
#include "automation/objects.h"

// Falls back to a fixed message for codes the reasons table does not list, so callers always get
// some text.
std::wstring DefaultReason(HRESULT code) {
    struct Entry {
        HRESULT code;
        const wchar_t* reason;
    };
    // Each code appears once in the table, so the linear search below finds at most one match;
    // kErrProtected's entry covers both sheet and structure protection.
    static const Entry table[] = {
        {kErrObjectGone, L"The workbook or sheet of this object is no longer open."},
        {kErrProtected, L"The sheet or the workbook's structure is protected."},
        {kErrBadName, L"The sheet name is empty, too long, uses a character that is not "
                      L"allowed, or is taken by another sheet."},
        {kErrNoCells, L"No cells were found."},
        {kErrWrongPassword, L"The password is not correct."},
        {kErrNoWorkbook, L"No workbook is open."},
        {kErrMergeConflict, L"The cells cannot be merged."},
        {kErrFile, L"The file could not be read or written."},
        {kErrTooLarge, L"The range is too large for this."},
        {kErrLastSheet, L"A workbook must keep at least one sheet."},
        {E_INVALIDARG, L"An argument is not valid for this member."},
        {DISP_E_BADINDEX, L"The index is out of range."},
        {DISP_E_TYPEMISMATCH, L"An argument has a type this member does not take."},
        {DISP_E_OVERFLOW, L"A number is too large or too small."},
        {E_OUTOFMEMORY, L"There is not enough memory."},
        {E_POINTER, L"A result pointer is missing."},
    };
    for (const Entry& entry : table)
        if (entry.code == code)
            return entry.reason;
    // Any code not listed, including success codes, ends up here.
    return L"The call failed.";
}

// Uses the same code as the table's protection entry but gives a reason that tells the caller how
// to proceed, so it replaces the default text.
HRESULT RefuseProtectedSheet() {
    return Refuse(kErrProtected, L"The cells are on a protected sheet; unprotect the sheet to "
                                 L"change them.");
}

// Shares kErrProtected with RefuseProtectedSheet; only the reason text tells the two refusals
// apart.
HRESULT RefuseProtectedStructure() {
    return Refuse(kErrProtected, L"The workbook's structure is protected: sheets cannot be "
                                 L"added, moved, renamed or deleted.");
}
