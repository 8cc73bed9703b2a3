// The main window as built on the screen, compared with its description row by row.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "platform/automation/bstr_text.h"
#include "platform/window/unique_handles.h"
#include "platform/window/unit_registry.h"
#include "ui/main_window_description.h"
#include "prompt_windows.h"
#include "screen_capture.h"
#include "workbench_driver.h"
#include "workbench_process.h"

namespace {

// What each kind must look like, written out here independently of the runtime's own
// table: the window class, the type bits (under the mask), the style bits it must
// have and those it must not have.
struct KindExpectation {
    UnitKind kind;
    const char* className;
    // typeMask picks out the style bits that hold the control's type; a mask of 0 with a type of 0
    // lets any style pass the type check.
    DWORD typeMask;
    DWORD type;
    // Every required bit must be set and every forbidden bit must be clear; the style test checks
    // each with a bitwise and against the window's style.
    DWORD required;
    DWORD forbidden;
};

// The style test looks up a row for every described kind except FileDialog, so a kind added to the
// description needs a row here first.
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

// Linear search: returns the first row for the kind, or nullptr when the table has none.
const KindExpectation* ExpectationFor(UnitKind kind) {
    for (const KindExpectation& expectation : kindExpectations)
        if (expectation.kind == kind)
            return &expectation;
    return nullptr;
}

// The buffer starts zeroed, so a failed GetClassNameA gives an empty name; longer names are cut at
// 63 characters.
std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// GetWindowRect gives screen coordinates. MapWindowPoints with a null source converts both
// corners, the RECT read as two POINTs, into the parent's client coordinates, which are the
// coordinates the description's left and top use. For a window without a parent the rectangle
// stays in screen coordinates.
RECT RectInParentClient(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Units whose start text is not the description's: OnMainWindowCreated fills them.
bool FilledAtStart(const char* unit) {
    // strcmp compares content, so the name may come from either table and still match these
    // literals.
    for (const char* filled : {"编辑框_路径", "编辑框_工作簿密码", "编辑框_工作表密码"})
        if (std::strcmp(unit, filled) == 0)
            return true;
    return false;
}

// When GetObjectA fails, the zero-filled structure comes back: an empty face name and a height of
// 0.
LOGFONTA FontOf(HWND window) {
    LOGFONTA font{};
    HFONT handle = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    GetObjectA(handle, sizeof font, &font);
    return font;
}

// The layout as the window's users know it, written out here unit by unit rather than
// taken from the description: name, kind, parent (nullptr for the window), page of the
// tab control (0 for none), left, top, width and height in the parent's client area,
// caption or start text, and a label's alignment. The path box starts empty for the
// window to fill; the file dialogs have no place in the layout.
struct ExpectedUnit {
    const char* name;
    UnitKind kind;
    const char* parent;
    int page;
    struct {
        int left, top, width, height;
    } place;
    const char* text;
    // Only labels carry an alignment other than Align::None, and the alignment test reads this
    // field only for labels.
    Align align;
};

// clang-format off
const ExpectedUnit expectedUnits[] = {
    {"高级选择夹1", UnitKind::TabControl, nullptr, 0, {0, 0, 1032, 624}, "", Align::None},
    {"按钮_初始化", UnitKind::Button, nullptr, 0, {632, 8, 144, 40}, "初始化", Align::None},
    {"分组框_程序与工作簿", UnitKind::GroupBox, "高级选择夹1", 1, {8, 32, 264, 176}, "程序与工作簿", Align::None},
    {"分组框_单元格操作", UnitKind::GroupBox, "高级选择夹1", 1, {280, 32, 744, 384}, "单元格操作", Align::None},
    {"标签11", UnitKind::Label, "高级选择夹1", 1, {520, 144, 32, 32}, "公式:", Align::Right},
    {"编辑框_公式", UnitKind::EditBox, "高级选择夹1", 1, {568, 144, 80, 32}, "=SUM(C1:C4)", Align::None},
    {"按钮_置公式", UnitKind::Button, "高级选择夹1", 1, {664, 144, 104, 32}, "置公式", Align::None},
    {"分组框_工作表操作", UnitKind::GroupBox, "高级选择夹1", 1, {16, 216, 256, 184}, "工作表操作", Align::None},
    {"分组框_取行列数", UnitKind::GroupBox, "高级选择夹1", 1, {16, 408, 256, 144}, "取行列数", Align::None},
    {"分组框_查找", UnitKind::GroupBox, "高级选择夹1", 1, {280, 424, 496, 128}, "查找", Align::None},
    {"按钮_设置工作簿保护", UnitKind::Button, "高级选择夹1", 1, {156, 568, 104, 32}, "设置工作簿保护", Align::None},
    {"按钮_撤销工作簿保护", UnitKind::Button, "高级选择夹1", 1, {272, 568, 104, 32}, "撤销工作簿保护", Align::None},
    {"按钮_设置工作表保护", UnitKind::Button, "高级选择夹1", 1, {540, 568, 104, 32}, "设置工作表保护", Align::None},
    {"按钮_撤销工作表保护", UnitKind::Button, "高级选择夹1", 1, {656, 568, 104, 32}, "撤销工作表保护", Align::None},
    {"编辑框_工作簿密码", UnitKind::EditBox, "高级选择夹1", 1, {24, 570, 120, 24}, "790824", Align::None},
    {"编辑框_工作表密码", UnitKind::EditBox, "高级选择夹1", 1, {408, 570, 120, 24}, "790824", Align::None},
    {"按钮_启动", UnitKind::Button, "分组框_程序与工作簿", 0, {140, 17, 104, 32}, "启动程序", Align::None},
    {"选择框_是否可视", UnitKind::CheckBox, "分组框_程序与工作簿", 0, {20, 22, 104, 24}, "Excel是否可视", Align::None},
    {"按钮_关闭", UnitKind::Button, "分组框_程序与工作簿", 0, {140, 54, 104, 32}, "关闭程序", Align::None},
    {"按钮_打开工作簿", UnitKind::Button, "分组框_程序与工作簿", 0, {140, 94, 104, 32}, "打开工作簿", Align::None},
    {"编辑框_路径", UnitKind::EditBox, "分组框_程序与工作簿", 0, {8, 96, 120, 24}, "", Align::None},
    {"按钮_浏览", UnitKind::Button, "分组框_程序与工作簿", 0, {72, 128, 56, 32}, "浏览", Align::None},
    {"按钮_关闭工作簿", UnitKind::Button, "分组框_程序与工作簿", 0, {140, 134, 104, 32}, "关闭工作簿", Align::None},
    {"通用对话框1", UnitKind::FileDialog, "分组框_程序与工作簿", 0, {0, 0, 0, 0}, "", Align::None},
    {"标签9", UnitKind::Label, "分组框_工作表操作", 0, {4, 17, 64, 32}, "工作表名称", Align::Left},
    {"编辑框_工作表名称", UnitKind::EditBox, "分组框_工作表操作", 0, {68, 17, 72, 32}, "Sheet1", Align::None},
    {"按钮_取工组表索引", UnitKind::Button, "分组框_工作表操作", 0, {148, 17, 104, 32}, "取工作表索引", Align::None},
    {"标签8", UnitKind::Label, "分组框_工作表操作", 0, {4, 57, 64, 32}, "工作表索引", Align::Left},
    {"编辑框_工作表索引", UnitKind::EditBox, "分组框_工作表操作", 0, {68, 57, 72, 32}, "1", Align::None},
    {"按钮_取工组表名称", UnitKind::Button, "分组框_工作表操作", 0, {148, 58, 104, 32}, "取工作表名称", Align::None},
    {"按钮_插入图片", UnitKind::Button, "分组框_工作表操作", 0, {8, 96, 72, 32}, "插入图片", Align::None},
    {"按钮_置工作表名称", UnitKind::Button, "分组框_工作表操作", 0, {148, 96, 104, 32}, "置工作表名称", Align::None},
    {"按钮_新建工作表", UnitKind::Button, "分组框_工作表操作", 0, {8, 136, 72, 32}, "新建工作表", Align::None},
    {"按钮_删除工作表", UnitKind::Button, "分组框_工作表操作", 0, {88, 136, 72, 32}, "删除工作表", Align::None},
    {"按钮_取工作表数量", UnitKind::Button, "分组框_工作表操作", 0, {168, 136, 80, 32}, "取工作表数量", Align::None},
    {"标签10", UnitKind::Label, "分组框_取行列数", 0, {48, 16, 64, 32}, "行号列号:", Align::Right},
    {"编辑框_列号", UnitKind::EditBox, "分组框_取行列数", 0, {112, 16, 72, 32}, "A", Align::None},
    {"按钮_取已用行数", UnitKind::Button, "分组框_取行列数", 0, {8, 56, 104, 32}, "取已用行数", Align::None},
    {"按钮_取已用真实行数", UnitKind::Button, "分组框_取行列数", 0, {135, 56, 104, 32}, "取已用真实行数", Align::None},
    {"按钮_取已用列数", UnitKind::Button, "分组框_取行列数", 0, {8, 96, 104, 32}, "取已用列数", Align::None},
    {"按钮_取已用真实列数", UnitKind::Button, "分组框_取行列数", 0, {135, 96, 104, 32}, "取已用真实列数", Align::None},
    {"标签1", UnitKind::Label, "分组框_单元格操作", 0, {8, 24, 80, 32}, "区域:", Align::Right},
    {"编辑框_区域", UnitKind::EditBox, "分组框_单元格操作", 0, {96, 24, 88, 32}, "A1", Align::None},
    {"标签7", UnitKind::Label, "分组框_单元格操作", 0, {208, 24, 32, 32}, "内容:", Align::Right},
    {"编辑框_内容", UnitKind::EditBox, "分组框_单元格操作", 0, {256, 24, 80, 32}, "11111111", Align::None},
    {"按钮_单元格写入值", UnitKind::Button, "分组框_单元格操作", 0, {352, 24, 104, 32}, "写入值", Align::None},
    {"标签12", UnitKind::Label, "分组框_单元格操作", 0, {512, 24, 32, 32}, "区域:", Align::Right},
    {"编辑框_对齐区域", UnitKind::EditBox, "分组框_单元格操作", 0, {544, 24, 48, 32}, "A1", Align::None},
    {"标签13", UnitKind::Label, "分组框_单元格操作", 0, {600, 24, 32, 32}, "对齐:", Align::Right},
    {"编辑框_对齐方式", UnitKind::EditBox, "分组框_单元格操作", 0, {640, 24, 40, 32}, "1", Align::None},
    {"按钮_清空行", UnitKind::Button, "分组框_单元格操作", 0, {16, 72, 104, 32}, "清空行", Align::None},
    {"按钮_清空列", UnitKind::Button, "分组框_单元格操作", 0, {128, 72, 104, 32}, "清空列", Align::None},
    {"按钮_删除行", UnitKind::Button, "分组框_单元格操作", 0, {240, 72, 104, 32}, "删除行", Align::None},
    {"按钮_删除列", UnitKind::Button, "分组框_单元格操作", 0, {352, 72, 104, 32}, "删除列", Align::None},
    {"按钮_置对齐方式", UnitKind::Button, "分组框_单元格操作", 0, {520, 72, 72, 32}, "置对齐方式", Align::None},
    {"按钮_取对齐方式", UnitKind::Button, "分组框_单元格操作", 0, {608, 72, 80, 32}, "取对齐方式", Align::None},
    {"按钮_清空区域", UnitKind::Button, "分组框_单元格操作", 0, {16, 112, 104, 32}, "清空区域", Align::None},
    {"按钮_删除区域", UnitKind::Button, "分组框_单元格操作", 0, {128, 112, 104, 32}, "删除区域", Align::None},
    {"标签14", UnitKind::Label, "分组框_单元格操作", 0, {512, 128, 32, 32}, "区域:", Align::Right},
    {"编辑框_格式区域", UnitKind::EditBox, "分组框_单元格操作", 0, {544, 128, 48, 32}, "A1", Align::None},
    {"标签15", UnitKind::Label, "分组框_单元格操作", 0, {600, 128, 32, 32}, "格式:", Align::Right},
    {"编辑框_格式", UnitKind::EditBox, "分组框_单元格操作", 0, {640, 128, 40, 32}, "1", Align::None},
    {"标签2", UnitKind::Label, "分组框_单元格操作", 0, {24, 172, 48, 40}, "原区域:", Align::Left},
    {"编辑框_原区域", UnitKind::EditBox, "分组框_单元格操作", 0, {80, 176, 72, 32}, "A1:B5", Align::None},
    {"标签3", UnitKind::Label, "分组框_单元格操作", 0, {152, 176, 64, 32}, "目标区域:", Align::Left},
    {"编辑框_目标区域", UnitKind::EditBox, "分组框_单元格操作", 0, {216, 176, 72, 32}, "A22:B26", Align::None},
    {"按钮_置单元格格式", UnitKind::Button, "分组框_单元格操作", 0, {512, 176, 80, 32}, "置单元格格式", Align::None},
    {"按钮_取单元格格式", UnitKind::Button, "分组框_单元格操作", 0, {608, 176, 80, 32}, "取单元格格式", Align::None},
    {"按钮_复制", UnitKind::Button, "分组框_单元格操作", 0, {16, 220, 104, 32}, "复制单元格", Align::None},
    {"按钮_剪切", UnitKind::Button, "分组框_单元格操作", 0, {128, 220, 104, 32}, "剪切单元格", Align::None},
    {"按钮_粘贴", UnitKind::Button, "分组框_单元格操作", 0, {240, 220, 104, 32}, "粘贴单元格", Align::None},
    {"按钮_合并", UnitKind::Button, "分组框_单元格操作", 0, {352, 220, 104, 32}, "合并单元格", Align::None},
    {"按钮_复制为图片", UnitKind::Button, "分组框_单元格操作", 0, {464, 220, 104, 32}, "复制为图片", Align::None},
    {"编辑框_字体", UnitKind::EditBox, "分组框_单元格操作", 0, {24, 264, 88, 32}, "微软雅黑", Align::None},
    {"编辑框_置字体颜色", UnitKind::EditBox, "分组框_单元格操作", 0, {136, 264, 88, 32}, "255", Align::None},
    {"编辑框_置字体大小", UnitKind::EditBox, "分组框_单元格操作", 0, {248, 264, 88, 32}, "72", Align::None},
    {"编辑框_置背景颜色", UnitKind::EditBox, "分组框_单元格操作", 0, {352, 264, 88, 32}, "15773696", Align::None},
    {"按钮_置字体", UnitKind::Button, "分组框_单元格操作", 0, {16, 298, 104, 32}, "置字体", Align::None},
    {"按钮_置字体颜色", UnitKind::Button, "分组框_单元格操作", 0, {128, 298, 104, 32}, "置字体颜色", Align::None},
    {"按钮_置字体大小", UnitKind::Button, "分组框_单元格操作", 0, {240, 298, 104, 32}, "置字体大小", Align::None},
    {"按钮_置背景颜色", UnitKind::Button, "分组框_单元格操作", 0, {352, 298, 104, 32}, "置背景颜色", Align::None},
    {"按钮_取字体", UnitKind::Button, "分组框_单元格操作", 0, {16, 336, 104, 32}, "取字体", Align::None},
    {"按钮_取字体颜色", UnitKind::Button, "分组框_单元格操作", 0, {128, 336, 104, 32}, "取字体颜色", Align::None},
    {"按钮_取字体大小", UnitKind::Button, "分组框_单元格操作", 0, {240, 336, 104, 32}, "取字体大小", Align::None},
    {"按钮_取背景颜色", UnitKind::Button, "分组框_单元格操作", 0, {352, 336, 104, 32}, "取背景颜色", Align::None},
    {"标签6", UnitKind::Label, "分组框_查找", 0, {2, 21, 40, 40}, "区域:", Align::Right},
    {"标签4", UnitKind::Label, "分组框_查找", 0, {114, 21, 104, 40}, "开始查找的单元格:", Align::Right},
    {"标签5", UnitKind::Label, "分组框_查找", 0, {306, 21, 32, 40}, "内容:", Align::Right},
    {"编辑框_查找区域", UnitKind::EditBox, "分组框_查找", 0, {50, 25, 56, 32}, "A1:B5", Align::None},
    {"编辑框_开始查找的单元格", UnitKind::EditBox, "分组框_查找", 0, {226, 25, 64, 32}, "A1", Align::None},
    {"编辑框_查找内容", UnitKind::EditBox, "分组框_查找", 0, {346, 25, 64, 32}, "6666666", Align::None},
    {"按钮_查找", UnitKind::Button, "分组框_查找", 0, {418, 25, 64, 32}, "查找", Align::None},
    {"标签_查找到的单元格", UnitKind::Label, "分组框_查找", 0, {128, 60, 144, 56}, "", Align::Centre},
    {"按钮_查找上一个", UnitKind::Button, "分组框_查找", 0, {398, 71, 80, 32}, "查找上一个", Align::None},
    {"按钮_查找下一个", UnitKind::Button, "分组框_查找", 0, {305, 72, 88, 32}, "查找下一个", Align::None},
    {"按钮_筛选", UnitKind::Button, "分组框_查找", 0, {16, 73, 88, 32}, "筛选", Align::None},
    {"超级列表框1", UnitKind::ListView, "高级选择夹1", 2, {8, 24, 384, 496}, "", Align::None},
    {"按钮_文本导入到超级列表框", UnitKind::Button, "高级选择夹1", 2, {400, 80, 144, 40}, "文本导入到超级列表框", Align::None},
    {"按钮_超级列表框导入到Excl", UnitKind::Button, "高级选择夹1", 2, {400, 128, 144, 40}, "超级列表框导入到Excl", Align::None},
    {"按钮_Excl导出到超级列表框", UnitKind::Button, "高级选择夹1", 2, {400, 184, 144, 40}, "Excl导出到超级列表框", Align::None},
    {"通用对话框2", UnitKind::FileDialog, "高级选择夹1", 2, {0, 0, 0, 0}, "", Align::None},
    {"按钮_合并表格数据1", UnitKind::Button, "高级选择夹1", 3, {24, 40, 264, 40}, "合并表格数据 如果已有就相加", Align::None},
    {"按钮_合并表格数据2", UnitKind::Button, "高级选择夹1", 3, {24, 96, 264, 40}, "合并表格数据 不写重复数据", Align::None},
    {"按钮_合并表格数据3", UnitKind::Button, "高级选择夹1", 3, {24, 152, 264, 40}, "合并表格数据 不管重不重复都合并", Align::None},
};
// clang-format on

const UnitDescription* DescriptionOf(const char* name) {
    // The scan continues past a match so that a name described twice fails the test. The last
    // match is returned, or nullptr when the name is not described.
    const UnitDescription* found = nullptr;
    for (const UnitDescription& unit : MainWindow.units) {
        if (std::strcmp(unit.name, name) == 0) {
            EXPECT_EQ(found, nullptr) << name << " is described twice";
            found = &unit;
        }
    }
    return found;
}

// Two null parents (both the main window) are equal, and a null parent never equals a named one.
// Otherwise names are compared by content, because the two tables hold separate string literals.
bool SameParent(const char* described, const char* expected) {
    return described == nullptr || expected == nullptr ? described == expected
                                                       : std::strcmp(described, expected) == 0;
}

// The first and last column of a shown label that hold ink: pixels of its caption,
// far darker than the button face it is drawn on, read back from the screen.
struct InkColumns {
    // -1 in first means no column held ink, which the alignment test reports as no caption drawn.
    int first = -1;
    int last = -1;
};

// Deleter for unique_ptr that gives the DC from GetDC back with ReleaseDC for the same window on
// every path out of InkColumnsOf.
struct DcReleaser {
    HWND window;
    void operator()(HDC dc) const { ReleaseDC(window, dc); }
};

// Copies the label's client area from its window DC into a top-down 32-bit DIB. It then walks the
// columns left to right, and each column top to bottom, stopping at the first dark pixel. first is
// set once, and last moves to each later column that has ink. For a 32-pixel label with ink in
// columns 5 to 28, the result is first 5 and last 28.
InkColumns InkColumnsOf(HWND label) {
    RECT client{};
    GetClientRect(label, &client);
    const int width = client.right, height = client.bottom;
    std::unique_ptr<HDC__, DcReleaser> screen(GetDC(label), DcReleaser{label});
    UniqueDc memory(CreateCompatibleDC(screen.get()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // The DIB is created against the window DC but selected into the memory DC. After GdiFlush,
    // the pixels BitBlt copied can be read straight from bits.
    UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    InkColumns ink;
    // On failure the result reads as no ink, which fails the caller's assertion for that label.
    if (!bitmap || !bits)
        return ink;
    const HGDIOBJ previous = SelectObject(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), 0, 0, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // y * width + x indexes correctly because the rows run top-down and 32-bit rows need
            // no padding.
            const DWORD pixel = pixels[y * width + x];
            const int brightness =
                (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel)) / 3; // BGR, alike
            // A pixel of (80, 80, 80) averages 80 and counts as ink. A pixel of (192, 192, 192)
            // averages 192 and does not count.
            if (brightness < 96) {
                ink.first = ink.first < 0 ? x : ink.first;
                ink.last = x;
                // Once a column is known to hold ink, the rest of that column is not read.
                break;
            }
        }
    }
    // The DC's earlier bitmap is put back before UniqueBitmap and UniqueDc are destroyed, because
    // GDI will not delete a bitmap that is still selected into a DC.
    SelectObject(memory.get(), previous);
    return ink;
}

// The blank the face itself keeps in the cells of a caption's first and last characters
// (a colon's is a few pixels wide in a face drawn from bitmaps): no alignment to that
// side takes it away. (Centred, the two sides' blanks about cancel out.)
struct OwnBlank {
    int left = 0;
    int right = 0;
};

// Measures the caption's first and last characters in the label's own font on a memory DC. The A
// width of the first character is the blank before its ink, and the C width of the last character
// is the blank after its ink. Negative widths, where ink overhangs the cell, count as 0. Both
// sides stay 0 for an empty caption or when either measurement fails.
OwnBlank OwnBlankOf(HWND label) {
    const std::wstring caption = WideFromText(WindowTextOf(label).c_str());
    OwnBlank blank;
    if (caption.empty())
        return blank;
    UniqueDc dc(CreateCompatibleDC(nullptr));
    const HGDIOBJ previous =
        SelectObject(dc.get(), reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)));
    ABC first{}, last{};
    if (GetCharABCWidthsW(dc.get(), caption.front(), caption.front(), &first) &&
        GetCharABCWidthsW(dc.get(), caption.back(), caption.back(), &last)) {
        blank.left = std::max(0, first.abcA);
        blank.right = std::max(0, last.abcC);
    }
    SelectObject(dc.get(), previous);
    return blank;
}

