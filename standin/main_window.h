// The application's main window: shown while the application is visible, titled with
// the active workbook's name, painted by the drawing side (render_hooks.h). Closing it
// ends the application as Quit does.
#pragma once

#include <windows.h>

HWND CreateMainWindow(HINSTANCE instance);
