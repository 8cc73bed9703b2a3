// Unit properties read and written by name.
#include <cstring>

#include "platform/window/unit_registry.h"
#include "platform/window/window_runtime.h"

namespace {

bool Is(const char* property, const char* name) {
    return std::strcmp(property, name) == 0;
}

// Text is served from the window caption for every other kind; a file dialog has no window, and a
// list view is left out.
bool HasCaption(UnitKind kind) {
    return kind != UnitKind::FileDialog && kind != UnitKind::ListView;
}

HeapText WindowText(HWND window) {
    // One byte more than the reported length leaves room for the zero that GetWindowTextA writes.
    // The string is then cut to the count actually copied, which can be smaller.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(
        static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Maps a property name to the stored field of a file dialog unit. It gives nullptr for any other
// kind or name, so the callers fall through to doing nothing.
HeapText* DialogField(Unit& unit, const char* property) {
    if (unit.description->kind != UnitKind::FileDialog)
        return nullptr;
    if (Is(property, unit_property::Filter))
        return &unit.filter;
    if (Is(property, unit_property::InitialDirectory))
        return &unit.initialDirectory;
    if (Is(property, unit_property::FileName))
        return &unit.fileName;
    return nullptr;
}

} // namespace

HeapText ReadUnitProperty(const char* unit, const char* property) {
    Unit* found = FindUnit(unit);
    // A missing unit or property name reads as empty text, the same as an unknown property or a
    // property the kind does not have.
    if (!found || !property)
        return {};
    const UnitKind kind = found->description->kind;
    if (Is(property, unit_property::Text) && HasCaption(kind))
        return WindowText(found->window);
    if (Is(property, unit_property::Checked) && kind == UnitKind::CheckBox)
        return SendMessageA(found->window, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0";
    if (HeapText* field = DialogField(*found, property))
        return *field;
    return {};
}

void WriteUnitProperty(const char* unit, const char* property, const HeapText& value) {
    Unit* found = FindUnit(unit);
    if (!found || !property)
        return;
    const UnitKind kind = found->description->kind;
    if (Is(property, unit_property::Text) && HasCaption(kind)) {
        SetWindowTextA(found->window, value.c_str());
        if (kind == UnitKind::Label) // drawn by the runtime: draw the new caption
            InvalidateRect(found->window, nullptr, TRUE);
    } else if (Is(property, unit_property::Checked) && kind == UnitKind::CheckBox) {
        // Only the exact text "1" checks the box; "0", "" or "true" all clear it.
        SendMessageA(found->window, BM_SETCHECK, value == "1" ? BST_CHECKED : BST_UNCHECKED, 0);
    } else if (HeapText* field = DialogField(*found, property)) {
        *field = value;
    }
}

HeapText ReadUnitText(const char* unit) {
    return ReadUnitProperty(unit, unit_property::Text);
}

void WriteUnitText(const char* unit, const HeapText& text) {
    WriteUnitProperty(unit, unit_property::Text, text);
}

int ReadUnitChecked(const char* unit) {
    // A missing unit, or one that is not a check box, reads as empty text, so this gives 0 for it.
    return ReadUnitProperty(unit, unit_property::Checked) == "1" ? 1 : 0;
}
