// The main window as built on the screen, compared with its description row by row.
#include <cstring>
#include <string>

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "platform/window/unit_registry.h"
#include "ui/main_window_description.h"
#include "screen_capture.h"
#include "workbench_driver.h"

namespace {

// What each kind must look like, written out here independently of the runtime's own
// table: the window class, the type bits (under the mask), the style bits it must
// have and those it must not have.
struct KindExpectation {
    UnitKind kind;
    const char* className;
    DWORD typeMask;
    DWORD type;
    DWORD required;
    DWORD forbidden;
};

const KindExpectation kindExpectations[] = {
    // An edit box takes WS_BORDER off its style as it is created and draws that border
    // itself, so the bit is not looked for here.
    {UnitKind::EditBox, "Edit", ES_CENTER | ES_RIGHT, ES_CENTER, WS_TABSTOP | ES_AUTOHSCROLL,
     ES_MULTILINE | ES_READONLY | ES_UPPERCASE | ES_LOWERCASE | ES_NUMBER | ES_NOHIDESEL |
         WS_HSCROLL | WS_VSCROLL},
    {UnitKind::Label, "Static", SS_TYPEMASK, SS_OWNERDRAW, 0, WS_TABSTOP | WS_BORDER | SS_SUNKEN},
    {UnitKind::Button, "Button", BS_TYPEMASK, BS_PUSHBUTTON,
     WS_TABSTOP | BS_MULTILINE | BS_CENTER | BS_VCENTER, BS_BITMAP | BS_ICON | BS_FLAT},
    {UnitKind::GroupBox, "Button", BS_TYPEMASK, BS_GROUPBOX, 0, WS_TABSTOP},
    {UnitKind::CheckBox, "Button", BS_TYPEMASK, BS_AUTOCHECKBOX, WS_TABSTOP | BS_VCENTER,
     BS_PUSHLIKE | BS_FLAT | BS_LEFTTEXT},
    {UnitKind::TabControl, "SysTabControl32", 0, 0, 0,
     WS_TABSTOP | TCS_BOTTOM | TCS_VERTICAL | TCS_BUTTONS | TCS_MULTILINE},
    {UnitKind::ListView, "SysListView32", LVS_TYPEMASK, LVS_REPORT,
     WS_TABSTOP | WS_BORDER | LVS_SINGLESEL,
     LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_SORTASCENDING | LVS_SORTDESCENDING |
         LVS_NOCOLUMNHEADER | LVS_OWNERDATA},
};

const KindExpectation* ExpectationFor(UnitKind kind) {
    for (const KindExpectation& expectation : kindExpectations)
        if (expectation.kind == kind)
            return &expectation;
    return nullptr;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

RECT RectInParentClient(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Units whose start text is not the description's: OnMainWindowCreated fills them.
bool FilledAtStart(const char* unit) {
    for (const char* filled : {"编辑框_路径", "编辑框_工作簿密码", "编辑框_工作表密码"})
        if (std::strcmp(unit, filled) == 0)
            return true;
    return false;
}

LOGFONTA FontOf(HWND window) {
    LOGFONTA font{};
    HFONT handle = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    GetObjectA(handle, sizeof font, &font);
    return font;
}

class MainWindowLayout : public testing::Test {
  protected:
    WorkbenchDriver bench;
};

TEST_F(MainWindowLayout, HasAllHundredAndFourUnitsAndFiftyNineBindings) {
    EXPECT_EQ(MainWindow.units.count, 104u);
    int bindings = (MainWindow.onCreated ? 1 : 0) + (MainWindow.onDestroying ? 1 : 0);
    int dialogs = 0;
    for (const UnitDescription& unit : MainWindow.units) {
        bindings += unit.onClick ? 1 : 0;
        dialogs += unit.kind == UnitKind::FileDialog ? 1 : 0;
    }
    EXPECT_EQ(bindings, 59);
    EXPECT_EQ(dialogs, 2);
}

TEST_F(MainWindowLayout, EveryUnitHasItsClassParentRectangleTextAndStyle) {
    for (const UnitDescription& unit : MainWindow.units) {
        SCOPED_TRACE(unit.name);
        HWND window = FindUnitWindow(unit.name);
        if (unit.kind == UnitKind::FileDialog) {
            EXPECT_EQ(window, nullptr) << "a dialog has no window until it is shown";
            continue;
        }
        ASSERT_NE(window, nullptr);
        const KindExpectation& expected = *ExpectationFor(unit.kind);
        EXPECT_EQ(ClassOf(window), expected.className);

        HWND parent = unit.parent ? FindUnitWindow(unit.parent) : bench.MainWindow();
        EXPECT_EQ(GetParent(window), parent);

        const RECT rect = RectInParentClient(window);
        EXPECT_EQ(rect.left, unit.left);
        EXPECT_EQ(rect.top, unit.top);
        EXPECT_EQ(rect.right - rect.left, unit.width);
        EXPECT_EQ(rect.bottom - rect.top, unit.height);

        if (unit.kind != UnitKind::TabControl && unit.kind != UnitKind::ListView &&
            !FilledAtStart(unit.name)) {
            EXPECT_EQ(bench.Text(unit.name), unit.text);
        }

        const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
        EXPECT_EQ(style & expected.typeMask, expected.type);
        EXPECT_EQ(style & expected.required, expected.required);
        EXPECT_EQ(style & expected.forbidden, 0u);
        EXPECT_EQ((style & ES_PASSWORD) != 0 && unit.kind == UnitKind::EditBox,
                  (unit.options & unit_option::Masked) != 0);
        EXPECT_EQ(style & WS_DISABLED, 0u);
        EXPECT_EQ(SendMessageA(window, WM_GETFONT, 0, 0) != 0, true);
    }
}

TEST_F(MainWindowLayout, WindowIsCentredWithAFixedFrameAndNoMaximiseBox) {
    HWND window = bench.MainWindow();
    EXPECT_EQ(bench.Text("按钮_初始化"), "初始化");
    char caption[64] = {};
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Tovrane制作");

    RECT outer{};
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.right - outer.left, 1042);
    EXPECT_EQ(outer.bottom - outer.top, 655);
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - 1042) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - 655) / 2);

    const auto style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
              static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE));
    EXPECT_EQ(exStyle & WS_EX_TOPMOST, 0u);
    EXPECT_EQ(GetClassLongPtrA(window, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
    EXPECT_EQ(GetParent(window), nullptr);
}

TEST_F(MainWindowLayout, TabControlHasThreePaddedTitlesInSimSunWithPageThreeSelected) {
    HWND tab = bench.Unit("高级选择夹1");
    ASSERT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 3);
    const char* titles[] = {"  Excel启动对象  ", "  导入导出  ", "  合并工作表  "};
    for (int page = 0; page < 3; ++page) {
        char title[64] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = title;
        item.cchTextMax = sizeof title;
        SendMessageA(tab, TCM_GETITEMA, page, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(title, titles[page]);
    }
    EXPECT_EQ(bench.SelectedPage(), 3);

    const LOGFONTA font = FontOf(tab);
    EXPECT_STREQ(font.lfFaceName, "SimSun");
    EXPECT_EQ(font.lfHeight, -12);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfCharSet, 134);
    EXPECT_FALSE(font.lfItalic);
    EXPECT_FALSE(font.lfUnderline);
}

