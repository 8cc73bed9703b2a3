#include "automation/workbook_operations.h"

#include <utility>

#include "automation/app_references.h"
#include "automation/sheet_chain.h"
#include "platform/automation/automation_client.h"

namespace {

// A worksheet's Protect always gets all sixteen arguments, the password and the
// fifteen flags as bools, so that a flag left out reads as false, never as omitted.
template <size_t... Flag>
void CallSheetProtect(const ObjectCell& sheet, const HeapText& password,
                      const SheetProtectionFlags& flags, std::index_sequence<Flag...>) {
    ComCallVoid(sheet, "Protect", {arg::Text(password), arg::Bool(flags[Flag])...});
}

} // namespace

void SaveWorkbook() {
    ComCallVoid(ActiveWorkbookRef, "Save");
}

void SaveAndCloseWorkbooks() {
    SaveWorkbook();
    // Close with no argument goes to the collection: every open workbook closes.
    ComCallVoid(WorkbookCollection, "Close");
}

void OpenWorkbook(const HeapText& path) {
    ComCallVoid(WorkbookCollection, "OPEN", {arg::Text(path)});
}

int GetSheetCount() {
    return TruncateToInt(ComGetNumber(ActiveWorksheets, "Count"));
}

HeapText GetSheetName(int index) {
    return ReadTextAndRelease(SheetAt(index), "name");
}

int GetSheetIndex(const HeapText& name) {
    ObjectCell sheet = ComGetObject(ActiveWorksheets, "Item", {arg::Text(name)});
    return TruncateToInt(ReadNumberAndRelease(std::move(sheet), "Index"));
}

void AddSheet(const HeapText& name, int moveToEnd) {
    ObjectCell sheet = ComCallObject(ActiveWorksheets, "Add");
    ComPutProperty(sheet, "name", arg::Text(name));

    VariantCell before; // stays empty, so Move takes it as left out
    VariantCell after;
    if (moveToEnd == 1) {
        // Counted after the Add, so the last sheet may be the new one itself.
        after = ComGetVariant(ActiveWorksheets, "Item", {arg::Int(GetSheetCount())});
        VariantCell moved = ComCallVariant(sheet, "Move", {arg::Var(before), arg::Var(after)});
        ClearVariant(moved);
    }

    ReleaseObject(sheet);
    ClearVariant(before);
    ClearVariant(after);
}

void SetSheetName(int index, const HeapText& name) {
    PutAndRelease(SheetAt(index), "name", arg::Text(name));
}

void DeleteSheet(int index) {
    CallAndRelease(SheetAt(index), "Delete");
}

void ProtectSheet(int index, const HeapText& password, const SheetProtectionFlags& flags) {
    ObjectCell sheet = SheetAt(index);
    CallSheetProtect(sheet, password, flags,
                     std::make_index_sequence<std::tuple_size_v<SheetProtectionFlags>>());
    ReleaseObject(sheet);
}

void UnprotectSheet(int index, const HeapText& password) {
    CallAndRelease(SheetAt(index), "Unprotect", {arg::Text(password)});
}

void ProtectWorkbook(const HeapText& password, bool flag1, bool flag2) {
    ComCallVoid(ActiveWorkbookRef, "Protect",
                {arg::Text(password), arg::Bool(flag1), arg::Bool(flag2)});
}

void UnprotectWorkbook(const HeapText& password) {
    ComCallVoid(ActiveWorkbookRef, "Unprotect", {arg::Text(password)});
}
