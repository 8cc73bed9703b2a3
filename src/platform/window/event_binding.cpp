/*
 * Runs bound handlers and counts, in an atomic, each one that has returned, so other threads can
 * read the count.
 */
#include "platform/window/event_binding.h"

#include <atomic>

namespace {
std::atomic<long> finishedEvents{0};
}

void FireEvent(EventHandler handler) {
    if (!handler)
        return;
    handler();
    ++finishedEvents;
}

void FireUnitClick(LoadedWindow& window, int controlId) {
    if (Unit* unit = window.FindUnitById(controlId))
        FireEvent(unit->description->onClick);
}

long FinishedEventCount() {
    return finishedEvents.load();
}