// gtest builds a new fixture for each test, so each test gets its own WorkbenchDriver.
class MainWindowLayout : public testing::Test {
  protected:
    WorkbenchDriver bench;
};

TEST_F(MainWindowLayout, HasAllHundredAndFourUnitsAndFiftyNineBindings) {
    EXPECT_EQ(MainWindow.units.count, 104u);
    // A binding is each window handler that is set plus each unit with a click handler; the test
    // expects 59 in all, with 104 units and exactly 2 file dialogs.
    int bindings = (MainWindow.onCreated ? 1 : 0) + (MainWindow.onDestroying ? 1 : 0);
    int dialogs = 0;
    for (const UnitDescription& unit : MainWindow.units) {
        bindings += unit.onClick ? 1 : 0;
        dialogs += unit.kind == UnitKind::FileDialog ? 1 : 0;
    }
    EXPECT_EQ(bindings, 59);
    EXPECT_EQ(dialogs, 2);
}

TEST_F(MainWindowLayout, EveryUnitOfTheLayoutIsDescribedAndBuiltWithItsPlaceAndText) {
    // Equal counts, together with each expected name being found, mean that the description holds
    // no unit the layout lacks, as long as the layout's names are distinct.
    ASSERT_EQ(MainWindow.units.count, std::size(expectedUnits));
    for (const ExpectedUnit& expected : expectedUnits) {
        SCOPED_TRACE(expected.name);
        const UnitDescription* described = DescriptionOf(expected.name);
        ASSERT_NE(described, nullptr);
        EXPECT_EQ(described->kind, expected.kind);
        EXPECT_TRUE(SameParent(described->parent, expected.parent))
            << (described->parent ? described->parent : "the window");
        EXPECT_EQ(described->page, expected.page);
        EXPECT_EQ(described->left, expected.place.left);
        EXPECT_EQ(described->top, expected.place.top);
        EXPECT_EQ(described->width, expected.place.width);
        EXPECT_EQ(described->height, expected.place.height);
        EXPECT_EQ(described->align, expected.align);
        // The password boxes take their start text from the ini file, whose default
        // is the layout's text; the description leaves them empty.
        EXPECT_STREQ(described->text, FilledAtStart(expected.name) ? "" : expected.text);

        HWND window = FindUnitWindow(expected.name);
        // File dialogs are described but have no window, so only their description is checked.
        if (expected.kind == UnitKind::FileDialog) {
            EXPECT_EQ(window, nullptr);
            continue;
        }
        ASSERT_NE(window, nullptr);
        // A null expected parent means the main window; otherwise the parent is the unit the
        // layout names.
        EXPECT_EQ(GetParent(window),
                  expected.parent ? FindUnitWindow(expected.parent) : bench.MainWindow());
        const RECT rect = RectInParentClient(window);
        EXPECT_EQ(rect.left, expected.place.left);
        EXPECT_EQ(rect.top, expected.place.top);
        EXPECT_EQ(rect.right - rect.left, expected.place.width);
        EXPECT_EQ(rect.bottom - rect.top, expected.place.height);
        // The tab control and list view are skipped because their text is not a caption, and the
        // path box because the window fills it at start. Unlike the description check above, the
        // password boxes are compared here: on the screen they hold the ini default, which is the
        // layout's text.
        if (expected.kind != UnitKind::TabControl && expected.kind != UnitKind::ListView &&
            std::strcmp(expected.name, "编辑框_路径") != 0) {
            EXPECT_EQ(bench.Text(expected.name), expected.text);
        }
    }
}

