// The list of routines run once at the end of the program.
#pragma once

// Runs every registered routine in the order of registration and empties the list.
void RunExitRoutines();
