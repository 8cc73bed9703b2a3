// Workbooks and worksheets: save, close and open workbooks; count, name, find, add,
// rename and delete worksheets; protect and unprotect a worksheet or the active
// workbook. Each is one chain of calls from the application references; none checks
// or reports a failure: a failed write changes nothing, a failed query gives 0 or
// the empty text.
#pragma once

#include <array>

#include "platform/text/heap_text.h"

void SaveWorkbook();
// Saves the active workbook, then closes every workbook the application has open.
void SaveAndCloseWorkbooks();
// Opens a workbook; the sheet operations keep acting on the workbook that was active
// when the application objects were last taken, not on this one.
void OpenWorkbook(const HeapText& path);

int GetSheetCount();
HeapText GetSheetName(int index);
int GetSheetIndex(const HeapText& name);
// Adds a worksheet where the application puts a new one and names it; only
// moveToEnd == 1 then moves it behind the last sheet.
void AddSheet(const HeapText& name, int moveToEnd = 0);
void SetSheetName(int index, const HeapText& name);
void DeleteSheet(int index);

// The fifteen protection flags of a worksheet, flag 1 at [0] to flag 15 at [14].
using SheetProtectionFlags = std::array<bool, 15>;
void ProtectSheet(int index, const HeapText& password, const SheetProtectionFlags& flags = {});
void UnprotectSheet(int index, const HeapText& password);
void ProtectWorkbook(const HeapText& password, bool flag1 = false, bool flag2 = false);
void UnprotectWorkbook(const HeapText& password);
