/*
 * BuildWindow registers the top-level class and creates the top-level window without WS_VISIBLE,
 * then registers that window. Next it gives every row of the unit table a Unit and a control id
 * before creating any child, so lookups of parents by name already find their Unit. Children are
 * created in table order, each under its tab control or group box or else under the top-level
 * window, then given a font and their kind's setup; a parent must come earlier in the table than
 * its units. Any failed child destroys the whole window, and at the end the containers are pushed
 * below their siblings.
 */
#include "platform/window/window_builder.h"

#include <cstring>

#include <windows.h>

#include <commctrl.h>
#include <uxtheme.h>

#include "platform/window/container_forwarding.h"
#include "platform/window/tab_pages.h"
#include "platform/window/window_procedure.h"

namespace {

constexpr char TopLevelClassName[] = "WorkbenchWindow";

// One row of the creation table: the Win32 class and the styles used for a unit kind.
struct UnitWindowClass {
    UnitKind kind;
    const char* className;
    DWORD style;
    DWORD exStyle;
};

// What each kind of unit is made of. Containers take WS_EX_CONTROLPARENT so the Tab key
// walks into them; every unit clips its siblings because some overlap (a button over
// the tab strip, units inside a group box's frame that are not its children).
constexpr DWORD Child = WS_CHILD | WS_CLIPSIBLINGS;
// Looked up by kind, with the first match winning; FileDialog has no row.
const UnitWindowClass unitWindowClasses[] = {
    {UnitKind::EditBox, "EDIT", Child | WS_TABSTOP | WS_BORDER | ES_CENTER | ES_AUTOHSCROLL, 0},
    {UnitKind::Label, "STATIC", Child | SS_OWNERDRAW | SS_NOPREFIX, 0},
    {UnitKind::Button, "BUTTON",
     Child | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE | BS_CENTER | BS_VCENTER, 0},
    {UnitKind::GroupBox, "BUTTON", Child | WS_CLIPCHILDREN | BS_GROUPBOX, WS_EX_CONTROLPARENT},
    {UnitKind::CheckBox, "BUTTON", Child | WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT | BS_VCENTER, 0},
    {UnitKind::TabControl, WC_TABCONTROLA, Child | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT},
    {UnitKind::ListView, WC_LISTVIEWA, Child | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL,
     0},
};

const UnitWindowClass* WindowClassOf(UnitKind kind) {
    for (const UnitWindowClass& entry : unitWindowClasses)
        if (entry.kind == kind)
            return &entry;
    return nullptr; // a file dialog: no window until it is shown
}

bool IsContainer(UnitKind kind) {
    return kind == UnitKind::TabControl || kind == UnitKind::GroupBox;
}

// A class that is already registered counts as success, so every BuildWindow after the first still
// succeeds.
bool RegisterTopLevelClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = TopLevelWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A system colour index plus one is how a class names that colour's brush, so the background
    // is the button face.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = TopLevelClassName;
    return RegisterClassExA(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CreateTopLevel(const WindowDescription& description, HWND owner, HINSTANCE instance) {
    // Centred on the primary screen with the screen's full size, whatever the work area.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - description.outerWidth) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - description.outerHeight) / 2;
    // There is no WS_THICKFRAME or WS_MAXIMIZEBOX, so the frame keeps its size, and no WS_VISIBLE,
    // so the window is built hidden.
    const DWORD fixedFrameWithMinimise =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    return CreateWindowExA(0, TopLevelClassName, description.caption, fixedFrameWithMinimise, left,
                           top, description.outerWidth, description.outerHeight, owner, nullptr,
                           instance, nullptr);
}

// Only direct children of a tab control start hidden, namely those on a page other than
// selectedPage. Units inside a group box take the group box's state through their parent window.
bool StartsHidden(const LoadedWindow& window, const UnitDescription& unit, const Unit* parent) {
    return parent && parent->description->kind == UnitKind::TabControl &&
           unit.page != window.description->selectedPage;
}

HFONT FontFor(LoadedWindow& window, const UnitDescription& unit) {
    for (const FontDescription& font : window.description->fonts) {
        if (std::strcmp(font.unit, unit.name) != 0)
            continue;
        LOGFONTA logical{};
        logical.lfHeight = font.height;
        logical.lfWeight = font.weight;
        logical.lfCharSet = static_cast<BYTE>(font.charset);
        // lstrcpynA cuts the face name to fit LF_FACESIZE and always ends it with a zero.
        lstrcpynA(logical.lfFaceName, font.faceName, LF_FACESIZE);
        window.fonts.emplace_back(CreateFontIndirectA(&logical));
        return window.fonts.back().get();
    }
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void AddListColumns(LoadedWindow& window, const Unit& listView) {
    int index = 0;
    // index grows only for this list view's rows, so its columns sit at 0, 1, 2 in table order.
    for (const ListColumnDescription& column : window.description->columns) {
        if (std::strcmp(column.listView, listView.description->name) != 0)
            continue;
        LVCOLUMNA header{};
        header.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
        header.fmt = LVCFMT_LEFT;
        header.cx = column.width;
        header.pszText = const_cast<char*>(column.title);
        SendMessageA(listView.window, LVM_INSERTCOLUMNA, index++,
                     reinterpret_cast<LPARAM>(&header));
    }
}

// Runs once the unit's window exists and its font is set, so tab titles and list columns are added
// to a finished control.
void FinishUnit(LoadedWindow& window, Unit& unit) {
    switch (unit.description->kind) {
    case UnitKind::EditBox:
        SendMessageA(unit.window, EM_SETLIMITTEXT, 0, 0); // no length limit
        break;
    case UnitKind::TabControl:
        // The runtime's own plain tab control: its pages show the button-face colour
        // like the rest of the window, not a visual style's white pane.
        SetWindowTheme(unit.window, L"", L"");
        AddTabPages(window, unit);
        ForwardChildNotifications(unit.window);
        break;
    case UnitKind::GroupBox:
        ForwardChildNotifications(unit.window);
        break;
    case UnitKind::ListView:
        AddListColumns(window, unit);
        break;
    default:
        break;
    }
}

// Returns true without a window for kinds that have no class row, such as the file dialog; it
// returns false only when a window could not be made.
bool CreateUnit(LoadedWindow& window, Unit& unit, HINSTANCE instance) {
    const UnitDescription& d = *unit.description;
    const UnitWindowClass* windowClass = WindowClassOf(d.kind);
    if (!windowClass)
        return true;
    // A parent name that no unit of this window has falls back to the top-level window. A parent
    // later in the table is found but has no window yet, which fails the build.
    Unit* parent = d.parent ? window.FindUnit(d.parent) : nullptr;
    HWND parentWindow = parent ? parent->window : window.window;
    if (!parentWindow)
        return false;
    DWORD style = windowClass->style;
    // For example, with selectedPage 1, a tab-control child on page 2 is created without
    // WS_VISIBLE; ShowSelectedPage shows it later.
    if (!StartsHidden(window, d, parent))
        style |= WS_VISIBLE;
    // Masked adds ES_PASSWORD whatever the kind; the bit is an edit box style.
    if (d.options & unit_option::Masked)
        style |= ES_PASSWORD;
    // A child's menu argument carries its control id, which WM_COMMAND and WM_DRAWITEM report back
    // for FindUnitById.
    unit.window = CreateWindowExA(windowClass->exStyle, windowClass->className, d.text, style,
                                  d.left, d.top, d.width, d.height, parentWindow,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(unit.controlId)),
                                  instance, nullptr);
    if (!unit.window)
        return false;
    // FALSE sets the font without a redraw; the top-level window is not visible yet.
    SendMessageA(unit.window, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(window, d)), FALSE);
    FinishUnit(window, unit);
    return true;
}

// Containers lie under the units that overlap them, so they never paint over those.
void LowerContainers(const LoadedWindow& window) {
    // HWND_BOTTOM moves a window only among its own siblings. Containers are handled in table
    // order, so a later container ends up below an earlier one with the same parent.
    for (const Unit& unit : window.units)
        if (unit.window && IsContainer(unit.description->kind))
            SetWindowPos(unit.window, HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace

LoadedWindow* BuildWindow(const WindowDescription& description, HWND owner) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // Nothing is registered until the top-level window exists, so these early failures leave the
    // registry unchanged.
    if (!RegisterTopLevelClass(instance))
        return nullptr;
    HWND topLevel = CreateTopLevel(description, owner, instance);
    if (!topLevel)
        return nullptr;

    LoadedWindow& window = AddLoadedWindow(description);
    window.window = topLevel;
    // With room for every row, the push_back calls below never reallocate, so Unit pointers taken
    // during creation stay valid.
    window.units.reserve(description.units.count); // units are found by pointer later
    // For example, row 0 gets id 1000 and row 5 gets 1005.
    int controlId = FirstUnitControlId;
    for (const UnitDescription& unitDescription : description.units) {
        window.units.push_back(Unit{});
        window.units.back().description = &unitDescription;
        window.units.back().controlId = controlId++;
    }
    for (Unit& unit : window.units) {
        if (!CreateUnit(window, unit, instance)) {
            // createdFired is still false, so the window's destroying event does not fire;
            // children made so far are destroyed with their parent.
            DestroyWindow(topLevel); // removes it from the registry as well
            return nullptr;
        }
    }
    LowerContainers(window);
    return &window;
}
