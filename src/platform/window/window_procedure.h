// The window procedure of every window that LoadWindow builds: one small function
// per message.
#pragma once

#include <windows.h>

LRESULT CALLBACK TopLevelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
