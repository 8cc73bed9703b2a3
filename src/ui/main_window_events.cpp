// The main window's own events: created and being destroyed.
#include "automation/app_references.h"
#include "platform/text/ini_file.h"
#include "platform/text/program_directory.h"
#include "platform/window/window_runtime.h"
#include "ui/handlers.h"
#include "ui/settings_file.h"

// Runs after every unit exists and before the window is first shown, so the first
// painted window already shows the path.
void OnMainWindowCreated() {
    const HeapText settings = SettingsFilePath();
    const HeapText defaultPath = GetProgramDirectory() + "\\例子.xlsx";
    WriteUnitText("编辑框_路径",
                  ReadIniItem(settings, WorkbookPathSection, WorkbookPathKey, defaultPath));
    WriteUnitText("编辑框_工作簿密码",
                  ReadIniItem(settings, PasswordSection, WorkbookPasswordKey, DefaultPassword));
    WriteUnitText("编辑框_工作表密码",
                  ReadIniItem(settings, PasswordSection, SheetPasswordKey, DefaultPassword));
}

// Whether the workbench started the application or attached to the user's, closing the
// window asks it to quit.
void OnMainWindowDestroying() {
    QuitApp();
}
