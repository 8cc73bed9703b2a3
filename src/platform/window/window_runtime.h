// The window runtime as the workbench's own code sees it: units read and written by
// name, message boxes, the file-open dialog, the report list view, and the start-up,
// message loop and end of program. Everything here runs on the GUI thread.
//
// Units are named by the GBK names of the window description ("编辑框_路径",
// "按钮_启动", "通用对话框1", "超级列表框1" ...). A name that no loaded window has, or a
// property that its unit does not have, reads as the empty text and ignores writes:
// like an automation failure, a wrong name is silent.
#pragma once

#include "platform/text/heap_text.h"

struct WindowDescription;

// The property names that ReadUnitProperty and WriteUnitProperty understand.
namespace unit_property {
// Edit box: its content. Label, button, check box, group box: its caption.
inline constexpr const char Text[] = "Text";
// Check box: "1" when checked, "0" otherwise (writing "1" checks it).
inline constexpr const char Checked[] = "Checked";
// File-open dialog: the filter text "name | pattern" (more pairs may follow, each
// part separated by "|"), written before a showing.
inline constexpr const char Filter[] = "Filter";
// File-open dialog: the folder the next showing starts in.
inline constexpr const char InitialDirectory[] = "InitialDirectory";
// File-open dialog: the full path chosen last (empty before the first confirmed
// showing); it is offered again in the file-name box at the next showing.
inline constexpr const char FileName[] = "FileName";
} // namespace unit_property

HeapText ReadUnitProperty(const char* unit, const char* property);
void WriteUnitProperty(const char* unit, const char* property, const HeapText& value);

// Typed conveniences over the two above.
HeapText ReadUnitText(const char* unit);                    // unit_property::Text
void WriteUnitText(const char* unit, const HeapText& text); // unit_property::Text
int ReadUnitChecked(const char* unit);                      // 1 checked, 0 otherwise

// Shows a file-open dialog unit modally with its current filter and initial
// directory. True when the user confirmed an existing file; its full path is then
// the dialog's FileName. A cancelled showing changes nothing.
bool ShowCommonDialog(const char* dialogUnit);

// The message box styles the workbench uses (MessageBoxA's MB_ICON* | MB_OK values).
inline constexpr int MessageStyleInformation = 64;
inline constexpr int MessageStyleError = 16;

// A task-modal message box with no owner window. Without a title (nullptr) it carries
// the default title "信息：". Returns the button pressed (IDOK ...).
int ShowMessageBox(const HeapText& text, int style, const char* title = nullptr);

// The report list view: items and columns are counted from 0.
// Appends an item after the last one, every column text empty; returns its index.
int ListViewInsertItem(const char* unit);
void ListViewSetItemText(const char* unit, int item, int column, const HeapText& text);
int ListViewGetItemCount(const char* unit);
// A copy of one column text, whole whatever its length.
HeapText ListViewGetItemText(const char* unit, int item, int column);

// ---- Start-up, the message loop and the end of the program ----

// The platform's own start-up: OLE initialised on the calling thread (which becomes
// the GUI thread), the common controls registered, the current directory made the
// program's directory, and the hidden owner window created.
void StartHiddenOwnerWindow();

// Appends a routine to the list run once at the end of the program, in the order of
// registration; a routine already in the list is not added again.
using ExitRoutine = void (*)();
void RegisterExitRoutine(ExitRoutine routine);

// Creates the window and all its units from its description, fires its event
// created, then shows it. In dialog mode it then runs a nested message loop until
// that window has been destroyed (or the thread's quit message arrives). True when
// the window was created.
bool LoadWindow(const WindowDescription& window, const char* parent = nullptr,
                bool dialogMode = false);

// Runs the message loop as long as any window loaded by LoadWindow still exists;
// returns at once when none does.
void RunMessageLoop();

// The whole life of the program: calls the entry, then ends the program as the
// platform does (the exit routines in order, then OLE uninitialised). Returns the
// process's exit code. The runtime is left as before the start, so a test process
// can run the program again on a new thread.
int RunProgram(int (*entry)());
