// The handlers of the application and the workbook path: attach to the running
// application or start a new one, quit it, show or hide it, open and close the
// workbook, and choose a workbook file that the ini file remembers.
#include "automation/app_references.h"
#include "automation/workbook_operations.h"
#include "platform/text/ini_file.h"
#include "platform/text/program_directory.h"
#include "platform/window/window_runtime.h"
#include "system/process_lookup.h"
#include "ui/handlers.h"
#include "ui/settings_file.h"

namespace {
constexpr char SpreadsheetProcessName[] = "wps.exe";
constexpr char WorkbookDialog[] = "通用对话框1";
constexpr char WorkbookFilter[] = "XLSX 工作表 (.xlsx) | *.xlsx";
} // namespace

// Made visible also when nothing was attached: an application started earlier with
// 按钮_启动 shows then; with none the call does nothing.
void OnInitializeClick() {
    if (AttachRunningApp() == 1)
        BindAppObjects();
    SetAppVisible(true);
}

// Only the first process of that name is ended, and the start does not wait for it
// to be gone.
void OnStartAppClick() {
    const unsigned long running = FindProcessByName(SpreadsheetProcessName);
    if (running != 0)
        TerminateProcessById(running);
    if (StartSpreadsheetApp() == 1)
        ShowMessageBox("WPS启动成功", MessageStyleInformation);
    else
        ShowMessageBox("WPS启动失败", MessageStyleError);
}

void OnQuitAppClick() {
    QuitApp();
}

// The text goes to the application as typed: not trimmed, not checked.
void OnOpenWorkbookClick() {
    OpenWorkbook(ReadUnitText("编辑框_路径"));
}

void OnCloseWorkbookClick() {
    SaveAndCloseWorkbooks();
}

// Only a confirmed choice changes the box and the ini file.
void OnBrowseClick() {
    WriteUnitProperty(WorkbookDialog, unit_property::Filter, WorkbookFilter);
    WriteUnitProperty(WorkbookDialog, unit_property::InitialDirectory, GetProgramDirectory());
    if (!ShowCommonDialog(WorkbookDialog))
        return;
    WriteUnitText("编辑框_路径", ReadUnitProperty(WorkbookDialog, unit_property::FileName));
    WriteIniItem(SettingsFilePath(), WorkbookPathSection, WorkbookPathKey,
                 ReadUnitProperty(WorkbookDialog, unit_property::FileName));
}

void OnAppVisibleClick() {
    SetAppVisible(ReadUnitChecked("选择框_是否可视") == 1);
}
