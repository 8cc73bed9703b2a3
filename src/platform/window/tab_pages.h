// A tab control's pages: their titles, and which units show for the selected one.
#pragma once

#include "platform/window/unit_registry.h"

// Adds the description's pages of this tab control and selects the window's
// selected page.
void AddTabPages(LoadedWindow& window, const Unit& tabControl);

// Shows the units of the tab control's selected page and hides those of the others.
// Units inside a group box follow their group box.
void ShowSelectedPage(LoadedWindow& window, HWND tabControl);
