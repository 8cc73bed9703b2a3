// The workbench's reference to an automation object, and its three operations.
#include "platform/automation/automation_client.h"

#include <utility>

// The reference is given up through Adopt, which also serves reset and replacement.
ObjectCell::~ObjectCell() {
    Adopt(nullptr);
}

// The reference is taken over without an AddRef, and the source is left empty, so the count stays
// the same.
ObjectCell::ObjectCell(ObjectCell&& other) noexcept
    : unknown_(std::exchange(other.unknown_, nullptr)) {}

ObjectCell& ObjectCell::operator=(ObjectCell&& other) noexcept {
    if (this != &other)
        Adopt(std::exchange(other.unknown_, nullptr));
    return *this;
}

// Adopt takes a reference already counted for it. The cell holds the new pointer before the old
// one is released, so nothing reached during that Release finds the cell pointing at it.
void ObjectCell::Adopt(IUnknown* counted) {
    IUnknown* previous = std::exchange(unknown_, counted);
    if (previous != nullptr)
        previous->Release();
}

void ReleaseObject(ObjectCell& object) {
    object.Adopt(nullptr);
}

void AssignObject(ObjectCell& target, const ObjectCell& source) {
    // AddRef comes before Adopt releases, so assigning a cell to itself keeps its object alive.
    IUnknown* shared = source.Unknown();
    if (shared != nullptr)
        shared->AddRef();
    target.Adopt(shared);
}

bool IsObjectEmpty(const ObjectCell& object) {
    return object.Unknown() == nullptr;
}