// Where each label's caption stands on the screen: flush with the left edge, with the
// right edge, or with as much room on either side.
TEST_F(MainWindowLayout, LabelsDrawTheirCaptionsWithTheirAlignment) {
    // The found-cell label starts empty; a short address shows how it is drawn.
    SetWindowTextA(bench.Unit("标签_查找到的单元格"), "B7");
    bench.SelectPage(1);
    // Repainting the whole window after the label's change lets the screen show what every label
    // now draws before its pixels are read back.
    InvalidateRect(bench.MainWindow(), nullptr, TRUE);
    bench.WaitIdle();
    int labels = 0;
    for (const ExpectedUnit& expected : expectedUnits) {
        if (expected.kind != UnitKind::Label)
            continue;
        SCOPED_TRACE(expected.name);
        ++labels;
        const InkColumns ink = InkColumnsOf(bench.Unit(expected.name));
        ASSERT_GE(ink.first, 0) << "no caption drawn";
        const int leftRoom = ink.first;
        // For a 64-pixel label with ink in columns 2 to 40, leftRoom is 2 and rightRoom is 64 - 1
        // - 40 = 23.
        const int rightRoom = expected.place.width - 1 - ink.last;
        const OwnBlank blank = OwnBlankOf(bench.Unit(expected.name));
        if (leftRoom == 0 && rightRoom == 0)
            continue; // the caption fills the label: every alignment looks the same
        switch (expected.align) {
        case Align::Left:
            EXPECT_LT(leftRoom, rightRoom);
            // The caption must lie nearer the left edge, and no more than 2 pixels may remain
            // beyond the first character's own blank. For example, with a blank of 3, ink starting
            // at column 4 passes, because 4 - 3 = 1.
            EXPECT_LE(leftRoom - blank.left, 2);
            break;
        case Align::Right:
            EXPECT_LT(rightRoom, leftRoom);
            // The mirror of the left case: rightRoom less the last character's own blank may be at
            // most 2 pixels.
            EXPECT_LE(rightRoom - blank.right, 2);
            break;
        case Align::Centre:
            // The two sides may differ by up to 2 pixels, which allows for an odd leftover pixel
            // and for the characters' own blanks.
            EXPECT_LE(std::abs(leftRoom - rightRoom), 2) << leftRoom << " and " << rightRoom;
            break;
        default:
            ADD_FAILURE() << "a label without an alignment";
        }
    }
    // The layout table holds 16 labels; the count shows that none was skipped on the way to the
    // end of the loop.
    EXPECT_EQ(labels, 16);
}

