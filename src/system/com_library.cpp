#include "system/com_library.h"

#include <objbase.h>

namespace {

// ComInitialize calls on this thread that CoInitialize refused and that no
// ComUninitialize has matched yet. A refused CoInitialize (RPC_E_CHANGED_MODE: the
// thread already lives in the multithreaded apartment) counts no initialisation,
// and uninitialising for it would tear down the thread owner's COM instead. A
// thread's mode is fixed once set, so its refusals are all alike and a count is
// enough to keep the pairs straight.
thread_local int refusedInitialisations = 0;

} // namespace

void ComInitialize() {
    // S_OK and S_FALSE (already initialised) both count one initialisation.
    if (FAILED(CoInitialize(nullptr)))
        ++refusedInitialisations;
}

void ComUninitialize() {
    if (refusedInitialisations > 0) {
        --refusedInitialisations;
        return;
    }
    CoUninitialize();
}
