// Empty definitions of the click handlers that are not written yet, so the window
// links and every button can be clicked. Delete a line here when its real handler
// lands in one of the *_handlers.cpp files.
#include "ui/handlers.h"