// Walks the description itself rather than the layout table, checking each built window against
// the description's own values and against the kind table.
TEST_F(MainWindowLayout, EveryUnitHasItsClassParentRectangleTextAndStyle) {
    for (const UnitDescription& unit : MainWindow.units) {
        SCOPED_TRACE(unit.name);
        HWND window = FindUnitWindow(unit.name);
        if (unit.kind == UnitKind::FileDialog) {
            EXPECT_EQ(window, nullptr) << "a dialog has no window until it is shown";
            continue;
        }
        ASSERT_NE(window, nullptr);
        // Every kind the description uses, other than FileDialog, needs a row in kindExpectations,
        // because the result is dereferenced here.
        const KindExpectation& expected = *ExpectationFor(unit.kind);
        EXPECT_EQ(ClassOf(window), expected.className);

        HWND parent = unit.parent ? FindUnitWindow(unit.parent) : bench.MainWindow();
        EXPECT_EQ(GetParent(window), parent);

        const RECT rect = RectInParentClient(window);
        EXPECT_EQ(rect.left, unit.left);
        EXPECT_EQ(rect.top, unit.top);
        EXPECT_EQ(rect.right - rect.left, unit.width);
        EXPECT_EQ(rect.bottom - rect.top, unit.height);

        // Here the path box and both password boxes are skipped, because the window fills them at
        // start rather than taking the description's text.
        if (unit.kind != UnitKind::TabControl && unit.kind != UnitKind::ListView &&
            !FilledAtStart(unit.name)) {
            EXPECT_EQ(bench.Text(unit.name), unit.text);
        }

        const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
        // For a push button, style & BS_TYPEMASK must equal BS_PUSHBUTTON. The tab control's mask
        // of 0 makes this check pass for any style.
        EXPECT_EQ(style & expected.typeMask, expected.type);
        EXPECT_EQ(style & expected.required, expected.required);
        EXPECT_EQ(style & expected.forbidden, 0u);
        // ES_PASSWORD shares its bit with other controls' style bits, such as BS_LEFTTEXT, so it
        // is read as a mask only on an edit box. An edit box must be masked exactly when its
        // description carries unit_option::Masked.
        EXPECT_EQ((style & ES_PASSWORD) != 0 && unit.kind == UnitKind::EditBox,
                  (unit.options & unit_option::Masked) != 0);
        EXPECT_EQ(style & WS_DISABLED, 0u);
        // WM_GETFONT answers null for a control that draws with the system font, so every unit
        // must have a font set on it.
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
    // The outer rectangle must sit at half of the room left on the screen, using integer division.
    // On a 1280 by 1024 screen, that is left (1280 - 1042) / 2 = 119 and top (1024 - 655) / 2 =
    // 184.
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - 1042) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - 655) / 2);

    const auto style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
              static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
    // Without WS_THICKFRAME the frame has no sizing border, so together with the missing maximise
    // box the window keeps its size.
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE));
    EXPECT_EQ(exStyle & WS_EX_TOPMOST, 0u);
    // A class brush given as a system colour index plus one is read by Windows as that system
    // colour rather than as a brush handle.
    EXPECT_EQ(GetClassLongPtrA(window, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
    EXPECT_EQ(GetParent(window), nullptr);
}

TEST_F(MainWindowLayout, TabControlHasThreePaddedTitlesInSimSunWithPageThreeSelected) {
    HWND tab = bench.Unit("高级选择夹1");
    ASSERT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 3);
    // Each title is padded with two spaces on either side, and the comparison includes the spaces.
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
    // Pages are counted from 1, as in the layout table, so 3 is the last of the three tabs.
    EXPECT_EQ(bench.SelectedPage(), 3);

    const LOGFONTA font = FontOf(tab);
    EXPECT_STREQ(font.lfFaceName, "SimSun");
    // A negative height asks for a character height of 12 pixels rather than a cell height; 400 is
    // FW_NORMAL.
    EXPECT_EQ(font.lfHeight, -12);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfCharSet, 134);
    EXPECT_FALSE(font.lfItalic);
    EXPECT_FALSE(font.lfUnderline);
}

