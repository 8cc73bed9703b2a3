// The three exchange buttons of the second page: account data (account, password,
// mailbox password) moves between the list view, a text file of "----"-separated
// lines and column A of the sheets "账号", "密码" and "邮箱密码". No handler clears the
// list or shows a message.
#include "ui/handlers.h"

#include <algorithm>

#include "automation/app_references.h"
#include "automation/cell_operations.h"
#include "automation/workbook_operations.h"
#include "platform/text/file_text.h"
#include "platform/text/number_text.h"
#include "platform/text/program_directory.h"
#include "platform/window/window_runtime.h"
#include "system/text_split_non_empty.h"

namespace {

const char* const AccountList = "超级列表框1";
const char* const TextFileDialog = "通用对话框2";

// The list's columns; column 3 is the state, which only the file import fills.
const int AccountColumn = 0;
const int PasswordColumn = 1;
const int MailPasswordColumn = 2;
const int StateColumn = 3;
const int AccountColumns = 3;

const char* const AccountSheet = "账号";
const char* const PasswordSheet = "密码";
const char* const MailPasswordSheet = "邮箱密码";

const char* const TextFileFilter = "文本文档 (.txt) | *.txt";
const char* const LineSeparator = "\r\n";
const char* const FieldSeparator = "----";
// Only the first three pieces of a line count; what follows a third "----" is dropped.
const int FieldLimit = 3;
const char* const ImportedState = "----";

const int AlertsOff = 1;
const int AlertsOn = 0;

// Sheet row n (from 1) holds list item n - 1, in column A.
HeapText AccountCellAddress(int row) {
    return "A" + ToText(row);
}

// The whole text of a file, cut as the runtime's file read cuts it (at a 0 or 0x1A
// byte); the empty text when the file cannot be opened.
HeapText ReadWholeFile(const HeapText& path) {
    const int file = OpenFileByName(path, FileModeReadShared);
    HeapText text = ReadFileText(file);
    if (file != 0)
        CloseFile(file);
    return text;
}

} // namespace

void OnTextFileToListClick() {
    WriteUnitProperty(TextFileDialog, unit_property::InitialDirectory,
                      GetProgramDirectory() + "\\1");
    WriteUnitProperty(TextFileDialog, unit_property::Filter, TextFileFilter);
    if (!ShowCommonDialog(TextFileDialog))
        return;

    const HeapText text = ReadWholeFile(ReadUnitProperty(TextFileDialog, unit_property::FileName));
    TextArray lines;
    SplitTextNonEmpty(text, LineSeparator, 0, lines);
    for (const HeapText& line : lines) {
        // A line is taken only when its first three pieces are all there and none is
        // empty; the split drops empty pieces, so that leaves fewer than three.
        TextArray fields;
        if (SplitTextNonEmpty(line, FieldSeparator, FieldLimit, fields) != FieldLimit)
            continue;
        const int item = ListViewInsertItem(AccountList);
        ListViewSetItemText(AccountList, item, AccountColumn, fields[1]);
        ListViewSetItemText(AccountList, item, PasswordColumn, fields[2]);
        ListViewSetItemText(AccountList, item, MailPasswordColumn, fields[3]);
        ListViewSetItemText(AccountList, item, StateColumn, ImportedState);
    }
}

// Writes the sheets found by name; a missing sheet gives index 0 and its column is
// silently not written. The save runs on every click, with the application's alerts
// off so that it asks nothing.
void OnListToSheetsClick() {
    const int accounts = GetSheetIndex(AccountSheet);
    const int passwords = GetSheetIndex(PasswordSheet);
    const int mailPasswords = GetSheetIndex(MailPasswordSheet);

    const int items = ListViewGetItemCount(AccountList);
    for (int row = 1; row <= items; ++row) {
        const int item = row - 1;
        const HeapText account = ListViewGetItemText(AccountList, item, AccountColumn);
        const HeapText password = ListViewGetItemText(AccountList, item, PasswordColumn);
        const HeapText mailPassword = ListViewGetItemText(AccountList, item, MailPasswordColumn);
        const HeapText address = AccountCellAddress(row);
        WriteCellValue(accounts, address, account);
        WriteCellValue(passwords, address, password);
        WriteCellValue(mailPasswords, address, mailPassword);
    }

    SuppressAlerts(AlertsOff);
    SaveWorkbook();
    SuppressAlerts(AlertsOn);
}

// Reads back by position: the first three sheets give the three columns, for as many
// rows as the sheet named "账号" uses. With the three sheets standing first and in the
// order "账号", "密码", "邮箱密码" this is the inverse of the handler above.
void OnSheetsToListClick() {
    const int rows = GetUsedRowCount(GetSheetIndex(AccountSheet));
    for (int row = 1; row <= rows; ++row) {
        const int sheets = std::min(GetSheetCount(), AccountColumns);
        int item = 0;
        for (int sheet = 1; sheet <= sheets; ++sheet) {
            const HeapText text = ReadCellValue(sheet, AccountCellAddress(row));
            if (sheet == 1)
                item = ListViewInsertItem(AccountList);
            ListViewSetItemText(AccountList, item, sheet - 1, text);
        }
    }
}
