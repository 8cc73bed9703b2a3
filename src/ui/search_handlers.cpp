// The find, filter and picture buttons of the first page. The three searches write
// the address they found into the big label; the filter copies the visible cells to
// the sheet "结果"; the picture buttons export a range to a PNG file named by the
// current date and time, or insert 1.png. None shows a message.
#include "ui/handlers.h"

#include "automation/cell_operations.h"
#include "automation/picture_operations.h"
#include "automation/search_operations.h"
#include "platform/automation/automation_client.h"
#include "platform/text/date_time.h"
#include "platform/text/program_directory.h"
#include "platform/window/window_runtime.h"
#include "ui/handler_steps.h"

namespace {

const char* const SoughtTextBox = "编辑框_查找内容";
const char* const SearchRangeBox = "编辑框_查找区域";
const char* const StartCellBox = "编辑框_开始查找的单元格";
const char* const PictureRangeBox = "编辑框_原区域";
const char* const FoundCellLabel = "标签_查找到的单元格";

// Find looks through the cell values.
const int LookInValues = -4163;

// The filter: column 2 of the range, greater than 10 and less than 15 (operator 1,
// both criteria must hold); the visible rows go to "结果" from A1 on.
const int FilterField = 2;
const char* const FilterFirstCriterion = ">10";
const char* const FilterSecondCriterion = "<15";
const int FilterBothCriteria = 1;
const char* const FilterResultSheet = "结果";
const char* const FilterResultCell = "A1";

// CopyPicture as shown on screen (1), as a bitmap (2).
const int PictureAsShown = 1;
const int PictureAsBitmap = 2;

// AddPicture: linked to the file, not saved with the document, at the top left
// corner, in the picture's own size.
const int PictureLinkToFile = -1;
const int PictureSaveWithDocument = 0;
const int PictureLeft = 0;
const int PictureTop = 0;
const int PictureOwnWidth = -1;
const int PictureOwnHeight = -1;

// The next and previous searches start from the cell the last search found (the
// label's caption), not from the fixed start box, so that each click moves on from
// the previous hit. Before any search, or after one that found nothing, the caption
// is empty and the search runs as if no start cell had been given.
HeapText LastFoundAddress() {
    return ReadUnitText(FoundCellLabel);
}

} // namespace

void OnFindClick() {
    const int sheet = ReadSheetIndexBox();
    const HeapText sought = ReadUnitText(SoughtTextBox);
    const HeapText range = ReadUnitText(SearchRangeBox);
    const HeapText start = ReadUnitText(StartCellBox);
    WriteUnitText(FoundCellLabel, FindInRange(sheet, sought, LookInValues, range, start));
}

void OnFindNextClick() {
    const int sheet = ReadSheetIndexBox();
    const HeapText range = ReadUnitText(SearchRangeBox);
    WriteUnitText(FoundCellLabel, FindNextInRange(sheet, range, LastFoundAddress()));
}

void OnFindPreviousClick() {
    const int sheet = ReadSheetIndexBox();
    const HeapText range = ReadUnitText(SearchRangeBox);
    WriteUnitText(FoundCellLabel, FindPreviousInRange(sheet, range, LastFoundAddress()));
}

void OnFilterClick() {
    const int sheet = ReadSheetIndexBox();
    TextArray criteria;
    criteria.Append(FilterFirstCriterion);
    ObjectCell visibleCells = AutoFilterRange(sheet, ReadUnitText(SearchRangeBox), FilterField,
                                              criteria, FilterSecondCriterion, FilterBothCriteria);

    // The result sheet is looked for and added even when the filter left nothing to
    // copy; its position is then taken by name.
    const int resultSheet = FindOrAddSheetNamed(FilterResultSheet);
    VariantCell target = GetRangeAsVariant(resultSheet, FilterResultCell);
    ComCallVoid(visibleCells, "Copy", {arg::Var(target)});

    ClearVariant(target);
    ReleaseObject(visibleCells);
}

void OnCopyAsPictureClick() {
    const int sheet = ReadSheetIndexBox();
    const HeapText path = GetProgramDirectory() + "\\" + ToText(GetCurrentDateTime()) + ".PNG";
    ExportRangeAsPicture(sheet, ReadUnitText(PictureRangeBox), PictureAsShown, PictureAsBitmap,
                         path);
}

void OnInsertPictureClick() {
    const int sheet = ReadSheetIndexBox();
    InsertPicture(sheet, GetProgramDirectory() + "\\1.png", PictureLinkToFile,
                  PictureSaveWithDocument, PictureLeft, PictureTop, PictureOwnWidth,
                  PictureOwnHeight);
}
