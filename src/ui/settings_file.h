// The ini file in the program's directory: the workbook path chosen last, and the
// passwords the two password boxes start with.
#pragma once

#include "platform/text/heap_text.h"

// The program's directory followed by "\路径.ini".
HeapText SettingsFilePath();

inline constexpr char WorkbookPathSection[] = "路径";
inline constexpr char WorkbookPathKey[] = "工作簿路径";

// The start passwords were once built into the window; as settings a user can change
// them without rebuilding the program. Absent, they are the value they always had.
inline constexpr char PasswordSection[] = "密码";
inline constexpr char WorkbookPasswordKey[] = "工作簿密码";
inline constexpr char SheetPasswordKey[] = "工作表密码";
inline constexpr char DefaultPassword[] = "790824";
