// The click handlers of the sheet, count, cell, format, protection and formula
// buttons of the first page. Each reads its boxes, converts the numeric ones, calls
// one operation and, for a query, shows the answer in an information box. None checks
// anything: an empty or wrong box goes on as the empty text or 0, and the operation's
// own silent failure is what the user sees.
#include "ui/handlers.h"

#include "automation/cell_operations.h"
#include "automation/format_operations.h"
#include "automation/workbook_operations.h"
#include "platform/text/number_text.h"
#include "platform/window/window_runtime.h"
#include "ui/handler_steps.h"

namespace {

// The boxes, by role.
const char* const SheetNameBox = "编辑框_工作表名称";
const char* const ColumnOrRowBox = "编辑框_列号";
const char* const RangeBox = "编辑框_区域";
const char* const ValueBox = "编辑框_内容";
const char* const SourceRangeBox = "编辑框_原区域";
const char* const TargetRangeBox = "编辑框_目标区域";
const char* const FontNameBox = "编辑框_字体";
const char* const FontColorBox = "编辑框_置字体颜色";
const char* const FontSizeBox = "编辑框_置字体大小";
const char* const BackgroundColorBox = "编辑框_置背景颜色";
const char* const AlignmentRangeBox = "编辑框_对齐区域";
const char* const AlignmentBox = "编辑框_对齐方式";
const char* const FormatRangeBox = "编辑框_格式区域";
const char* const FormatBox = "编辑框_格式";
const char* const SheetPasswordBox = "编辑框_工作表密码";
const char* const WorkbookPasswordBox = "编辑框_工作簿密码";
const char* const FormulaBox = "编辑框_公式";

// The formula button always writes on the first sheet, whatever the index box says.
const int FormulaSheet = 1;

// The four count buttons choose their sheet by the name box, not by the index box.
int SheetByNameBox() {
    return GetSheetIndex(ReadUnitText(SheetNameBox));
}

// Sheet and count queries carry a title; the format queries show the default one.
void ShowAnswer(const HeapText& answer, const char* title = nullptr) {
    ShowMessageBox(answer, MessageStyleInformation, title);
}

void ShowAnswer(int answer, const char* title = nullptr) {
    ShowAnswer(ToText(answer), title);
}

} // namespace

// ---- Sheet buttons ----

void OnNewSheetClick() {
    AddSheet(ReadUnitText(SheetNameBox), 1);
}

void OnDeleteSheetClick() {
    DeleteSheet(ReadSheetIndexBox());
}

void OnSetSheetNameClick() {
    const int sheet = ReadSheetIndexBox();
    SetSheetName(sheet, ReadUnitText(SheetNameBox));
}

void OnGetSheetNameClick() {
    ShowAnswer(GetSheetName(ReadSheetIndexBox()), "工作表名称");
}

void OnGetSheetIndexClick() {
    ShowAnswer(SheetByNameBox(), "工作表索引");
}

void OnGetSheetCountClick() {
    ShowAnswer(GetSheetCount(), "工作表数");
}

// ---- Count buttons ----

void OnGetUsedRowCountClick() {
    ShowAnswer(GetUsedRowCount(SheetByNameBox()), "已用行数");
}

void OnGetUsedColumnCountClick() {
    ShowAnswer(GetUsedColumnCount(SheetByNameBox()), "已用列数");
}

// The one box "行号列号:" is the column here and the row below, passed as typed.
void OnGetFilledRowCountClick() {
    const int sheet = SheetByNameBox();
    ShowAnswer(CountFilledInColumn(sheet, ReadUnitText(ColumnOrRowBox)), "已用行数");
}

void OnGetFilledColumnCountClick() {
    const int sheet = SheetByNameBox();
    ShowAnswer(CountFilledInRow(sheet, ReadUnitText(ColumnOrRowBox)), "已用列数");
}

// ---- Cell buttons ----

void OnWriteCellValueClick() {
    const int sheet = ReadSheetIndexBox();
    WriteCellValue(sheet, ReadUnitText(RangeBox), ReadUnitText(ValueBox));
}

void OnCopyCellsClick() {
    const int sheet = ReadSheetIndexBox();
    CopyRange(sheet, ReadUnitText(SourceRangeBox), ReadUnitText(TargetRangeBox));
}

void OnCutCellsClick() {
    const int sheet = ReadSheetIndexBox();
    CutRange(sheet, ReadUnitText(SourceRangeBox), ReadUnitText(TargetRangeBox));
}

// Paste goes into the target box, while copy, cut and merge take the source box.
void OnPasteCellsClick() {
    const int sheet = ReadSheetIndexBox();
    PasteRange(sheet, ReadUnitText(TargetRangeBox));
}

