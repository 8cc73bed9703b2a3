#include "system/process_lookup.h"

#include <windows.h>

#include <tlhelp32.h>

#include "platform/text/kernel_handle.h"
#include "platform/text/text_search.h"

// The ANSI process record: szExeFile comes in the system's code page, GBK here, and
// is compared with the GBK name as it is. On the 32-bit target the record is the
// 296 bytes the system was written against; on 64-bit th32DefaultHeapID is
// pointer-sized and the record is larger, and dwSize says which one we pass.
#ifndef _WIN64
static_assert(sizeof(PROCESSENTRY32) == 296, "the ANSI process record of 32-bit Windows");
#endif

unsigned long FindProcessByName(const HeapText& name, bool caseSensitive) {
    KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return 0;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.Get(), &entry); more;
         more = Process32Next(snapshot.Get(), &entry)) {
        // A byte comparison with the letters' case folded, not CompareStringA: a
        // linguistic comparison may pass over characters that carry no sort weight
        // and call two different names equal. The letters folded are the ones
        // CompareStringA with NORM_IGNORECASE folds under code page 936.
        if (TextsEqual(entry.szExeFile, name, !caseSensitive))
            return entry.th32ProcessID; // the first match wins
    }
    return 0;
}

namespace {

// Some systems (Wine among them) still open a process that has ended and answer
// success to terminating it; that would report a termination that never started.
// The right to wait tells an ended process apart; where it is refused, the check is
// skipped and only the right to terminate is asked for.
KernelHandle OpenForTermination(unsigned long processId) {
    KernelHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId));
    if (!process)
        process = KernelHandle(OpenProcess(PROCESS_TERMINATE, FALSE, processId));
    return process;
}

bool HasEnded(const KernelHandle& process) {
    return WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0;
}

} // namespace

int TerminateProcessById(unsigned long processId) {
    const KernelHandle process = OpenForTermination(processId);
    if (!process || HasEnded(process))
        return 0;
    return TerminateProcess(process.Get(), 0) ? 1 : 0;
}
