// The five references to the spreadsheet application's objects that live for the
// whole run, and the operations that start, attach, fill, use and release them.
// Every other operation walks its chain of calls from these references.
#pragma once

#include "platform/automation/automation_client.h"

// The spreadsheet application's automation class.
extern const char* const SpreadsheetProgId;

extern ObjectCell SpreadsheetApp;       // the application
extern ObjectCell WorkbookCollection;   // its Workbooks
extern ObjectCell ActiveWorkbookRef;    // its ActiveWorkbook at the last BindAppObjects
extern ObjectCell ActiveWorksheets;     // its Worksheets at the last BindAppObjects
extern ObjectCell WorksheetFunctionRef; // its WorksheetFunction

// Every reference empty.
void InitGlobals();
// Releases every reference without calling any member (no Quit): the exit routine.
void ReleaseGlobals();

// 1 when a running application was found (and its Workbooks taken), 0 otherwise;
// on 0 every reference keeps what it held.
int AttachRunningApp();
// Takes ActiveWorkbook, Worksheets and WorksheetFunction of the application; a read
// that fails leaves its reference empty.
void BindAppObjects();
void SetAppVisible(bool visible);
// Quit, then SpreadsheetApp is empty; the other references keep what they hold.
void QuitApp();
// 1 when a new application was created (and its Workbooks taken), 0 otherwise; on 0
// every reference keeps what it held.
int StartSpreadsheetApp();
// Mode 1 switches the application's alerts off, any other mode on.
void SuppressAlerts(int mode);

// Replaces a reference by a read of a member of `from`: the new object is read
// first, then the old one released. A failed read leaves the reference empty.
void ReplaceByRead(ObjectCell& reference, const ObjectCell& from, const char* member);
