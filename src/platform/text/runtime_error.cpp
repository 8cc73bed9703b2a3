/*
 * Shows the fatal message box, task-modal over the thread's windows, and ends the process with
 * exit code -1.
 */
#include "platform/text/heap_text.h"

#include <windows.h>

#include <string>

[[noreturn]] void FatalRuntimeError(const char* what) {
    const std::string text = std::string("运行时出错!\r\n\r\n") + what;
    MessageBoxA(nullptr, text.c_str(), "信息：", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    ExitProcess(static_cast<UINT>(-1));
}
