// Builds a window and all its units from its description, hidden; LoadWindow shows it.
#pragma once

#include "platform/window/unit_registry.h"

// The registered window, or nullptr when the window could not be created.
LoadedWindow* BuildWindow(const WindowDescription& description, HWND owner);
