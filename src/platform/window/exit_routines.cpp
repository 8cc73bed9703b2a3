/*
 * Keeps a list of routines to run at the end; each is registered once and null is ignored, and
 * running swaps the list out so it ends empty.
 */
#include "platform/window/exit_routines.h"

#include <algorithm>
#include <vector>

#include "platform/window/window_runtime.h"

namespace {
std::vector<ExitRoutine> exitRoutines;
}

void RegisterExitRoutine(ExitRoutine routine) {
    if (routine &&
        std::find(exitRoutines.begin(), exitRoutines.end(), routine) == exitRoutines.end())
        exitRoutines.push_back(routine);
}

void RunExitRoutines() {
    std::vector<ExitRoutine> routines;
    routines.swap(exitRoutines); // a routine that registers another does not run it now
    for (ExitRoutine routine : routines)
        routine();
}
