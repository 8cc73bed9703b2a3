// Initialising the COM library on the calling thread, in matched pairs.
#pragma once

// CoInitialize on the calling thread; where COM is already initialised there (the GUI
// thread, by the platform's start-up) it only counts one more initialisation. The
// thread keeps whatever mode it already has.
void ComInitialize();

// Undoes one ComInitialize, on the same thread. Each ComInitialize is matched by
// exactly one ComUninitialize, so the platform's own initialisation stays in force.
void ComUninitialize();