TEST_F(MainWindowLayout, FoundCellLabelHasABoldNinetySixPixelFontWithNoFaceName) {
    const LOGFONTA font = FontOf(bench.Unit("标签_查找到的单元格"));
    EXPECT_STREQ(font.lfFaceName, "");
    EXPECT_EQ(font.lfHeight, -96);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_FALSE(font.lfItalic);
    EXPECT_FALSE(font.lfUnderline);
    EXPECT_EQ(bench.Text("标签_查找到的单元格"), "");
}

TEST_F(MainWindowLayout, ListViewHasItsFourColumnsAndNoItems) {
    HWND list = bench.Unit("超级列表框1");
    struct Column {
        const char* title;
        int width;
    } columns[] = {{"账号", 100}, {"密码", 100}, {"邮箱密码", 100}, {"状态", 80}};
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 4);
    for (int index = 0; index < 4; ++index) {
        char title[64] = {};
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.pszText = title;
        column.cchTextMax = sizeof title;
        ASSERT_TRUE(SendMessageA(list, LVM_GETCOLUMNA, index, reinterpret_cast<LPARAM>(&column)));
        EXPECT_STREQ(title, columns[index].title);
        EXPECT_EQ(column.cx, columns[index].width);
        EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
    }
    const auto extended = SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    EXPECT_EQ(extended & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES), 0);
    EXPECT_EQ(bench.ListItemCount("超级列表框1"), 0);
}

TEST_F(MainWindowLayout, OnlyTheSelectedPageShowsAndInitialiseStaysOnTopOfEveryPage) {
    HWND initialise = bench.Unit("按钮_初始化");
    for (int page : {1, 2, 3, 1}) {
        SCOPED_TRACE(page);
        bench.SelectPage(page);
        bench.WaitIdle();
        for (const UnitDescription& unit : MainWindow.units) {
            if (!unit.parent || std::strcmp(unit.parent, "高级选择夹1") != 0 ||
                unit.kind == UnitKind::FileDialog)
                continue;
            SCOPED_TRACE(unit.name);
            EXPECT_EQ(IsWindowVisible(FindUnitWindow(unit.name)) != FALSE, unit.page == page);
        }
        RECT rect{};
        GetWindowRect(initialise, &rect);
        const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        EXPECT_EQ(WindowFromPoint(centre), initialise);
    }
}

TEST_F(MainWindowLayout, UnitsInsideTheCellGroupFrameButNotInItAreReachable) {
    bench.SelectPage(1);
    bench.WaitIdle();
    for (const char* unit : {"标签11", "编辑框_公式", "按钮_置公式"}) {
        SCOPED_TRACE(unit);
        HWND window = bench.Unit(unit);
        RECT rect{};
        GetWindowRect(window, &rect);
        const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        EXPECT_EQ(WindowFromPoint(centre), window);
    }
}

std::string ScreenshotFolder() {
    return TestProgramDirectory() + "\\..\\screenshots";
}

std::string ScreenshotOfPage(int page) {
    return ScreenshotFolder() + "\\page-" + std::to_string(page) + ".png";
}

// Wine's desktop, which the tests run in, frames and places the windows itself as
// Windows would, so the screen shows each page as a person sees it.
TEST(MainWindowPictures, ScreenshotOfEachPageIsSaved) {
    CreateDirectoryA(ScreenshotFolder().c_str(), nullptr);
    WorkbenchDriver bench;
    // A found address, to show the label's big clipped font.
    SetWindowTextA(bench.Unit("标签_查找到的单元格"), "B7");
    InvalidateRect(bench.Unit("标签_查找到的单元格"), nullptr, TRUE);
    for (int page : {1, 2, 3}) {
        SCOPED_TRACE(page);
        DeleteFileA(ScreenshotOfPage(page).c_str());
        bench.SelectPage(page);
        bench.WaitIdle();
        EXPECT_TRUE(SaveScreenshotOfScreen(ScreenshotOfPage(page))) << ScreenshotOfPage(page);
        EXPECT_NE(GetFileAttributesA(ScreenshotOfPage(page).c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

} // namespace
