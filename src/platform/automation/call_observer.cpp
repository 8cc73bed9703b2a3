/*
 * Holds one observer for the whole process, stored atomically and read by every thread, and a
 * per-thread copy of the last call's HRESULT, set by Run after each call.
 */
#include "platform/automation/call_observer.h"

#include <atomic>

namespace {
std::atomic<CallObserver*> observer{nullptr};
thread_local long lastResult = 0;
} // namespace

void SetCallObserver(CallObserver* newObserver) {
    observer.store(newObserver);
}

CallObserver* CurrentCallObserver() {
    return observer.load(std::memory_order_relaxed);
}

void SetLastResult(long hresult) {
    lastResult = hresult;
}

long ComLastResult() {
    return lastResult;
}
