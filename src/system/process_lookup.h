// Finding a running process by the name of its executable, and ending a process.
#pragma once

#include "platform/text/heap_text.h"

// The id of the first process, in the order of a process snapshot, whose executable
// file name (without folder) equals `name` as a whole: "wps.exe" finds neither
// "wps.exe.old" nor "xwps.exe". Without caseSensitive the case of letters does not
// count (also for GBK's two-byte letters), as for the file names themselves.
// 0 when there is none or no snapshot could be taken.
unsigned long FindProcessByName(const HeapText& name, bool caseSensitive = false);

// Starts the termination of the process (exit code 0) and returns at once, while it
// may still be ending. Non-zero when the termination was started; 0 when the process
// could not be opened (it has ended, or the right to end it is refused) or the
// termination failed.
int TerminateProcessById(unsigned long processId);
