// The folder the program's file lies in.
#pragma once

#include "platform/text/heap_text.h"

// The program's directory without a trailing backslash; for a program in a
// drive's root folder the drive letter and its colon alone ("C:"), so that
// GetProgramDirectory() + "\\路径.ini" is always a well-formed path.
HeapText GetProgramDirectory();

// The rule on its own: everything before the last backslash of a full file path
// (found by characters, since a GBK second byte may be 0x5C), or the empty text
// when the path has none.
HeapText DirectoryOfFilePath(const HeapText& filePath);
