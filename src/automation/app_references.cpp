/*
 * Holds the five global references to the spreadsheet application's objects and the routines that
 * fill and empty them. StartSpreadsheetApp or AttachRunningApp sets SpreadsheetApp and then reads
 * its Workbooks; BindAppObjects afterwards reads ActiveWorkbook, Worksheets and WorksheetFunction
 * from that application, each through ReplaceByRead. QuitApp empties only the application, while
 * ReleaseGlobals empties all five and drops the client's known types.
 */
#include "automation/app_references.h"

#include <utility>

const char* const SpreadsheetProgId = "ket.application";

ObjectCell SpreadsheetApp;
ObjectCell WorkbookCollection;
ObjectCell ActiveWorkbookRef;
ObjectCell ActiveWorksheets;
ObjectCell WorksheetFunctionRef;

namespace {
// The order in which the exit routine lets go of the references.
ObjectCell* const releaseOrder[] = {
    &ActiveWorksheets, &WorkbookCollection,   &ActiveWorkbookRef,
    &SpreadsheetApp,   &WorksheetFunctionRef,
};
} // namespace

void InitGlobals() {
    for (ObjectCell* reference : releaseOrder)
        ReleaseObject(*reference);
}

void ReleaseGlobals() {
    for (ObjectCell* reference : releaseOrder)
        ReleaseObject(*reference);
    // What the client learnt of the application's types holds proxies of its own.
    ReleaseKnownTypes();
}

void ReplaceByRead(ObjectCell& reference, const ObjectCell& from, const char* member) {
    // The old object is still held while the read runs and is released only afterwards.
    ObjectCell fresh = ComGetObject(from, member);
    ReleaseObject(reference);
    reference = std::move(fresh);
}

int AttachRunningApp() {
    if (!ComAttachActiveObject(SpreadsheetApp, SpreadsheetProgId))
        return 0;
    ReplaceByRead(WorkbookCollection, SpreadsheetApp, "Workbooks");
    return 1;
}

void BindAppObjects() {
    ReplaceByRead(ActiveWorkbookRef, SpreadsheetApp, "ActiveWorkbook");
    ReplaceByRead(ActiveWorksheets, SpreadsheetApp, "Worksheets");
    ReplaceByRead(WorksheetFunctionRef, SpreadsheetApp, "WorksheetFunction");
}

void SetAppVisible(bool visible) {
    ComPutProperty(SpreadsheetApp, "Visible", arg::Bool(visible));
}

void QuitApp() {
    ComCallVoid(SpreadsheetApp, "Quit");
    ReleaseObject(SpreadsheetApp);
}

int StartSpreadsheetApp() {
    if (!ComCreateObject(SpreadsheetApp, SpreadsheetProgId))
        return 0;
    ReplaceByRead(WorkbookCollection, SpreadsheetApp, "Workbooks");
    return 1;
}

void SuppressAlerts(int mode) {
    // DisplayAlerts becomes false for mode 1 and true for every other value, 0 included.
    ComPutProperty(SpreadsheetApp, "DisplayAlerts", arg::Bool(mode != 1));
}
