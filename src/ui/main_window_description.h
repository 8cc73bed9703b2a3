// The workbench's one window.
#pragma once

#include "platform/window/window_description.h"

extern const WindowDescription MainWindow;
