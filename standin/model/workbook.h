// One open workbook of the live model: its sheets in tab order, the active one, its file
// and its protection.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/protection.h"
#include "model/sheet.h"

class Workbook : public std::enable_shared_from_this<Workbook> {
  public:
    std::wstring name;     // "Book1" until saved, then the file's name
    std::wstring fullName; // the full path once saved or opened; else the name
    std::vector<std::shared_ptr<Sheet>> sheets;
    std::size_t activeSheet = 0;
    bool saved = true;
    WorkbookProtection protection;
    bool closed = false;

    // Adds a sheet at `position` (0-based) and gives it to this workbook.
    std::shared_ptr<Sheet> InsertSheet(std::size_t position, std::wstring sheetName);
    // Takes the sheet out of the workbook; it is dead to automation afterwards.
    void RemoveSheet(std::size_t position);

    int PositionOf(const Sheet* sheet) const; // 0-based; -1 when not here
    std::shared_ptr<Sheet> SheetNamed(const std::wstring& sheetName) const; // ignores case
    std::shared_ptr<Sheet> ActiveSheet() const;

    // "Sheet4": the first "SheetN" no sheet has, N above the sheets counted so far.
    std::wstring NextSheetName();

    // The rules for a sheet name: 1 to 31 characters, none of : \ / ? * [ ], not
    // starting or ending with an apostrophe, and unique among the other sheets
    // ignoring case. `renamed` is the sheet being renamed, not counted as a clash.
    bool AcceptsSheetName(const std::wstring& sheetName, const Sheet* renamed) const;

    void MarkChanged() { saved = false; }

  private:
    int sheetsNamed_ = 0;
};
