// The format of a window description: the window's own record and tables of its
// units, tab pages, list columns and unit fonts, as a resource script would hold
// them. The runtime builds the window by walking these tables.
#pragma once

#include <cstddef>

#include "platform/window/unit_kind.h"

using EventHandler = void (*)();

// Unit options beyond what the kind gives.
namespace unit_option {
inline constexpr unsigned None = 0;
inline constexpr unsigned Masked = 1; // an edit box that shows its text as dots
} // namespace unit_option

struct UnitDescription {
    const char* name;
    UnitKind kind;
    // The unit's parent: nullptr for the window itself, otherwise the name of a tab
    // control or a group box.
    const char* parent;
    // For a unit whose parent is a tab control: its page, counted from 1.
    int page;
    int left, top, width, height; // in the parent's client area
    const char* text;             // caption or default content
    Align align;                  // labels only
    EventHandler onClick;         // buttons and the check box; nullptr for none
    unsigned options;
};

struct TabPageDescription {
    const char* tabControl;
    const char* title;
};

struct ListColumnDescription {
    const char* listView;
    const char* title;
    int width;
};

struct FontDescription {
    const char* unit;
    const char* faceName; // empty: the system chooses the face
    int height;           // LOGFONT height: negative is the character height
    int weight;
    int charset;
};

template <typename T> struct Table {
    const T* rows;
    std::size_t count;
    const T* begin() const { return rows; }
    const T* end() const { return rows + count; }
};

template <typename T, std::size_t N> constexpr Table<T> TableOf(const T (&rows)[N]) {
    return {rows, N};
}

struct WindowDescription {
    const char* name;
    const char* caption;
    int outerWidth, outerHeight; // frame and caption bar included; centred on the screen
    EventHandler onCreated;
    EventHandler onDestroying;
    bool escapeCloses;
    Table<UnitDescription> units;
    Table<TabPageDescription> pages;
    int selectedPage; // counted from 1, for every tab control of the window
    Table<ListColumnDescription> columns;
    Table<FontDescription> fonts;
};
