// Counts the calls this process sends to other processes through COM: every
// outgoing call of every proxy (and of the proxies' own reference counting) passes
// the channel hooks, so one hook sees each round trip as it leaves.
#pragma once

#include <windows.h>
#include <objidl.h>

class RoundTripCounter {
  public:
    // Installs the hook the first time; hooks stay for the life of the process.
    static void Install();
    // Round trips since the process started.
    static long Count();
};
