// The spine of the program: start-up, the one modal window, the end.
#pragma once

// Called once by the platform when the program starts; returns 0 when the main window
// has closed, which tells the platform to end the program.
int ProgramEntry();

// Loads the main window modally; returns 0 when it has been destroyed.
int StartSubroutine();
