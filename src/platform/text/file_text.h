// Files opened by number, as the window runtime hands them out, and their text.
#pragma once

#include "platform/text/heap_text.h"

// The one open mode the workbench uses: read only, and other programs may go on
// reading and writing the file meanwhile.
inline constexpr int FileModeReadShared = 1;

// Opens an existing file and returns its file number (1 or more), or 0 when the
// file cannot be opened or the mode is not one this runtime knows.
int OpenFileByName(const HeapText& path, int mode);

// The file's bytes from the current position to its end, cut before the first 0 or
// 0x1A byte that is not the second byte of a two-byte character (a lead byte right
// before a 0 byte goes too): the text as a text-mode reader of old would have seen
// it. The empty text when the number names no open file.
HeapText ReadFileText(int fileNumber);

// Closes a file that OpenFileByName opened; any other number is ignored.
void CloseFile(int fileNumber);

// The text rule on its own: `bytes` cut as ReadFileText cuts them.
HeapText CutAtTextEnd(const HeapText& bytes);
