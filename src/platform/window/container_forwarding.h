// Tab controls and group boxes are parents of units here, but as standard controls
// they keep their children's notifications to themselves. This passes those on to
// the top-level window, where event binding and label drawing happen.
#pragma once

#include <windows.h>

void ForwardChildNotifications(HWND container);