TEST_F(MainWindowLayout, FoundCellLabelHasABoldNinetySixPixelFontWithNoFaceName) {
    const LOGFONTA font = FontOf(bench.Unit("标签_查找到的单元格"));
    // An empty face name leaves the choice of face to the font mapper. -96 asks for a 96-pixel
    // character height, and 700 is FW_BOLD.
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
        // Only the justification bits are compared, so any other format flags a column carries are
        // allowed.
        EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
    }
    const auto extended = SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    // None of grid lines, full-row selection or item check boxes may be set.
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
            // Only direct children of the tab control are checked. A unit inside a group box
            // depends on its group's visibility and is not checked itself.
            if (!unit.parent || std::strcmp(unit.parent, "高级选择夹1") != 0 ||
                unit.kind == UnitKind::FileDialog)
                continue;
            SCOPED_TRACE(unit.name);
            EXPECT_EQ(IsWindowVisible(FindUnitWindow(unit.name)) != FALSE, unit.page == page);
        }
        RECT rect{};
        GetWindowRect(initialise, &rect);
        const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        // WindowFromPoint at the button's centre returns the button only if no unit of the shown
        // page covers that point, so the button must stay above the tab control on every page.
        EXPECT_EQ(WindowFromPoint(centre), initialise);
    }
}

