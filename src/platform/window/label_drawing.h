// Labels are drawn by the runtime: the caption on one line, vertically centred, in
// the label's alignment and font, an ampersand shown as itself, clipped at the
// label's edges, on the button-face colour.
#pragma once

#include <windows.h>

#include "platform/window/unit_kind.h"

void DrawLabel(const DRAWITEMSTRUCT& item, Align align);
