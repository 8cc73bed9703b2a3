// The runtime's message loop, shared by LoadWindow's dialog mode and RunMessageLoop.
#pragma once

// Takes one message and dispatches it, with the dialog keys (Tab, Esc) of the window
// it belongs to. False when the thread's quit message arrived; it is posted again so
// that an outer loop sees it too.
bool DispatchOneMessage();

// Set by RunMessageLoop: start-up is over.
bool StartUpEnded();
void ResetStartUpEnded();
