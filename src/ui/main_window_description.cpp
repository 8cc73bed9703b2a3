// The main window as data: its own record, its 104 units, the tab control's pages,
// the list view's columns and the units' own fonts. The runtime builds the window by
// walking these tables; the handlers find the units by these names.
#include "ui/main_window_description.h"

#include <windows.h>

#include "ui/handlers.h"

namespace {

using unit_option::Masked;
using unit_option::None;

// Name, kind, parent, page, left, top, width, height, caption or default text, label
// alignment, click handler, options. Parents come before their children. A unit of
// a page is a child of the tab control, placed in its client area; a unit inside a
// group box is placed relative to the group box. The two password boxes start empty:
// their start value is a setting of the ini file (OnMainWindowCreated).
// clang-format off
const UnitDescription mainWindowUnits[] = {
    {"高级选择夹1", UnitKind::TabControl, nullptr, 0, 0, 0, 1032, 624, "", Align::None, nullptr, None},
    {"按钮_初始化", UnitKind::Button, nullptr, 0, 632, 8, 144, 40, "初始化", Align::None, &OnInitializeClick, None},
    {"分组框_程序与工作簿", UnitKind::GroupBox, "高级选择夹1", 1, 8, 32, 264, 176, "程序与工作簿", Align::None, nullptr, None},
    {"分组框_单元格操作", UnitKind::GroupBox, "高级选择夹1", 1, 280, 32, 744, 384, "单元格操作", Align::None, nullptr, None},
    {"标签11", UnitKind::Label, "高级选择夹1", 1, 520, 144, 32, 32, "公式:", Align::Right, nullptr, None},
    {"编辑框_公式", UnitKind::EditBox, "高级选择夹1", 1, 568, 144, 80, 32, "=SUM(C1:C4)", Align::None, nullptr, None},
    {"按钮_置公式", UnitKind::Button, "高级选择夹1", 1, 664, 144, 104, 32, "置公式", Align::None, &OnSetFormulaClick, None},
    {"分组框_工作表操作", UnitKind::GroupBox, "高级选择夹1", 1, 16, 216, 256, 184, "工作表操作", Align::None, nullptr, None},
    {"分组框_取行列数", UnitKind::GroupBox, "高级选择夹1", 1, 16, 408, 256, 144, "取行列数", Align::None, nullptr, None},
    {"分组框_查找", UnitKind::GroupBox, "高级选择夹1", 1, 280, 424, 496, 128, "查找", Align::None, nullptr, None},
    {"按钮_设置工作簿保护", UnitKind::Button, "高级选择夹1", 1, 156, 568, 104, 32, "设置工作簿保护", Align::None, &OnProtectWorkbookClick, None},
    {"按钮_撤销工作簿保护", UnitKind::Button, "高级选择夹1", 1, 272, 568, 104, 32, "撤销工作簿保护", Align::None, &OnUnprotectWorkbookClick, None},
    {"按钮_设置工作表保护", UnitKind::Button, "高级选择夹1", 1, 540, 568, 104, 32, "设置工作表保护", Align::None, &OnProtectSheetClick, None},
    {"按钮_撤销工作表保护", UnitKind::Button, "高级选择夹1", 1, 656, 568, 104, 32, "撤销工作表保护", Align::None, &OnUnprotectSheetClick, None},
    {"编辑框_工作簿密码", UnitKind::EditBox, "高级选择夹1", 1, 24, 570, 120, 24, "", Align::None, nullptr, Masked},
    {"编辑框_工作表密码", UnitKind::EditBox, "高级选择夹1", 1, 408, 570, 120, 24, "", Align::None, nullptr, Masked},
    {"按钮_启动", UnitKind::Button, "分组框_程序与工作簿", 0, 140, 17, 104, 32, "启动程序", Align::None, &OnStartAppClick, None},
    {"选择框_是否可视", UnitKind::CheckBox, "分组框_程序与工作簿", 0, 20, 22, 104, 24, "Excel是否可视", Align::None, &OnAppVisibleClick, None},
    {"按钮_关闭", UnitKind::Button, "分组框_程序与工作簿", 0, 140, 54, 104, 32, "关闭程序", Align::None, &OnQuitAppClick, None},
    {"按钮_打开工作簿", UnitKind::Button, "分组框_程序与工作簿", 0, 140, 94, 104, 32, "打开工作簿", Align::None, &OnOpenWorkbookClick, None},
    {"编辑框_路径", UnitKind::EditBox, "分组框_程序与工作簿", 0, 8, 96, 120, 24, "", Align::None, nullptr, None},
    {"按钮_浏览", UnitKind::Button, "分组框_程序与工作簿", 0, 72, 128, 56, 32, "浏览", Align::None, &OnBrowseClick, None},
    {"按钮_关闭工作簿", UnitKind::Button, "分组框_程序与工作簿", 0, 140, 134, 104, 32, "关闭工作簿", Align::None, &OnCloseWorkbookClick, None},
    {"通用对话框1", UnitKind::FileDialog, "分组框_程序与工作簿", 0, 0, 0, 0, 0, "", Align::None, nullptr, None},
    {"标签9", UnitKind::Label, "分组框_工作表操作", 0, 4, 17, 64, 32, "工作表名称", Align::Left, nullptr, None},
    {"编辑框_工作表名称", UnitKind::EditBox, "分组框_工作表操作", 0, 68, 17, 72, 32, "Sheet1", Align::None, nullptr, None},
    {"按钮_取工组表索引", UnitKind::Button, "分组框_工作表操作", 0, 148, 17, 104, 32, "取工作表索引", Align::None, &OnGetSheetIndexClick, None},
    {"标签8", UnitKind::Label, "分组框_工作表操作", 0, 4, 57, 64, 32, "工作表索引", Align::Left, nullptr, None},
    {"编辑框_工作表索引", UnitKind::EditBox, "分组框_工作表操作", 0, 68, 57, 72, 32, "1", Align::None, nullptr, None},
    {"按钮_取工组表名称", UnitKind::Button, "分组框_工作表操作", 0, 148, 58, 104, 32, "取工作表名称", Align::None, &OnGetSheetNameClick, None},
    {"按钮_插入图片", UnitKind::Button, "分组框_工作表操作", 0, 8, 96, 72, 32, "插入图片", Align::None, &OnInsertPictureClick, None},
    {"按钮_置工作表名称", UnitKind::Button, "分组框_工作表操作", 0, 148, 96, 104, 32, "置工作表名称", Align::None, &OnSetSheetNameClick, None},
    {"按钮_新建工作表", UnitKind::Button, "分组框_工作表操作", 0, 8, 136, 72, 32, "新建工作表", Align::None, &OnNewSheetClick, None},
    {"按钮_删除工作表", UnitKind::Button, "分组框_工作表操作", 0, 88, 136, 72, 32, "删除工作表", Align::None, &OnDeleteSheetClick, None},
    {"按钮_取工作表数量", UnitKind::Button, "分组框_工作表操作", 0, 168, 136, 80, 32, "取工作表数量", Align::None, &OnGetSheetCountClick, None},
    {"标签10", UnitKind::Label, "分组框_取行列数", 0, 48, 16, 64, 32, "行号列号:", Align::Right, nullptr, None},
    {"编辑框_列号", UnitKind::EditBox, "分组框_取行列数", 0, 112, 16, 72, 32, "A", Align::None, nullptr, None},
    {"按钮_取已用行数", UnitKind::Button, "分组框_取行列数", 0, 8, 56, 104, 32, "取已用行数", Align::None, &OnGetUsedRowCountClick, None},
    {"按钮_取已用真实行数", UnitKind::Button, "分组框_取行列数", 0, 135, 56, 104, 32, "取已用真实行数", Align::None, &OnGetFilledRowCountClick, None},
    {"按钮_取已用列数", UnitKind::Button, "分组框_取行列数", 0, 8, 96, 104, 32, "取已用列数", Align::None, &OnGetUsedColumnCountClick, None},
    {"按钮_取已用真实列数", UnitKind::Button, "分组框_取行列数", 0, 135, 96, 104, 32, "取已用真实列数", Align::None, &OnGetFilledColumnCountClick, None},
    {"标签1", UnitKind::Label, "分组框_单元格操作", 0, 8, 24, 80, 32, "区域:", Align::Right, nullptr, None},
    {"编辑框_区域", UnitKind::EditBox, "分组框_单元格操作", 0, 96, 24, 88, 32, "A1", Align::None, nullptr, None},
    {"标签7", UnitKind::Label, "分组框_单元格操作", 0, 208, 24, 32, 32, "内容:", Align::Right, nullptr, None},
    {"编辑框_内容", UnitKind::EditBox, "分组框_单元格操作", 0, 256, 24, 80, 32, "11111111", Align::None, nullptr, None},
    {"按钮_单元格写入值", UnitKind::Button, "分组框_单元格操作", 0, 352, 24, 104, 32, "写入值", Align::None, &OnWriteCellValueClick, None},
    {"标签12", UnitKind::Label, "分组框_单元格操作", 0, 512, 24, 32, 32, "区域:", Align::Right, nullptr, None},
    {"编辑框_对齐区域", UnitKind::EditBox, "分组框_单元格操作", 0, 544, 24, 48, 32, "A1", Align::None, nullptr, None},
    {"标签13", UnitKind::Label, "分组框_单元格操作", 0, 600, 24, 32, 32, "对齐:", Align::Right, nullptr, None},
    {"编辑框_对齐方式", UnitKind::EditBox, "分组框_单元格操作", 0, 640, 24, 40, 32, "1", Align::None, nullptr, None},
    {"按钮_清空行", UnitKind::Button, "分组框_单元格操作", 0, 16, 72, 104, 32, "清空行", Align::None, &OnClearRowClick, None},
    {"按钮_清空列", UnitKind::Button, "分组框_单元格操作", 0, 128, 72, 104, 32, "清空列", Align::None, &OnClearColumnClick, None},
    {"按钮_删除行", UnitKind::Button, "分组框_单元格操作", 0, 240, 72, 104, 32, "删除行", Align::None, &OnDeleteRowClick, None},
    {"按钮_删除列", UnitKind::Button, "分组框_单元格操作", 0, 352, 72, 104, 32, "删除列", Align::None, &OnDeleteColumnClick, None},
    {"按钮_置对齐方式", UnitKind::Button, "分组框_单元格操作", 0, 520, 72, 72, 32, "置对齐方式", Align::None, &OnSetAlignmentClick, None},
    {"按钮_取对齐方式", UnitKind::Button, "分组框_单元格操作", 0, 608, 72, 80, 32, "取对齐方式", Align::None, &OnGetAlignmentClick, None},
    {"按钮_清空区域", UnitKind::Button, "分组框_单元格操作", 0, 16, 112, 104, 32, "清空区域", Align::None, &OnClearRangeClick, None},
    {"按钮_删除区域", UnitKind::Button, "分组框_单元格操作", 0, 128, 112, 104, 32, "删除区域", Align::None, &OnDeleteRangeClick, None},
    {"标签14", UnitKind::Label, "分组框_单元格操作", 0, 512, 128, 32, 32, "区域:", Align::Right, nullptr, None},
    {"编辑框_格式区域", UnitKind::EditBox, "分组框_单元格操作", 0, 544, 128, 48, 32, "A1", Align::None, nullptr, None},
    {"标签15", UnitKind::Label, "分组框_单元格操作", 0, 600, 128, 32, 32, "格式:", Align::Right, nullptr, None},
    {"编辑框_格式", UnitKind::EditBox, "分组框_单元格操作", 0, 640, 128, 40, 32, "1", Align::None, nullptr, None},
    {"标签2", UnitKind::Label, "分组框_单元格操作", 0, 24, 172, 48, 40, "原区域:", Align::Left, nullptr, None},
    {"编辑框_原区域", UnitKind::EditBox, "分组框_单元格操作", 0, 80, 176, 72, 32, "A1:B5", Align::None, nullptr, None},
    {"标签3", UnitKind::Label, "分组框_单元格操作", 0, 152, 176, 64, 32, "目标区域:", Align::Left, nullptr, None},
    {"编辑框_目标区域", UnitKind::EditBox, "分组框_单元格操作", 0, 216, 176, 72, 32, "A22:B26", Align::None, nullptr, None},
    {"按钮_置单元格格式", UnitKind::Button, "分组框_单元格操作", 0, 512, 176, 80, 32, "置单元格格式", Align::None, &OnSetNumberFormatClick, None},
    {"按钮_取单元格格式", UnitKind::Button, "分组框_单元格操作", 0, 608, 176, 80, 32, "取单元格格式", Align::None, &OnGetNumberFormatClick, None},
    {"按钮_复制", UnitKind::Button, "分组框_单元格操作", 0, 16, 220, 104, 32, "复制单元格", Align::None, &OnCopyCellsClick, None},
    {"按钮_剪切", UnitKind::Button, "分组框_单元格操作", 0, 128, 220, 104, 32, "剪切单元格", Align::None, &OnCutCellsClick, None},
    {"按钮_粘贴", UnitKind::Button, "分组框_单元格操作", 0, 240, 220, 104, 32, "粘贴单元格", Align::None, &OnPasteCellsClick, None},
    {"按钮_合并", UnitKind::Button, "分组框_单元格操作", 0, 352, 220, 104, 32, "合并单元格", Align::None, &OnMergeCellsClick, None},
    {"按钮_复制为图片", UnitKind::Button, "分组框_单元格操作", 0, 464, 220, 104, 32, "复制为图片", Align::None, &OnCopyAsPictureClick, None},
    {"编辑框_字体", UnitKind::EditBox, "分组框_单元格操作", 0, 24, 264, 88, 32, "微软雅黑", Align::None, nullptr, None},
    {"编辑框_置字体颜色", UnitKind::EditBox, "分组框_单元格操作", 0, 136, 264, 88, 32, "255", Align::None, nullptr, None},
    {"编辑框_置字体大小", UnitKind::EditBox, "分组框_单元格操作", 0, 248, 264, 88, 32, "72", Align::None, nullptr, None},
    {"编辑框_置背景颜色", UnitKind::EditBox, "分组框_单元格操作", 0, 352, 264, 88, 32, "15773696", Align::None, nullptr, None},
    {"按钮_置字体", UnitKind::Button, "分组框_单元格操作", 0, 16, 298, 104, 32, "置字体", Align::None, &OnSetFontNameClick, None},
    {"按钮_置字体颜色", UnitKind::Button, "分组框_单元格操作", 0, 128, 298, 104, 32, "置字体颜色", Align::None, &OnSetFontColorClick, None},
    {"按钮_置字体大小", UnitKind::Button, "分组框_单元格操作", 0, 240, 298, 104, 32, "置字体大小", Align::None, &OnSetFontSizeClick, None},
    {"按钮_置背景颜色", UnitKind::Button, "分组框_单元格操作", 0, 352, 298, 104, 32, "置背景颜色", Align::None, &OnSetBackgroundColorClick, None},
    {"按钮_取字体", UnitKind::Button, "分组框_单元格操作", 0, 16, 336, 104, 32, "取字体", Align::None, &OnGetFontNameClick, None},
    {"按钮_取字体颜色", UnitKind::Button, "分组框_单元格操作", 0, 128, 336, 104, 32, "取字体颜色", Align::None, &OnGetFontColorClick, None},
    {"按钮_取字体大小", UnitKind::Button, "分组框_单元格操作", 0, 240, 336, 104, 32, "取字体大小", Align::None, &OnGetFontSizeClick, None},
    {"按钮_取背景颜色", UnitKind::Button, "分组框_单元格操作", 0, 352, 336, 104, 32, "取背景颜色", Align::None, &OnGetBackgroundColorClick, None},
    {"标签6", UnitKind::Label, "分组框_查找", 0, 2, 21, 40, 40, "区域:", Align::Right, nullptr, None},
    {"标签4", UnitKind::Label, "分组框_查找", 0, 114, 21, 104, 40, "开始查找的单元格:", Align::Right, nullptr, None},
    {"标签5", UnitKind::Label, "分组框_查找", 0, 306, 21, 32, 40, "内容:", Align::Right, nullptr, None},
    {"编辑框_查找区域", UnitKind::EditBox, "分组框_查找", 0, 50, 25, 56, 32, "A1:B5", Align::None, nullptr, None},
    {"编辑框_开始查找的单元格", UnitKind::EditBox, "分组框_查找", 0, 226, 25, 64, 32, "A1", Align::None, nullptr, None},
    {"编辑框_查找内容", UnitKind::EditBox, "分组框_查找", 0, 346, 25, 64, 32, "6666666", Align::None, nullptr, None},
    {"按钮_查找", UnitKind::Button, "分组框_查找", 0, 418, 25, 64, 32, "查找", Align::None, &OnFindClick, None},
    {"标签_查找到的单元格", UnitKind::Label, "分组框_查找", 0, 128, 60, 144, 56, "", Align::Centre, nullptr, None},
    {"按钮_查找上一个", UnitKind::Button, "分组框_查找", 0, 398, 71, 80, 32, "查找上一个", Align::None, &OnFindPreviousClick, None},
    {"按钮_查找下一个", UnitKind::Button, "分组框_查找", 0, 305, 72, 88, 32, "查找下一个", Align::None, &OnFindNextClick, None},
    {"按钮_筛选", UnitKind::Button, "分组框_查找", 0, 16, 73, 88, 32, "筛选", Align::None, &OnFilterClick, None},
    {"超级列表框1", UnitKind::ListView, "高级选择夹1", 2, 8, 24, 384, 496, "", Align::None, nullptr, None},
    {"按钮_文本导入到超级列表框", UnitKind::Button, "高级选择夹1", 2, 400, 80, 144, 40, "文本导入到超级列表框", Align::None, &OnTextFileToListClick, None},
    {"按钮_超级列表框导入到Excl", UnitKind::Button, "高级选择夹1", 2, 400, 128, 144, 40, "超级列表框导入到Excl", Align::None, &OnListToSheetsClick, None},
    {"按钮_Excl导出到超级列表框", UnitKind::Button, "高级选择夹1", 2, 400, 184, 144, 40, "Excl导出到超级列表框", Align::None, &OnSheetsToListClick, None},
    {"通用对话框2", UnitKind::FileDialog, "高级选择夹1", 2, 0, 0, 0, 0, "", Align::None, nullptr, None},
    {"按钮_合并表格数据1", UnitKind::Button, "高级选择夹1", 3, 24, 40, 264, 40, "合并表格数据 如果已有就相加", Align::None, &OnMergeSheetsAddCountsClick, None},
    {"按钮_合并表格数据2", UnitKind::Button, "高级选择夹1", 3, 24, 96, 264, 40, "合并表格数据 不写重复数据", Align::None, &OnMergeSheetsSkipDuplicatesClick, None},
    {"按钮_合并表格数据3", UnitKind::Button, "高级选择夹1", 3, 24, 152, 264, 40, "合并表格数据 不管重不重复都合并", Align::None, &OnMergeSheetsAppendAllClick, None},
};
// clang-format on

const TabPageDescription mainWindowPages[] = {
    {"高级选择夹1", "  Excel启动对象  "},
    {"高级选择夹1", "  导入导出  "},
    {"高级选择夹1", "  合并工作表  "},
};

// Every row names 超级列表框1, and the four rows match, in order, the column indices that the account
// handlers use: 账号 is 0, 密码 1, 邮箱密码 2, and 状态 3. Only the text file import writes the 状态 column,
// so adding, removing or reordering rows here also means changing those handlers' column
// constants.
const ListColumnDescription mainWindowColumns[] = {
    {"超级列表框1", "账号", 100},
    {"超级列表框1", "密码", 100},
    {"超级列表框1", "邮箱密码", 100},
    {"超级列表框1", "状态", 80},
};

// The found cell's address is meant to be seen from afar: bold, 96 pixels high, in
// whatever face the system picks; the label clips it.
const FontDescription mainWindowFonts[] = {
    {"高级选择夹1", "SimSun", -12, FW_NORMAL, GB2312_CHARSET},
    {"标签_查找到的单元格", "", -96, FW_BOLD, DEFAULT_CHARSET},
};

} // namespace

// Page numbers count from 1, as in the units' page field, where 0 means the unit sits on no page.
// Page 1 holds the application, workbook and cell controls. Page 2 holds the list view, its three
// buttons and 通用对话框2. Page 3 holds the three merge buttons. The value 3 therefore opens the window
// on the merge page. 按钮_初始化 has no parent and page 0, so it stays at the window's own position
// 632,8 whichever page is showing.
const WindowDescription MainWindow = {
    "MainWindow",
    "Tovrane制作",
    1042,
    655,
    &OnMainWindowCreated,
    &OnMainWindowDestroying,
    true, // Esc closes it
    TableOf(mainWindowUnits),
    TableOf(mainWindowPages),
    3, // "  合并工作表  " selected at start
    TableOf(mainWindowColumns),
    TableOf(mainWindowFonts),
};
