// Turns a unit's click into a call of the handler its description binds, and the
// window's created / being-destroyed events into theirs. Counts the calls so that a
// test driving the window from another thread can tell when a click has been handled.
#pragma once

#include "platform/window/unit_registry.h"

// Runs a bound handler (nothing for nullptr).
void FireEvent(EventHandler handler);

// The click of a unit, by its control id; units without a handler do nothing.
void FireUnitClick(LoadedWindow& window, int controlId);

// How many handlers have returned since the process started (any thread may read).
long FinishedEventCount();