TEST_F(MainWindowLayout, UnitsInsideTheCellGroupFrameButNotInItAreReachable) {
    bench.SelectPage(1);
    bench.WaitIdle();
    // These three are children of the tab control placed inside the cell group box's frame, and
    // each must still be the window found at its own centre rather than the group box.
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
    // The screenshots go to a folder beside the tests' program folder, not inside it.
    return TestProgramDirectory() + "\\..\\screenshots";
}

std::string ScreenshotOfPage(int page) {
    return ScreenshotFolder() + "\\page-" + std::to_string(page) + ".png";
}

// The program as a user installs it, in a folder of its own whose path, shown in the
// path box, says nothing of the machine that built it.
class InstalledProgram {
  public:
    InstalledProgram() {
        CreateDirectoryA(Folder, nullptr);
        // Copying over an existing file is allowed (FALSE), so an earlier run's copy is replaced.
        EXPECT_TRUE(CopyFileA(BuiltWorkbenchPath().c_str(), Program().c_str(), FALSE));
    }
    ~InstalledProgram() {
        // The ini file the program may write comes out first, then the program, so that the folder
        // is empty when RemoveDirectoryA removes it.
        DeleteFileA((std::string(Folder) + "\\路径.ini").c_str());
        DeleteFileA(Program().c_str());
        RemoveDirectoryA(Folder);
    }
    static constexpr char Folder[] = "C:\\Workbench";
    static std::string Program() { return std::string(Folder) + "\\workbench.exe"; }
};