void OnMergeCellsClick() {
    const int sheet = ReadSheetIndexBox();
    MergeRange(sheet, ReadUnitText(SourceRangeBox), false);
}

// The range box serves as a range, as a column text and as a row number: the row
// buttons take its leading digits, so "5:7" acts on row 5 and "A1" on row 0.
void OnClearRangeClick() {
    const int sheet = ReadSheetIndexBox();
    ClearRange(sheet, ReadUnitText(RangeBox));
}

void OnClearRowClick() {
    const int sheet = ReadSheetIndexBox();
    ClearRow(sheet, ReadIntegerBox(RangeBox));
}

void OnClearColumnClick() {
    const int sheet = ReadSheetIndexBox();
    ClearColumn(sheet, ReadUnitText(RangeBox));
}

void OnDeleteRangeClick() {
    const int sheet = ReadSheetIndexBox();
    DeleteRange(sheet, ReadUnitText(RangeBox));
}

void OnDeleteRowClick() {
    const int sheet = ReadSheetIndexBox();
    DeleteRow(sheet, ReadIntegerBox(RangeBox));
}

void OnDeleteColumnClick() {
    const int sheet = ReadSheetIndexBox();
    DeleteColumn(sheet, ReadUnitText(RangeBox));
}

// ---- Format buttons ----

void OnSetFontNameClick() {
    const int sheet = ReadSheetIndexBox();
    SetFontName(sheet, ReadUnitText(RangeBox), ReadUnitText(FontNameBox));
}

void OnGetFontNameClick() {
    const int sheet = ReadSheetIndexBox();
    ShowAnswer(GetFontName(sheet, ReadUnitText(RangeBox)));
}

void OnSetFontColorClick() {
    const int sheet = ReadSheetIndexBox();
    SetFontColor(sheet, ReadUnitText(RangeBox), ReadIntegerBox(FontColorBox));
}

void OnGetFontColorClick() {
    const int sheet = ReadSheetIndexBox();
    ShowAnswer(GetFontColor(sheet, ReadUnitText(RangeBox)));
}

void OnSetFontSizeClick() {
    const int sheet = ReadSheetIndexBox();
    SetFontSize(sheet, ReadUnitText(RangeBox), ReadIntegerBox(FontSizeBox));
}

void OnGetFontSizeClick() {
    const int sheet = ReadSheetIndexBox();
    ShowAnswer(GetFontSize(sheet, ReadUnitText(RangeBox)));
}

void OnSetBackgroundColorClick() {
    const int sheet = ReadSheetIndexBox();
    SetBackgroundColor(sheet, ReadUnitText(RangeBox), ReadIntegerBox(BackgroundColorBox));
}

void OnGetBackgroundColorClick() {
    const int sheet = ReadSheetIndexBox();
    ShowAnswer(GetBackgroundColor(sheet, ReadUnitText(RangeBox)));
}

void OnSetAlignmentClick() {
    const int sheet = ReadSheetIndexBox();
    SetAlignment(sheet, ReadUnitText(AlignmentRangeBox), ReadIntegerBox(AlignmentBox));
}

void OnGetAlignmentClick() {
    const int sheet = ReadSheetIndexBox();
    ShowAnswer(GetAlignment(sheet, ReadUnitText(AlignmentRangeBox)));
}

// No custom format is given, so code 0 (the custom one) writes the empty format.
void OnSetNumberFormatClick() {
    const int sheet = ReadSheetIndexBox();
    SetNumberFormat(sheet, ReadUnitText(FormatRangeBox), ReadIntegerBox(FormatBox));
}

void OnGetNumberFormatClick() {
    const int sheet = ReadSheetIndexBox();
    ShowAnswer(GetNumberFormat(sheet, ReadUnitText(FormatRangeBox)));
}

// ---- Protection and formula buttons ----

// Flag 1 is left out (sent as false); flags 2, 3 and 4 are given as true.
void OnProtectSheetClick() {
    const int sheet = ReadSheetIndexBox();
    SheetProtectionFlags flags{};
    flags[1] = flags[2] = flags[3] = true;
    ProtectSheet(sheet, ReadUnitText(SheetPasswordBox), flags);
}

void OnUnprotectSheetClick() {
    const int sheet = ReadSheetIndexBox();
    UnprotectSheet(sheet, ReadUnitText(SheetPasswordBox));
}

void OnProtectWorkbookClick() {
    ProtectWorkbook(ReadUnitText(WorkbookPasswordBox), true, true);
}

void OnUnprotectWorkbookClick() {
    UnprotectWorkbook(ReadUnitText(WorkbookPasswordBox));
}

void OnSetFormulaClick() {
    SetFormula(FormulaSheet, ReadUnitText(RangeBox), ReadUnitText(FormulaBox));
}
