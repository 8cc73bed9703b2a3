/*
 * Reads integers from edit boxes and finds, or adds, a sheet by its name.
 */
#include "ui/handler_steps.h"

#include "automation/workbook_operations.h"
#include "platform/text/number_text.h"
#include "platform/window/window_runtime.h"

int ReadSheetIndexBox() {
    return ReadIntegerBox("编辑框_工作表索引");
}

int ReadIntegerBox(const char* unit) {
    return ToInteger(ReadUnitText(unit));
}

int FindOrAddSheetNamed(const char* name) {
    bool present = false;
    const int count = GetSheetCount();
    // Stops at the first match; a sheet count of 0 skips the loop, so the sheet is added.
    for (int i = 1; i <= count && !present; ++i)
        present = GetSheetName(i) == name;
    if (!present)
        AddSheet(name);
    return GetSheetIndex(name);
}