// Wine's desktop, which the tests run in, frames and places the windows itself as
// Windows would, so the screen shows each page as a person sees it.
TEST(MainWindowPictures, ScreenshotOfEachPageIsSaved) {
    CreateDirectoryA(ScreenshotFolder().c_str(), nullptr);
    InstalledProgram installed;
    WorkbenchProcess bench(InstalledProgram::Program());
    // The path box starts with 例子.xlsx in the installed program's own folder, so only C:\Workbench
    // appears in it.
    EXPECT_EQ(bench.UnitText("编辑框_路径"), std::string(InstalledProgram::Folder) + "\\例子.xlsx");
    // A found address, to show the label's big clipped font.
    SetWindowTextA(bench.Unit("标签_查找到的单元格"), "B7");
    // Invalidating the label makes it redraw with the new text before the first screenshot is
    // taken.
    InvalidateRect(bench.Unit("标签_查找到的单元格"), nullptr, TRUE);
    for (int page : {1, 2, 3}) {
        SCOPED_TRACE(page);
        // An older screenshot is deleted first, so a file left from an earlier run cannot pass the
        // existence check.
        DeleteFileA(ScreenshotOfPage(page).c_str());
        bench.SelectPage(page);
        bench.WaitIdle();
        EXPECT_TRUE(SaveScreenshotOfScreen(ScreenshotOfPage(page))) << ScreenshotOfPage(page);
        EXPECT_NE(GetFileAttributesA(ScreenshotOfPage(page).c_str()), INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_EQ(bench.Close(), 0u);
}

} // namespace
