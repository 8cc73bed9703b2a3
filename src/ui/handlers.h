// The event handlers of the main window: one function per bound event, no
// arguments, nothing returned. The window description binds each to its unit by
// pointer; the handlers run on the GUI thread, one at a time.
//
// Definitions live in one file per group (app_handlers.cpp, operation_handlers.cpp,
// search_handlers.cpp, account_handlers.cpp, merge_handlers.cpp).
#pragma once

// The window's own events.
void OnMainWindowCreated();
void OnMainWindowDestroying();

// Clicks, in the order of the window description.
void OnInitializeClick();
void OnSetFormulaClick();
void OnProtectWorkbookClick();
void OnUnprotectWorkbookClick();
void OnProtectSheetClick();
void OnUnprotectSheetClick();
void OnStartAppClick();
void OnAppVisibleClick();
void OnQuitAppClick();
void OnOpenWorkbookClick();
void OnBrowseClick();
void OnCloseWorkbookClick();
void OnGetSheetIndexClick();
void OnGetSheetNameClick();
void OnInsertPictureClick();
void OnSetSheetNameClick();
void OnNewSheetClick();
void OnDeleteSheetClick();
void OnGetSheetCountClick();
void OnGetUsedRowCountClick();
void OnGetFilledRowCountClick();
void OnGetUsedColumnCountClick();
void OnGetFilledColumnCountClick();
void OnWriteCellValueClick();
void OnClearRowClick();
void OnClearColumnClick();
void OnDeleteRowClick();
void OnDeleteColumnClick();
void OnSetAlignmentClick();
void OnGetAlignmentClick();
void OnClearRangeClick();
void OnDeleteRangeClick();
void OnSetNumberFormatClick();
void OnGetNumberFormatClick();
void OnCopyCellsClick();
void OnCutCellsClick();
void OnPasteCellsClick();
void OnMergeCellsClick();
void OnCopyAsPictureClick();
void OnSetFontNameClick();
void OnSetFontColorClick();
void OnSetFontSizeClick();
void OnSetBackgroundColorClick();
void OnGetFontNameClick();
void OnGetFontColorClick();
void OnGetFontSizeClick();
void OnGetBackgroundColorClick();
void OnFindClick();
void OnFindPreviousClick();
void OnFindNextClick();
void OnFilterClick();
void OnTextFileToListClick();
void OnListToSheetsClick();
void OnSheetsToListClick();
void OnMergeSheetsAddCountsClick();
void OnMergeSheetsSkipDuplicatesClick();
void OnMergeSheetsAppendAllClick();
