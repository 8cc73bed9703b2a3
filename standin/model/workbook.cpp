/*
 * Keeps a workbook's sheets as shared pointers in tab order. Each sheet holds a weak pointer back
 * to the workbook: InsertSheet sets it and RemoveSheet clears it. Name lookups ignore case through
 * _wcsicmp. NextSheetName and AcceptsSheetName are both built on SheetNamed.
 */
#include "model/workbook.h"

#include <cwchar>

std::shared_ptr<Sheet> Workbook::InsertSheet(std::size_t position, std::wstring sheetName) {
    auto sheet = std::make_shared<Sheet>(std::move(sheetName));
    // weak_from_this is empty unless this workbook is itself owned by a shared_ptr, and the
    // sheet's owner is then empty too.
    sheet->owner = weak_from_this();
    // A position past the end appends the sheet as the last tab.
    if (position > sheets.size())
        position = sheets.size();
    sheets.insert(sheets.begin() + static_cast<std::ptrdiff_t>(position), sheet);
    // This counter only grows, even when sheets are removed. After Sheet1 to Sheet3 are inserted
    // and Sheet3 is deleted, the next name is still Sheet4.
    ++sheetsNamed_;
    return sheet;
}

void Workbook::RemoveSheet(std::size_t position) {
    if (position >= sheets.size())
        return;
    sheets[position]->owner.reset();
    sheets.erase(sheets.begin() + static_cast<std::ptrdiff_t>(position));
    // Removing the last tab while it is active moves the active index to the new last tab. With no
    // sheets left, the index is 0.
    if (activeSheet >= sheets.size())
        activeSheet = sheets.empty() ? 0 : sheets.size() - 1;
}

int Workbook::PositionOf(const Sheet* sheet) const {
    for (std::size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].get() == sheet)
            return static_cast<int>(i);
    return -1;
}

std::shared_ptr<Sheet> Workbook::SheetNamed(const std::wstring& sheetName) const {
    for (const auto& sheet : sheets)
        if (_wcsicmp(sheet->name.c_str(), sheetName.c_str()) == 0)
            return sheet;
    return nullptr;
}

std::shared_ptr<Sheet> Workbook::ActiveSheet() const {
    return activeSheet < sheets.size() ? sheets[activeSheet] : nullptr;
}

std::wstring Workbook::NextSheetName() {
    // Names already in use are skipped. If a sheet was renamed to "Sheet4" while the counter is 3,
    // the result is "Sheet5".
    for (int n = sheetsNamed_ + 1;; ++n) {
        std::wstring candidate = L"Sheet" + std::to_wstring(n);
        if (!SheetNamed(candidate))
            return candidate;
    }
}

bool Workbook::AcceptsSheetName(const std::wstring& sheetName, const Sheet* renamed) const {
    if (sheetName.empty() || sheetName.size() > 31)
        return false;
    if (sheetName.find_first_of(L":\\/?*[]") != std::wstring::npos)
        return false;
    if (sheetName.front() == L'\'' || sheetName.back() == L'\'')
        return false;
    auto clash = SheetNamed(sheetName);
    // A sheet that keeps its own name, even with different case, is not a clash with itself.
    return !clash || clash.get() == renamed;
}
